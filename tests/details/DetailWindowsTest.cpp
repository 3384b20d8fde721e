#include "QVT/jobs/details/DetailWindows.h"

#include "tests/allocation/CallCentre.h"
#include "tests/support/Demo.h"

#include <gtest/gtest.h>

using forms::Edge;
using Bars = std::vector<forms::CellLook::Bar>;

TEST(CustomerWindow, OpensOnTheSiteAndSavesWhatIsEdited) {
    test::Desk desk(test::Sandbox::Data::Demo);
    desk.db.execute("DELETE FROM QVTADDRESSSITE WHERE FKCLIENT=:SITE", {{"SITE", demo::site::bellmere}});
    desk.login("OP1", "OPERATOR").run([] { ViewCustomerDetails(demo::client::courts, demo::site::bellmere); });
    EXPECT_EQ(desk.expectWindow("Customer Details").grid("IB_QCSites").dataSet().id(), demo::site::bellmere);

    // Save Edits over the board must leave the window its rows.
    desk.focusOn("IB_QAddress10.STREET1").type("9 New Road").press("Ctrl+S");
    EXPECT_EQ(desk.db.lines("SELECT FKATYPE, STREET1 FROM QVTADDRESSSITE WHERE FKCLIENT=:SITE",
                            {{"SITE", demo::site::bellmere}}),
              QStringList{"10|9 New Road"});
    EXPECT_EQ(desk.grid("IB_QCSites").dataSet().id(), demo::site::bellmere);
    desk.screenshot("customer-sites");
    desk.tab("Contacts").screenshot("customer-site-contacts");

    desk.press("PgDown").fill("IB_QCSAddress.FAX", "02 7010 9999").screenshot("customer-contact");
    desk.press("Esc");
    EXPECT_EQ(desk.db.value("SELECT FAX FROM QVTADDRESS WHERE ID=1000"), "02 7010 9999");

    desk.menu("Customers > Customer Details");
    EXPECT_EQ(desk.grid("IB_QClients").find("ID", demo::client::tribunals), -1) << "an inactive client";
    desk.grid("IB_QClients").select("ID", demo::client::health);
    EXPECT_EQ(desk.valueOf("Client:"), "Kelbo Community Health");
    desk.screenshot("customer-panel");

    desk.login("AC1", "ACCOUNTS").run([] { ViewCustomerSmlDetails(demo::client::health, demo::site::kestrel); });
    EXPECT_EQ(desk.grid("IB_QCSites").look("FULLNAME").bars,
              (Bars{{Edge::Right, 0, 0x008000}, {Edge::Right, 3, 0x800080}}));
    desk.screenshot("customer-compact");
}

TEST(ContractorWindow, ShowsEveryPageAndLetsAnOperatorChangeNothing) {
    test::Desk desk(test::Sandbox::Data::Demo);
    desk.login("OP1", "OPERATOR").run([] { ViewContractorDetails(0); });
    desk.expectDialog().says("Job not assigned... no contractor").answer();
    desk.run([] { ViewContractorAlertsFirst(demo::contractor::anchor); });
    EXPECT_TRUE(desk.currentTabs().contains("Ins Details"));
    desk.press("Esc").run([] { ViewContractorAlertsFirst(demo::contractor::brightwire); });
    EXPECT_EQ(desk.grid("IB_QContAlerts").rowCount(), 1);
    EXPECT_FALSE(desk.fieldState("NAME").enabled);
    EXPECT_FALSE(desk.grid("IB_QContactContractor").dataSet().isModifiable());

    for (int page = 0; page < 10; ++page) {
        desk.screenshot("contractor-" + QString::number(page));
        desk.press("PgDown");
    }
    EXPECT_TRUE(desk.currentTabs().contains("Contact"));

    desk.tab("Current Work");
    for (const auto& [job, list] :
         {std::pair{demo::attended[1], "IB_QIncompleteJobs"}, {demo::completed[1], "IB_QCompleteJobs"}})
        EXPECT_GE(desk.grid(list).find("ID", job), 0) << list;
    EXPECT_EQ(desk.grid("IB_QCompleteJobs").find("ID", demo::invoiced[1]), -1) << "invoiced";
    desk.press("Esc");
}

TEST(ContractorWindow, ComparesWagesReportsAFailedPostAndSendsOnlyFaxes) {
    test::Desk desk(test::Sandbox::Data::Demo);
    const qint64 policy = desk.db
                              .value("SELECT ID FROM QVTCONTINS WHERE FKCONTRACTOR=:FKCONTRACTOR AND FKTYPE=10",
                                     {{"FKCONTRACTOR", demo::contractor::anchor}})
                              .integer();
    const auto comment = [&](int type) {
        return desk.db.insert("QVTJOBCOMMENTS", {{"FKJOB", demo::allocatedToday[0]},
                                                 {"FKCONTRACTOR", demo::contractor::anchor},
                                                 {"FKTYPE", type},
                                                 {"DIRECTTO", 1},
                                                 {"FAX", "02 7010 3000"},
                                                 {"COMMENT", "Call us"}});
    };
    const qint64 memo = comment(1), fax = comment(2);
    desk.db.execute("UPDATE QVTJOBCOMMENTS SET USERCREATE='AC1' WHERE ID=:ID", {{"ID", fax}});
    desk.login("AC1", "ACCOUNTS").run([] {
        ViewContractorSmlDetails(demo::contractor::anchor, ContractorPage::InsDetails);
    });
    const auto wagesAreRed = [&] { return desk.field("CALCWAGES").palette().color(QPalette::Text) == Qt::red; };
    desk.expectWindow("Contractor Account Details").fill("EMPLOYEES", "2").fill("ESTWAGES", "59999").click("Refresh");
    EXPECT_EQ(desk.valueOf("CALCWAGES"), "60,000.00");
    EXPECT_TRUE(wagesAreRed());
    desk.fill("ESTWAGES", "60000").click("Refresh");
    EXPECT_FALSE(wagesAreRed());

    desk.tab("Comments")
        .grid("IB_QContComments")
        .select("ID", memo)
        .popup("Send Fax Now")
        .expectDialog("No a Fax")
        .answer();
    EXPECT_FALSE(desk.grid("IB_QContComments").dataSet().isModifiable()) << "written by another";
    desk.grid("IB_QContComments")
        .select("ID", fax)
        .popup("Send Fax Now")
        .expectDialog("Send this Fax")
        .says("02 7010 3000 ?")
        .answer("Cancel");
    desk.fill("COMMENT", "Call us today").press("Esc");
    EXPECT_EQ(desk.db.value("SELECT COMMENT FROM QVTJOBCOMMENTS WHERE ID=:ID", {{"ID", fax}}), "Call us today");

    desk.db.held().lock("QVTCONTINS", policy);
    desk.run([] { ViewContractorSmlDetails(demo::contractor::anchor, ContractorPage::InsDetails); });
    desk.fill("EMPLOYEES", "3").expectException("335544345").click("Refresh").expectDialog().answer();
    desk.db.held().rollback();
    EXPECT_EQ(desk.db.value("SELECT EMPLOYEES FROM QVTCONTINS WHERE ID=:ID", {{"ID", policy}}), 2);
}

TEST(DetailCommands, InvoiceCheckingOpensTheInvoicesJobAndContractor) {
    test::Desk desk(test::Sandbox::Data::Demo);
    desk.login("AC2", "ACCOUNTS").run([] { Main->run(cmd::InvoiceChecking1Click); });
    desk.grid("IB_QJobsAccounts").select("ID", demo::batch::batched);
    desk.grid("IB_QJobInvoices")
        .select("FKJOB", demo::batched[1])
        .press("Ctrl+F2")
        .expectWindow("Contractor Account Details");
    EXPECT_EQ(desk.valueOf("Name"), "Brightwire Electrical");
    desk.screenshot("contractor-compact");
    desk.press("Esc").press("F2").expectWindow("Job Account Details").press("Esc");
    EXPECT_EQ(desk.grid("IB_QJobInvoices").text("FKJOB"), demo::text(demo::batched[1]));
}

TEST(DetailCommands, TheAllocationPanelOpensItsSitesJobsAndTheListedContractor) {
    test::CallCentre desk;
    desk.login("OP1", "OPERATOR");
    desk.offer(demo::unallocated[0], demo::contractor::clearflow).press("Shift+F2").expectWindow("Contractor Details");
    EXPECT_TRUE(desk.currentTabs().contains("Comments"));
    EXPECT_EQ(desk.tab("Contact").valueOf("Number"), demo::text(demo::contractor::clearflow));
    desk.press("Esc").click("Recent Jobs").expectWindow("Previous Jobs");
    EXPECT_GE(desk.grid().find("ID", demo::allocatedToday[0]), 0);
    desk.press("Esc");
    EXPECT_EQ(desk.list().text("CID"), demo::text(demo::contractor::clearflow));
}
