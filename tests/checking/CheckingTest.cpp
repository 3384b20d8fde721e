#include "QVT/accounts/checking/CheckingRules.h"
#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"
#include "tests/support/Pdf.h"

namespace {

TEST(CheckingRules, RefusalsComeInTheirOrder) {
    QMap<QString, db::Value> invoice{{"SAPCODE", {}},
                                     {"WORKORDER", {}},
                                     {"COMDATE", {}},
                                     {"INVAMOUNT", 1234.5_dec},
                                     {"INVTOTAL", 1234.49_dec},
                                     {"USERCREATE", "AC2"},
                                     {"PAID", QDate(2026, 1, 1)},
                                     {"INVTYPE", 0}};
    const auto refusal = [&] {
        db::Params values;
        for (const auto& [column, value] : invoice.asKeyValueRange())
            values.push_back({column, value});
        const db::Row row = db::Row::of(values);
        const Refusal first = whyNotReadyToCheck(row) ? whyNotReadyToCheck(row) : whyNotToggleChecked(row, "AC2");
        return first ? first->lines.join(' ').toStdString() : "";
    };
    const std::tuple<const char*, const char*, db::Value> mends[] = {
        {"missing account code", "SAPCODE", "1"},
        {"missing workorder", "WORKORDER", "W"},
        {"missing completion", "COMDATE", QDate(2026, 1, 1)},
        {"must equal total", "INVTOTAL", 1234.5_dec},
        {"created by you", "USERCREATE", "AC1"},
        {"has been finalised", "INVTYPE", 1}};
    for (const auto& [text, column, value] : mends) {
        EXPECT_THAT(refusal(), testing::HasSubstr(text));
        invoice[column] = value;
    }
    EXPECT_EQ(refusal(), "");
}

/// In the demo data AC1 made every batch: 5600 awaits its check, 5400 has been paid and 5300 billed.
struct Checking : testing::Test {
    test::GridView open(const QString& code, const QString& role) {
        desk.login(code, role).menu("Contractors > Invoice Checking");
        return batches();
    }
    test::GridView batches() { return desk.grid("IB_QJobsAccounts"); }
    test::GridView invoice(int batch, int job) {
        batches().select("ID", batch);
        return desk.grid("IB_QJobInvoices").select("FKJOB", job);
    }
    QString stored(int job, const QString& columns) {
        return desk.db.lines("SELECT " + columns + " FROM QVTINVOICE WHERE FKJOB=:JOB", {{"JOB", job}}).value(0);
    }

    test::Desk desk{test::Sandbox::Data::Demo};
};

TEST_F(Checking, EveryBatchColumnStandsWholeOnTheSmallestDesk) {
    open("AC1", "ACCOUNTS");
    batches().popup("View My Batches");
    ASSERT_GT(batches().rowCount(), 0);
    for (const QString column : {"ID", "RCDCREATE", "USERCREATE", "INVOICETOTAL"})
        EXPECT_TRUE(batches().showsWhole(column)) << column.toStdString();
    EXPECT_FALSE(desk.grid("IB_QJobInvoices").widget().horizontalScrollBar()->isVisible());
}

TEST_F(Checking, ASecondPersonCorrectsAndChecksAnInvoice) {
    EXPECT_EQ(open("AC1", "ACCOUNTS").rowCount(), 0);
    batches().popup("View My Batches").popup("View AP UnProcessed");
    EXPECT_EQ(batches().texts("No"), demo::texts({demo::batch::batched, demo::batch::checked}));
    invoice(demo::batch::batched, demo::batched[0]).press("F9").expectDialog().says("created by you").answer();

    open("AC2", "ACCOUNTS");
    auto invoices = invoice(demo::batch::batched, demo::batched[0]);
    desk.screenshot("invoice-checking");
    desk.grid("IB_QInvDetails").select("ITEM", "MF").fill("Rate", "80.01");
    invoices.press("F9").expectDialog().says("must equal total").answer();
    EXPECT_EQ(invoices.look("Amount").text, QColor(Qt::red));
    invoices.fill("Amount", "214.01").press("F9").popup("Save");
    EXPECT_EQ(stored(demo::batched[0], "USERCHECK, INVAMOUNT"), "AC2|214.01");
    EXPECT_EQ(desk.valueOf("Checked:") + ' ' + desk.valueOf("Corrections:"), "1 -.01");
    EXPECT_FALSE(invoices.dataSet().isModifiable());

    invoices.popup("Clear payment authority").expectDialog("Invoice Checked").answer();
    invoices.press("F9").popup("Clear payment authority").expectDialog("Clear Payment Authority").answer("OK");
    EXPECT_EQ(stored(demo::batched[0], "USERCHECK, CHECKDATE, AUTHORISED, FKBATCH"), "|||");
    EXPECT_EQ(invoices.rowCount(), 7);

    desk.db.execute("UPDATE QVTINVOICE SET APONHOLD='Y' WHERE FKJOB=:FKJOB", {{"FKJOB", demo::batched[4]}});
    invoices.popup("View only AP Upload Batch").popup("Save");
    EXPECT_EQ(invoices.rowCount(), 6);
    EXPECT_EQ(desk.valueOf("Totals:"), "1,709.40");
}

TEST_F(Checking, AHoldNeverErasesARealPayment) {
    open("AC2", "ACCOUNTS");
    const QString paid = stored(demo::paid[0], "PAID");
    for (const auto& [caption, held] : {std::pair{"Abort AP Processing", true}, {"Reinstate AP Processing", false}}) {
        invoice(demo::batch::batched, demo::batched[0]).popup("HOLD AP Processing").expectDialog(caption).answer("OK");
        EXPECT_EQ(stored(demo::batched[0], "INVTYPE, IIF(PAID IS NULL, 0, 1)"), held ? "2|1" : "0|0");
        invoice(demo::batch::paid, demo::paid[0]).popup("HOLD AP Processing").expectDialog(caption).answer("OK");
        EXPECT_EQ(stored(demo::paid[0], "INVTYPE, PAID"), (held ? "2|" : "0|") + paid);
    }

    desk.db.execute("UPDATE QVTINVOICE SET INVTYPE=1, USERCHECK=NULL WHERE FKJOB=:FKJOB", {{"FKJOB", demo::paid[1]}});
    batches().popup("Save");
    invoice(demo::batch::paid, demo::paid[1]).popup("HOLD AP Processing").expectDialog("Credit Note").answer();
    desk.popup("Clear payment authority").expectDialog("Invoice Processed").answer();
    desk.popup("Write-Off Job").expectDialog("Write-off Job").answer("OK");
    EXPECT_EQ(desk.db.value("SELECT FKCLIENT FROM QVTJOB WHERE ID=:ID", {{"ID", demo::paid[1]}}),
              demo::client::writeOff);
}

TEST_F(Checking, OnlyAnEmptyBatchIsDeletedAndOnlyAPaidOneDuplicated) {
    desk.db.execute("UPDATE QVTINVOICE SET INVTYPE=2 WHERE FKBATCH=:FKBATCH", {{"FKBATCH", demo::batch::batched}});
    open("ADM", "DBADMIN")
        .select("ID", demo::batch::batched)
        .popup("Delete Batch")
        .expectDialog("Batch not empty or no permission.")
        .answer();
    desk.popup("Duplicate Batch as A Dockets").expectDialog().says("unprocessed batches").answer();
    desk.db.execute("UPDATE QVTINVOICE SET FKBATCH=NULL WHERE FKBATCH=:FKBATCH", {{"FKBATCH", demo::batch::batched}});
    desk.popup("Delete Batch");
    EXPECT_EQ(batches().find("ID", demo::batch::batched), -1);
    batches().select("ID", demo::batch::paid).popup("Duplicate Batch as A Dockets");
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTJOB WHERE FKJOB BETWEEN :JOB AND :JOB2",
                            {{"JOB", demo::paid[0]}, {"JOB2", demo::paid[7]}}),
              8);
    EXPECT_FALSE(invoice(demo::batch::paid, demo::paid[0]).focus().widget().isHidden() ||
                 desk.popupItem("Remove from Batch").visible);
}

TEST_F(Checking, RemovingAnInvoiceLeavesNothingToExportTwice) {
    desk.db.insert("QVTBATCHES", {{"BTYPE", 3}, {"TABLEKEY", demo::billed[0]}});
    open("SYSDBA", "DBADMIN");
    invoice(demo::batch::billed, demo::billed[0]).popup("Remove from Batch");
    EXPECT_EQ(stored(demo::billed[0], "AUTHORISED, FKBATCH, USERCHECK, CHECKDATE, PAID, FINALDATE, USERFINAL"),
              "||||||");
    EXPECT_EQ(desk.db.lines("SELECT FINALISED, PAIDDATE, (SELECT COUNT(*) FROM QVTBATCHES), "
                            "(SELECT COUNT(*) FROM QVTARTRAN WHERE FKJOB=J.ID) FROM QVTJOB J WHERE ID=" +
                            QString::number(demo::billed[0])),
              QStringList{"||0|0"});
}

TEST_F(Checking, DocumentsAreMadeAgainAndTheirRealOutcomeTold) {
    desk.mail();
    open("AC2", "ACCOUNTS");
    invoice(demo::batch::billed, demo::billed[5])
        .popup("View Tax Invoice")
        .expectDialog()
        .says("internal client")
        .answer();
    invoice(demo::batch::billed, demo::billed[2]).popup("View Tax Invoice").expectDialog("File Missing").answer();
    desk.popup("Re-generate Tax Invoice");
    invoice(demo::batch::billed, demo::billed[0]).popup("Re-generate Tax Invoice");
    ASSERT_EQ(desk.printed().size(), 2);
    EXPECT_THAT(test::Pdf(desk.printed()[0]).text().toStdString(), testing::HasSubstr("$626.78"));
    EXPECT_TRUE(desk.profile.launches.last().arguments.join(' ').endsWith("TaxInvoice-QVT0004000.pdf"));
    EXPECT_TRUE(desk.mail().mails().isEmpty());

    desk.popup("Re-Fax RCTI to Contractor").expectDialog("Fax Send Success").answer();
    desk.mail().stop();
    desk.popup("Re-Fax RCTI to Contractor").expectDialog("Fax Error").answer();
    invoice(demo::batch::batched, demo::batched[0])
        .popup("Re-Fax RCTI to Contractor")
        .expectDialog("Invoice not Paid")
        .answer();
}

} // namespace
