#include "QVT/accounts/export/Export.h"
#include "lib/platform/net/Network.h"
#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"
#include "tests/support/Pdf.h"

using testing::HasSubstr;

namespace {

/// In the demo data voucher batch 5500 (jobs 405000 to 405070) awaits the AP run, and 5400 (404000 to 404070) the AR
/// run.
struct Runs : testing::Test {
    Runs() {
        desk.mail();
        desk.configure([](Settings& s) { s.UseTestFax = false; });
    }

    void keepOnly(int batch, std::initializer_list<qint64> jobs) {
        QStringList kept{"0"};
        for (const qint64 job : jobs)
            kept << QString::number(job);
        desk.db.execute("UPDATE QVTINVOICE SET FKBATCH=NULL WHERE FKBATCH=:B AND FKJOB NOT IN (" + kept.join(", ") +
                            ")",
                        {{"B", batch}});
    }
    /// Leaves the invoice one line.
    void setAmount(int job, db::Decimal amount, int margin = 0) {
        const db::Params values{{"JOB", job}, {"AMOUNT", amount}, {"MARGIN", margin}};
        desk.db.execute("DELETE FROM QVTJOBITEMS WHERE FKJOB=:JOB AND ITEM<>'MF'", values);
        desk.db.execute("UPDATE QVTJOBITEMS SET QTY=1, MARKUP=0, RATE=:AMOUNT WHERE FKJOB=:JOB", values);
        desk.db.execute("UPDATE QVTINVOICE SET INVAMOUNT=:AMOUNT WHERE FKJOB=:JOB", values);
        desk.db.execute("UPDATE QVTJOB SET JOBPERCENT=:MARGIN WHERE ID=:JOB", values);
    }
    test::Driver& pay() { return desk.menu("Contractors > Process AP Voucher(s)"); }
    test::Driver& bill() { return desk.menu("Contractors > Process Accounts Receivables"); }
    test::Driver& confirmPaying() { return desk.expectDialog("Broadcast Recipient Created Invoices").answer("OK"); }
    test::Driver& confirmBilling() { return desk.expectDialog("Broadcast Tax Invoices").answer("OK"); }

    QStringList queue() { return desk.db.lines("SELECT TABLEKEY FROM QVTBATCHES ORDER BY 1"); }
    QString batchState(int id) {
        return desk.db.lines("SELECT PROCESSED, ABORTED, ARABORTED FROM QVTVOUCHERBATCH WHERE ID=:ID", {{"ID", id}})
            .value(0);
    }
    QStringList newLogRows() {
        return desk.db.lines("SELECT BTYPE, BATCHCOUNT, RECCOUNT FROM QVTBATCHESLOG WHERE ID>10000 ORDER BY ID");
    }
    QStringList documents() { return QDir(desk.document("Accounts")).entryList(QDir::Files); }
    std::string textOf(const QString& name) {
        return test::Pdf(desk.document("Accounts/" + name)).text().simplified().toStdString();
    }

    test::Desk desk{test::Sandbox::Data::Demo};
};

TEST_F(Runs, ARefusedMailStaysQueuedAndIsAllThatIsSentAgain) {
    keepOnly(demo::batch::checked, {demo::checked[0], demo::checked[3], demo::checked[5]});
    desk.mail().refuse({"dovetail@example.net"});
    desk.login("AC2", "ACCOUNTS");
    pay().expectDialog().says("1 voucher batches").says("3 Recipient Created Tax Invoices").answer("OK");
    desk.expectDialog("AP Broadcast Error").says("1 faxes from this batch of 3").answer();
    EXPECT_EQ(queue(), demo::texts({demo::checked[3]}));
    EXPECT_EQ(batchState(demo::batch::checked), "N|Y|");
    EXPECT_EQ(desk.db.lines("SELECT FKJOB FROM QVTINVOICE WHERE FKBATCH=:FKBATCH AND PAID IS NULL",
                            {{"FKBATCH", demo::batch::checked}}),
              demo::texts({demo::checked[3]}));

    desk.mail().refuse({});
    pay().expectDialog("AP Batch records exist").answer("Process Existing");
    desk.expectDialog().says("an existing voucher batch").answer("OK");
    QStringList sent;
    for (const test::ReceivedMail& mail : desk.mail().mails())
        sent << mail.recipients.join(' ') + ' ' + mail.attachments.value(0).name;
    EXPECT_EQ(sent, QStringList({"anchor@example.net RCTI-0405000.pdf", "evenpane@example.net RCTI-0405050.pdf",
                                 "dovetail@example.net RCTI-0405030.pdf"}));
    EXPECT_EQ(batchState(demo::batch::checked), "Y|N|");
    EXPECT_EQ(newLogRows(), QStringList({"2|1|3", "2|0|1"}));
    pay().expectDialog("AP Process Error").answer();
}

TEST_F(Runs, NothingIsPaidThatDidNotLeaveAndNothingLeavesThatCannotBePaid) {
    keepOnly(demo::batch::checked, {demo::checked[0], demo::checked[1], demo::checked[2]});
    desk.login("AC2", "ACCOUNTS");
    desk.db.held().lock("QVTJOB", demo::checked[0]);
    platform::overrideDeployment("Folders/Printer", "/proc/none");
    pay();
    confirmPaying().expectDialog("AP Broadcast Error").says("2 errors").answer();
    EXPECT_EQ(queue(), demo::texts({demo::checked[0], demo::checked[1]}));
    EXPECT_EQ(desk.mail().mails().size(), 1);

    // The first row is now held by another session, which may be sending it or gone silent: the run waits as long as a
    // server may stay silent, and then says so. The marker makes the print count.
    desk.db.held().rollback();
    desk.db.held().execute("UPDATE QVTBATCHES SET ID=ID WHERE TABLEKEY=:TABLEKEY", {{"TABLEKEY", demo::checked[0]}});
    desk.setMarker("APARAbort.txt");
    const auto usual = platform::networkTimeout();
    platform::setNetworkTimeout(std::chrono::seconds(1));
    pay().expectDialog("AP Batch records exist").answer("Process Existing");
    confirmPaying()
        .expectDialog("AP Broadcast Incomplete")
        .says("1 record is held by another session and was not sent.")
        .answer();
    platform::setNetworkTimeout(usual);
    desk.db.held().rollback();
    EXPECT_EQ(queue(), demo::texts({demo::checked[0]}));

    pay().expectDialog("AP Batch records exist").answer("Reset and Continue");
    confirmPaying();
    EXPECT_EQ(batchState(demo::batch::checked), "Y|N|");
    EXPECT_EQ(desk.mail().mails().size(), 2);
}

TEST_F(Runs, AFailedFaxIsAnErrorUnlessThePrinterStandsIn) {
    QVT_NEEDS_FAX_SERVER();
    keepOnly(demo::batch::checked, {demo::checked[1], demo::checked[6]});
    desk.db.execute("UPDATE QVTCONTRACTOR SET FAX=NULL WHERE ID=:ID", {{"ID", demo::contractor::clearflow}});
    desk.fax();
    desk.login("AC2", "ACCOUNTS");
    pay().expectDialog("Fax in Use").answer("OK");
    confirmPaying().expectDialog().answer().expectDialog("AP Broadcast Error").answer();
    EXPECT_EQ(desk.fax().jobs().size(), 1);
    EXPECT_EQ(queue(), demo::texts({demo::checked[6]}));

    desk.configure([](Settings& s) { s.ProcessViaPrinter = true; });
    pay().expectDialog("Fax in Use").answer("OK").expectDialog().answer("Process Existing");
    confirmPaying().expectDialog().answer();
    EXPECT_EQ(desk.printed().size(), 1);
    EXPECT_EQ(queue(), QStringList{});
}

TEST_F(Runs, JobsUpToTheLimitShareOneTaxInvoice) {
    keepOnly(demo::batch::paid, {demo::paid[2], demo::paid[3], demo::paid[4], demo::paid[5]});
    desk.db.execute("UPDATE QVTCLIENT SET CONSARLIMIT=250, NAME='Health <b> & Co' WHERE ID=:ID",
                    {{"ID", demo::client::health}});
    setAmount(demo::paid[2], 100);
    setAmount(demo::paid[3], 250);
    setAmount(demo::paid[4], 400);
    const auto arRows = [&] {
        return desk.db.lines(
            "SELECT FKJOB, ATYPE, AMOUNT, STATUS FROM QVTARTRAN WHERE ID>10000 AND RCDCREATE>=CURRENT_DATE "
            "AND (FKJOB IS NULL OR FKJOB BETWEEN :FIRST AND :LAST) ORDER BY ID",
            {{"FIRST", demo::paid[0]}, {"LAST", demo::paid[7]}});
    };
    desk.login("AC2", "ACCOUNTS");
    desk.mail().stop();
    bill();
    confirmBilling().expectDialog("AR Email Batch Summary").answer().expectDialog("AR Broadcast Error").answer();
    // The aggregated invoice's jobs are set aside under its number before it may leave.
    EXPECT_EQ(arRows(), QStringList({"404020|2|100.00|P", "404030|2|250.00|P", "|2|0.00|A", "|1|0.00|A"}));
    EXPECT_EQ(batchState(demo::batch::paid), "Y|N|Y");

    desk.mail().start();
    QDir(desk.document("Accounts")).removeRecursively();
    bill().expectDialog("AR Batch records exist").answer("Process Existing");
    confirmBilling();
    EXPECT_EQ(arRows(),
              QStringList({"404020|2|100.00|N", "404030|2|250.00|N", "|2|0.00|A", "|1|0.00|A", "404040|1|400.00|N"}));
    EXPECT_EQ(desk.db.value("SELECT COUNT(DISTINCT INVNUMBER) FROM QVTARTRAN WHERE ATYPE=2 AND RCDCREATE>=CURRENT_DATE "
                            "AND (FKJOB IS NULL OR FKJOB BETWEEN :FIRST AND :LAST)",
                            {{"FIRST", demo::paid[0]}, {"LAST", demo::paid[7]}}),
              1)
        << "the retry keeps the number";
    EXPECT_EQ(batchState(demo::batch::paid), "Y|N|N");
    EXPECT_EQ(newLogRows(), QStringList({"3|3|0", "3|3|2"}));
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTJOB WHERE JOBSTATUS='F' AND ID BETWEEN :JOB AND :JOB2",
                            {{"JOB", demo::paid[2]}, {"JOB2", demo::paid[5]}}),
              4);
    ASSERT_EQ(documents().size(), 2);
    EXPECT_EQ(documents()[0], "TaxInvoice-QVT0005040.pdf");
    for (const char* text : {"GST 35.00 TOTAL $385.00", "Invoice Total: $385.00", "Page 1 of 2", "Page 2 of 2"})
        EXPECT_THAT(textOf(documents()[1]), HasSubstr(text));
    const test::ReceivedMail summary = desk.mail().mails().value(2);
    EXPECT_EQ(summary.subject(), "AR Email Batch Summary");
    EXPECT_THAT(summary.html.toStdString(), HasSubstr("Health &lt;b&gt; &amp; Co"));
    EXPECT_THAT(summary.text.toStdString(), HasSubstr("Total recipients: 2"));
    bill().expectDialog("AR Broadcast Error").says("No invoices to process.").answer();
}

TEST_F(Runs, DocumentsArRowsAndExportsAgreeToTheCent) {
    keepOnly(demo::batch::paid, {});
    desk.db.execute("DELETE FROM QVTVOUCHERBATCH WHERE ID=:ID", {{"ID", demo::batch::paid}});
    desk.db.execute("UPDATE QVTVOUCHERBATCH SET FKAREXPORTLOG=1 WHERE ID=:ID", {{"ID", demo::batch::billed}});
    keepOnly(demo::batch::checked,
             {demo::checked[0], demo::checked[2], demo::checked[3], demo::checked[6], demo::checked[7]});
    setAmount(demo::checked[0], 10.14_dec, 10); // GST 1.01; billed 11.15, GST 1.12
    setAmount(demo::checked[2], 10.05_dec);     // GST 1.01, and so is the next: aggregated they are 2.02, not 2.01
    setAmount(demo::checked[3], 10.05_dec);
    setAmount(demo::checked[6], 1234.56_dec, 7); // GST 123.46; billed 1320.98, GST 132.10
    setAmount(demo::checked[7], -50.05_dec, 10); // GST -5.01; billed -55.06, GST -5.51
    desk.db.execute("UPDATE QVTINVOICE SET INVTYPE=1, PAID=CURRENT_TIMESTAMP WHERE FKJOB=:FKJOB",
                    {{"FKJOB", demo::checked[7]}});
    desk.ftp();
    desk.adapter();
    desk.login("AC2", "ACCOUNTS");
    pay();
    confirmPaying();
    bill();
    confirmBilling();
    for (const char* command : {"Create AP Export files", "Create AR Export Files"}) {
        desk.grid("IB_QJobsAccounts").popup(command).click("OK");
        desk.expectDialog("Export Complete").answer().expectDialog("Upload Success").answer();
    }

    EXPECT_THAT(textOf("RCTI-0405000.pdf"), HasSubstr("GST 1.01 Total incl GST $11.15"));
    EXPECT_THAT(textOf("RCTI-0405020.pdf"), HasSubstr("GST 1.01 Total incl GST $11.06"));
    EXPECT_THAT(textOf("RCTI-0405060.pdf"), HasSubstr("GST 123.46 Total incl GST $1,358.02"));
    EXPECT_FALSE(documents().contains("RCTI-0405070.pdf"));
    EXPECT_THAT(textOf("TaxInvoice-QVT0006000.pdf"), HasSubstr("Total Amount Due: 12.27"));
    EXPECT_THAT(textOf("TaxInvoice-QVT0006060.pdf"), HasSubstr("Total Amount Due: 1,453.08"));
    EXPECT_THAT(textOf("TaxInvoice-QVT0006070.pdf"), HasSubstr("Total Amount Due: -60.57"));
    EXPECT_THAT(textOf(documents().last()), HasSubstr("GST 2.02 TOTAL $22.12"));
    EXPECT_EQ(desk.db.value("SELECT SUM(AMOUNT) FROM QVTARTRAN WHERE FKJOB BETWEEN :JOB AND :JOB2",
                            {{"JOB", demo::checked[0]}, {"JOB2", demo::checked[7]}}),
              1297.17_dec);

    const auto grossAmounts = [&](Ledger ledger) {
        const db::Row log = desk.db.row("SELECT ID, EXPTOTAL FROM QVTBATCHESLOG WHERE ID>10000 AND BTYPE=:TYPE",
                                        {{"TYPE", exportLogType(ledger)}});
        QFile file(exportPath(ledger, log["ID"].integer(), ".int"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList amounts;
        for (const QByteArray& record : file.readAll().split('\n'))
            if (const QByteArray type = record.mid(2, 1); type == "H" || type == "T")
                amounts << record.mid(type == "H" ? 67 : 15, 13).trimmed();
        return amounts << log["EXPTOTAL"].text();
    };
    EXPECT_EQ(grossAmounts(Ledger::AP),
              QStringList({"11.15", "11.06", "11.06", "1358.02", "-55.06", "1336.23", "1336.23"}));
    EXPECT_EQ(grossAmounts(Ledger::AR), QStringList({"22.12", "12.27", "1453.08", "-60.57", "1426.90", "1426.90"}));
}

TEST_F(Runs, AFillerThatFailsStopsTheRun) {
    desk.login("MGR", "MANAGER").expectException("no permission");
    pay().expectDialog("Permissions Error").answer().expectNoDialog();
}

} // namespace
