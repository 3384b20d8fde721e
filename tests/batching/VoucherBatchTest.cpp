#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"
#include "tests/support/Pdf.h"

namespace {

/// In the demo data AC1 has entered and authorised the invoices of the jobs 407000 to 407070.
struct VoucherBatch : testing::Test {
    VoucherBatch() {
        desk.afterInstall = [] {
            Main->registerModule(Module::JobInvoicing, [] { return new TModuleWindow("Job Invoicing"); });
        };
        desk.db.execute("UPDATE QVTINVOICE SET AUTHORISED=NULL WHERE FKJOB BETWEEN :JOB AND :JOB2",
                        {{"JOB", demo::authorised[4]}, {"JOB2", demo::authorised[7]}});
        setAmounts(demo::authorised[0], 100, 100);
        setAmounts(demo::authorised[1], 50, 50);
        setAmounts(demo::authorised[2], 70, 70.01_dec);
        desk.db.execute("UPDATE QVTJOB SET SWMS='N' WHERE ID=:ID", {{"ID", demo::authorised[3]}});
    }

    void setAmounts(int job, db::Decimal amount, db::Decimal items) {
        const db::Params values{{"JOB", job}, {"AMOUNT", amount}, {"ITEMS", items}};
        desk.db.execute("UPDATE QVTINVOICE SET INVAMOUNT=:AMOUNT WHERE FKJOB=:JOB", values);
        desk.db.execute(
            "UPDATE QVTJOBITEMS SET QTY=1, MARKUP=0, RATE=IIF(ITEM='MF', CAST(:ITEMS AS NUMERIC(18,2)), 0) WHERE FKJOB=:JOB",
            values);
    }
    test::Driver& start() { return desk.menu("Contractors > Create AP Batch Voucher"); }
    QStringList batched() {
        return desk.db.lines("SELECT I.FKJOB, B.NOTE, B.BATCHTOTAL FROM QVTINVOICE I LEFT JOIN QVTVOUCHERBATCH B ON "
                             "B.ID=I.FKBATCH WHERE I.FKJOB BETWEEN " +
                             QString::number(demo::authorised[0]) + " AND " + QString::number(demo::authorised[7]) +
                             " AND I.FKBATCH IS NOT NULL ORDER BY 1");
    }

    test::Desk desk{test::Sandbox::Data::Demo};
};

TEST_F(VoucherBatch, BatchesOnesOwnCompleteInvoicesAndPrintsTheReport) {
    desk.login("AC2", "ACCOUNTS");
    start().expectDialog("No Invoices").answer();
    desk.press("Ctrl+F4");
    start().expectDialog("Invoicing Screen").answer();

    desk.login("AC1", "ACCOUNTS");
    start().expectWindow("Create Voucher Batch of Invoices");
    EXPECT_TRUE(desk.sees("Invoices ready to batch: 2") && desk.sees("Total Value: $150.00"));
    const QWidget& description = desk.field("Voucher Description:");
    EXPECT_GE(description.height(), description.minimumSizeHint().height()) << "the page is squeezed";
    desk.press("Return").expectDialog().says("must have a description").answer();
    desk.type("Week 9").screenshot("voucher-wizard");
    desk.press("Return").expectDialog("Print Batch report").answer("OK");

    EXPECT_EQ(batched(), QStringList({"407000|Week 9|165.00", "407010|Week 9|165.00"}));
    ASSERT_EQ(desk.printed().size(), 1);
    EXPECT_THAT(test::Pdf(desk.printed()[0]).text().simplified().toStdString(),
                testing::HasSubstr("Report Totals: 2 Invoices 150.00 15.00 165.00"));
}

TEST_F(VoucherBatch, AnAdministratorBatchesEveryonesAndHeldOnesCountForNothing) {
    desk.db.execute("UPDATE QVTINVOICE SET INVTYPE=2 WHERE FKJOB=:FKJOB", {{"FKJOB", demo::authorised[1]}});
    desk.login("ADM", "DBADMIN").menu("Contractors > Invoice Entry");
    start().type("All\n").expectDialog("Print Batch report").answer("OK");
    const std::string text = test::Pdf(desk.printed().value(0)).text().simplified().toStdString();
    for (const char* line : {"ONHOLD ONHOLD", "Report Totals: 2 Invoices 100.00 10.00 110.00",
                             "Excluded 1 Invoices 50.00", "AP Processing Withheld: 1", "Total Invoices: 2"})
        EXPECT_THAT(text, testing::HasSubstr(line));
}

TEST_F(VoucherBatch, AnInvoiceThatAnotherIsBatchingNeverJoinsTwoBatches) {
    desk.login("AC1", "ACCOUNTS");
    start();
    auto other = desk.databaseAs("ADM", "DBADMIN");
    const qint64 theirs = other.held().insert("QVTVOUCHERBATCH", {{"NOTE", "Theirs"}, {"BATCHTOTAL", 55}});
    other.held().execute("UPDATE QVTINVOICE SET FKBATCH=:ID WHERE FKJOB=" + QString::number(demo::authorised[1]),
                         {{"ID", theirs}});
    desk.type("Mine\n").expectDialog().says("At least one record is locked").answer();
    other.held().commit();
    desk.press("Return").expectDialog().says("At least one record is locked").answer();
    EXPECT_TRUE(desk.sees("Invoices ready to batch: 1"));
    desk.press("Return").expectDialog("Print Batch report").answer("Cancel");
    EXPECT_EQ(batched(), QStringList({"407000|Mine|110.00", "407010|Theirs|55.00"}));
}

TEST_F(VoucherBatch, AFailedBatchingLeavesNothingForCancelToCommit) {
    desk.login("AC1", "ACCOUNTS");
    start().type("Ω\n").expectDialog("Invalid Data").answer().click("Cancel").press("Ctrl+S");
    EXPECT_EQ(batched(), QStringList{});
}

} // namespace
