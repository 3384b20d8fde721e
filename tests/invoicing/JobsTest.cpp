#include "tests/invoicing/Invoicing.h"
#include "tests/support/Demo.h"

namespace {

TEST_F(Invoicing, ViewsAndSearchNarrowTheList) {
    const auto listed = [&](std::initializer_list<int> ids) {
        QStringList found;
        for (const int id : ids)
            if (jobs().find("ID", id) >= 0)
                found << QString::number(id);
        return found.join(' ').toStdString();
    };
    // Batched, invoiced, closed off, cancelled and unallocated.
    const std::initializer_list<int> stages{demo::batched[0], demo::invoiced[0], demo::closedOff, demo::cancelled,
                                            demo::unallocated[0]};
    EXPECT_EQ(listed(stages), "408000");
    jobs().popup("View Open Jobs");
    EXPECT_EQ(listed(stages), "406000 408000 409070 411040");
    jobs().popup("View missing SWMS");
    EXPECT_EQ(listed(stages), "409070 411040");
    jobs().popup("View Not Batchable");
    EXPECT_EQ(listed({demo::authorised[0], demo::invoiced[0], demo::completed[0]}), "408000");
    jobs().popup("View Paid Jobs");
    EXPECT_EQ(listed({demo::billed[0], demo::paid[0], demo::checked[0]}), "403000 404000");
    jobs().popup("View Finalised Jobs");
    EXPECT_EQ(listed({demo::billed[0], demo::paid[0]}), "403000");
    EXPECT_FALSE(desk.popupItem("View Paid Jobs").checked);

    jobs().popup("View Open Jobs");
    const int all = jobs().rowCount();
    jobs().clickTitle("No");
    EXPECT_EQ(jobs().rowCount(), all) << "descending, with an empty search";
    desk.fill("Search:", demo::text(demo::authorised[1]));
    EXPECT_EQ(jobs().texts("No"), demo::texts({demo::authorised[1], demo::authorised[0]}));
    jobs().clickTitle("Site");
    EXPECT_EQ(jobs().rowCount(), all);
    desk.fill("Search:", "hford");
    EXPECT_EQ(listed({demo::invoiced[0], demo::invoiced[1]}), "408000");
    jobs().clickTitle("Contractor");
    desk.fill("Search:", "bri");
    EXPECT_EQ(listed({demo::invoiced[0], demo::invoiced[1]}), "408010");
    jobs().clickTitle("Date");
    desk.fill("Search:", QDate::currentDate().toString("dd.MM"));
    EXPECT_EQ(listed({demo::invoiced[0], demo::allocated[0], demo::allocatedToday[0]}), "412000");

    desk.configure([](Settings& stored) { stored.LocateLastJob = true; });
    job(demo::allocatedToday[3]);
    desk.run([] { Main->CloseAllTransactions1Click(); }).run([] { Main->run(cmd::Accounts1Click); });
    EXPECT_EQ(jobs().text("No"), demo::text(demo::allocatedToday[3]));
}

TEST_F(Invoicing, ACreditNoteMirrorsItsInvoiceAndLeavesItAlone) {
    desk.db.execute("UPDATE QVTJOBITEMS SET RATE = 366 WHERE FKINVOICE = 9000 AND ITEM = 'MF'");
    desk.db.update("QVTINVOICE", 9000, {{"INVAMOUNT", 500}, {"SUBINVAMOUNT", 510}});
    job(demo::completed[0])
        .popup("Issue Credit Note for Job " + demo::text(demo::completed[0]))
        .expectDialog("Credit Note Error")
        .answer();
    job(demo::invoiced[0]).popup("Issue Credit Note for Job " + demo::text(demo::invoiced[0]));
    const QString credit = jobs().text("No");
    EXPECT_EQ(stored("SELECT FKJOB, JOBSTATUS FROM QVTJOB WHERE ID > " + QString::number(demo::unallocated[7])),
              "408000|P");
    EXPECT_EQ(invoice().text("Amount") + invoice().text("Submitted"), "-500.00-510.00");
    EXPECT_EQ(
        stored("SELECT INVTOTAL, (SELECT COUNT(*) FROM QVTJOBITEMS WHERE FKJOB = T.FKJOB) FROM QVTINVOICEONCOST T "
               "WHERE FKJOB IN (" +
               QString::number(demo::invoiced[0]) + ", " + credit + ") ORDER BY FKJOB"),
        "500.00|3;-500.00|3");

    invoice().popup("HOLD AP Processing").expectDialog("Credit Note").answer();
    jobs().popup("Delete Credit Note No:" + credit);
    EXPECT_EQ(jobs().find("ID", credit.toInt()), -1);

    desk.db.execute("SET GENERATOR GEN_QVTINVOICE_ID TO 8990"); // the next invoice collides
    job(demo::invoiced[0]);
    desk.expectException("PK_QVTINVOICE")
        .popup("Issue Credit Note for Job " + demo::text(demo::invoiced[0]))
        .expectDialog()
        .answer();
    jobs().popup("Save");
    EXPECT_EQ(stored("SELECT ID FROM QVTJOB WHERE ID > " + QString::number(demo::unallocated[7])), "");
}

TEST_F(Invoicing, JobsAreCopiedAndDocketed) {
    job(demo::invoiced[0])
        .popup("Create A Docket")
        .expectDialog("Create A Docket")
        .says("Anchor Plumbing")
        .answer("OK");
    jobs().popup("Create A Docket").expectDialog("A Docket").answer();
    jobs().popup("Copy Job").expectDialog("Copy Job").answer("OK");
    EXPECT_EQ(jobs().text("No"), "413090");
    EXPECT_EQ(stored("SELECT J.FKJOB, JOBSTATUS, J.FKCONTRACTOR, COMMOPR, COMDATE, COMMENT FROM QVTJOB J "
                     "JOIN QVTJOBCOMMENTS C ON C.FKJOB = J.ID WHERE J.ID > " +
                     QString::number(demo::unallocated[7]) + " ORDER BY J.ID"),
              "408000|D|3000|OP1||A Docket created by Accounts for job 408000;"
              "408000|D|3000|OP1||Job copied by accounts from job 413080");
}

TEST_F(Invoicing, JobsAreWrittenOffHeldClosedAndFinalised) {
    job(demo::invoiced[0]).popup("Write-off Job").expectDialog("Write-off Job").answer("OK");
    EXPECT_EQ(stored("SELECT FKCLIENT, FKCLIENTSITE, DEBTORTYPE, JOBSTATUS FROM QVTJOB WHERE ID = " +
                     QString::number(demo::invoiced[0])),
              "830|8990|I|I");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM QVTJOBCOMMENTS WHERE COMMENT CONTAINING 'Previous WorkOrder: JUS-UR'"), "1");
    jobs().popup("Write-off Job").expectDialog().says("has been already been written off.").answer();

    invoice().popup("HOLD AP Processing").expectDialog("Abort AP Processing").answer("OK");
    EXPECT_EQ(stored("SELECT INVTYPE FROM QVTINVOICE WHERE ID = 9000"), "2");
    invoice().popup("HOLD AP Processing").expectDialog("Reinstate AP Processing").answer("OK");

    const QString stamps = "SELECT JOBSTATUS, COUNT(FINALISED), COUNT(PAIDDATE), COUNT(FINALDATE) FROM QVTJOBSTATUS "
                           "WHERE ID = " +
                           QString::number(demo::invoiced[0]) + " GROUP BY 1";
    jobs().popup("Finalise Job").expectDialog("Job Finalise").answer("OK");
    EXPECT_EQ(stored(stamps), "F|1|1|1");
    jobs().popup("Finalise Job").expectDialog("Job Finalised").answer();
    invoice().popup("Clear Finalised state").expectDialog("Clear Job Finalised").answer("OK");
    EXPECT_EQ(stored(stamps), "F|0|1|0");

    const size_t bars = job(demo::attended[0]).look("Site").bars.size();
    jobs().popup("Toggle Invoice Received");
    EXPECT_NE(jobs().look("Site").bars.size(), bars);
    jobs().popup("Toggle Reactive Maintenance Status").expectDialog().answer("OK");
    EXPECT_EQ(jobs().find("ID", demo::attended[0]), -1);
}

TEST_F(Invoicing, StoredDocumentsOpenOnceTheyExist) {
    job(demo::invoiced[0]).popup("View Contractor RCTI").expectDialog().says("This job not been paid.").answer();
    jobs().popup("View Tax Invoice").expectDialog().says("Complete AR processing").answer();
    jobs().popup("View Finalised Jobs");
    job(demo::billed[5]).popup("View Tax Invoice").expectDialog().says("internal client").answer();
    job(demo::billed[0]).popup("View Tax Invoice").expectDialog("File Missing").answer();
    for (const char* name : {"Accounts/TaxInvoice-QVT0004000.pdf", "Accounts/RCTI-0403000.pdf"})
        QFile(desk.document(name)).open(QFile::WriteOnly);
    jobs().popup("View Tax Invoice").popup("View Contractor RCTI");
    EXPECT_EQ(desk.profile.launches.size(), 2u);
}

TEST_F(Invoicing, AnUnpaidInvoiceIsPrintedOnlyInTestMode) {
    desk.configure([](Settings& stored) { stored.UseTestFax = false; });
    job(demo::invoiced[0]);
    invoice().popup("Print Invoice").expectDialog("Invoice Un-Paid").answer();
    desk.configure([](Settings& stored) { stored.UseTestFax = true; });
    invoice().popup("Print Invoice").closeWindow();
    EXPECT_TRUE(QFile::exists(desk.document("Accounts/RCTI-408000.pdf")));
}

TEST_F(Invoicing, TheJobLeadsToItsDocketsContractorAndClient) {
    job(demo::invoiced[0]).press("Ctrl+A").expectDialog("No Dockets").answer();
    desk.press("Ctrl+F2").expectWindow("Contractor Account Details").closeWindow();
    jobs().popup("Client Details").expectWindow("Customer Details").closeWindow();
    job(demo::firstDocket).doubleClick();
    EXPECT_EQ(desk.expectWindow("A Dockets").grid().texts("ID"),
              demo::texts({demo::project, demo::firstDocket, demo::secondDocket}));
    desk.closeWindow();
    EXPECT_EQ(jobs().text("No"), demo::text(demo::firstDocket));
}

} // namespace
