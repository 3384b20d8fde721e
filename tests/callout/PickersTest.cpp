#include "QVT/jobs/pickers/CodeSelectors.h"
#include "QVT/jobs/pickers/SiteSelector.h"
#include "QVT/jobs/pickers/StdTextSelector.h"
#include "tests/callout/Calls.h"
#include "tests/support/Demo.h"

using PickersTest = Calls;

TEST_F(PickersTest, SitesAreBrowsedLevelByLevel) {
    desk.login("OP1", "OPERATOR").press("F6").press("F2");
    EXPECT_FALSE(desk.grid().texts("CODE").contains("OLD"));
    desk.type("jus\n");
    EXPECT_EQ(desk.grid().texts("CODE"), QStringList{"COURTS"});
    desk.type("cox\n");
    EXPECT_EQ(desk.grid().texts("DESCRIPTION"), QStringList({"Ashford Court House", "Bellmere Court House",
                                                             "Corran Court House (Annexe)", "Dunmore Court House"}));
    desk.type("b").screenshot("site-picker");
    desk.press("Esc");
    EXPECT_TRUE(desk.isFocused("IB_QClient") && desk.sees("cox"));
    desk.press("Esc", 2);
    EXPECT_TRUE(desk.isFocused("Site:"));

    // A site with excluded work asks which of it the call is about.
    desk.press("F2").type("edu\n\nhart\n").expectWindow("Work Sub-Type");
    EXPECT_EQ(desk.grid().texts("CODE"), QStringList({"EAD", "RGC"}));
    desk.press("Return");
    EXPECT_EQ(values({"FKCLIENTSITE", "WORKTYPE", "WORKSUBTYPE"}), "2120|EUR|N/A");
    EXPECT_TRUE(desk.isFocused("CALLERNAME"));
    desk.fill("WorkType:", "m").press("Return").press("F2");
    EXPECT_EQ(desk.grid().texts("CODE"), QStringList({"SPGD", "PWST"}));

    pickSite(desk.press("Esc"), "mill");
    pickSite(desk, "ash");
    EXPECT_EQ(desk.valueOf("PROBLEM"), "Secure building: ring the caretaker first.");
    desk.fill("Site:", "o'x").press("F2").press("Return").press("Esc");
    EXPECT_EQ(values({"FKCLIENTSITE"}), demo::text(demo::site::ashford));
}

TEST_F(PickersTest, ListsFollowThePortfolioButTypedCodesDoNot) {
    desk.db.insert("QVTRESPONSE", {{"CODE", "12H"}, {"RACTIVE", "Y"}});
    pickSite(desk.login("OP1", "OPERATOR").press("F6"), "north");
    const std::pair<const char*, QStringList> offered[]{{"Trade:", {"CARP", "ELEC", "GLASS", "PEST", "PLUMB"}},
                                                        {"WorkType:", {"REP"}},
                                                        {"Response:", {"1.5H", "1H", "2H"}},
                                                        {"JobCat:", {"UR", "VA", "PM"}}};
    for (const auto& [field, codes] : offered) {
        EXPECT_EQ(desk.fill(field, "zz").press("F2").grid().texts("CODE"), codes) << field;
        desk.press("Esc");
        EXPECT_TRUE(desk.isFocused(field)) << field;
    }
    desk.press("F2").type("trn-p").screenshot("work-order-picker");
    desk.press("Return").fill("Response:", "oda").press("Down");
    EXPECT_EQ(values({"WORKORDER", "JOBCAT", "URGENT"}), "TRN-PM|PM|TODAY");
    desk.fill("Response:", "2h").press("Return").fill("WorkType:", "v").press("F2");
    EXPECT_EQ(values({"URGENT", "WORKTYPE", "WORKORDER"}), "2H|VAND|TRN-VA");
    EXPECT_TRUE(desk.isFocused("WORKTYPE"));
}

TEST_F(PickersTest, ContactsAreKeptFromTheCallerPicker) {
    fillIn(desk.login("OP1", "OPERATOR").press("F6"));
    EXPECT_EQ(values({"CALLERNAME", "CALLERPHONE"}), "Ben Carter|0491 570 156");
    desk.focusOn("Caller:").press("F2").screenshot("caller-picker");
    EXPECT_EQ(desk.grid().texts("LASTNAME"), QStringList({"Carter", "Lowe", "Marsh"}));

    desk.grid().select("LASTNAME", "Lowe").press("Ctrl+Delete").expectDialog("Delete Contact").answer("OK");
    desk.press("Ctrl+Insert").expectDialog("New Client Contact").answer("OK").type("Cy\tDay\n");
    desk.press("Insert").expectDialog("New Site Contact").answer("OK").type("Al\tFox\t\t555\n\n");
    EXPECT_EQ(values({"CALLERNAME", "CALLERPHONE"}), "Al Fox|555");

    desk.press("F9").expectDialog().answer("Close");
    EXPECT_EQ(
        desk.db.lines("SELECT FULLNAME, USECOUNT FROM QVTCONTACTSITES WHERE FKCLIENTSITE = :FKCLIENTSITE ORDER BY ID",
                      {{"FKCLIENTSITE", demo::site::ashford}}),
        QStringList({"Ben Carter|2", "Al Fox|1"}));
    EXPECT_EQ(desk.db.value("SELECT FKCLIENT FROM QVTCONTACT WHERE LASTNAME = 'Day'"), demo::client::courts);
}

TEST_F(PickersTest, AnExistingJobIsMovedAfterTwoConfirmations) {
    desk.login("ADM", "DBADMIN");
    db::DataSet job(dmLocalStore->IB_TransactionJobDetails, "Job",
                    "SELECT * FROM QVTJOB WHERE FKCLIENTSITE = " + QString::number(demo::site::ashford));
    job.writes("QVTJOB").open();
    bool chosen = false;
    desk.run([&] { chosen = TSiteSmlSelector(job).choose(); }).type("jus\n\neast");
    EXPECT_EQ(desk.grid().look("DESCRIPTION").bars.size(), 1u);
    for (const char* answer : {"Cancel", "OK"}) {
        EXPECT_EQ(job["FKCLIENTSITE"], demo::site::ashford);
        desk.press("Return").expectDialog("Print Job Details").answer("Cancel");
        desk.expectDialog("Modify Site/Debtor").says("Site to be: Eastlea Court House").answer(answer);
    }
    EXPECT_TRUE(chosen);
    EXPECT_EQ(job["FKCLIENTSITE"], demo::site::eastlea);
    EXPECT_TRUE(locateTrade(job, "elec") && !locateTrade(job, "el") && locateResponse(job, "72h"));
    EXPECT_FALSE(dmLocalStore->IB_TransNewCallout.isActive());
}

TEST_F(PickersTest, StandardTextsAreMaintainedAndInserted) {
    const QString open = "File > System Administration > Standard Job Text";
    desk.login("ADM", "DBADMIN").menu(open).popup("Delete Text").expectDialog().answer("OK").click("Cancel");
    desk.menu(open).popup("Insert New Text").type("Gate <$cursor$>\ncode<$Cursor$>");
    desk.grid().popup("Toggle Active Text").screenshot("standard-texts");
    EXPECT_EQ(desk.grid().text("TITLE"), "Gate <$cursor$> code<$Cursor$>");
    desk.click("Save & Close");
    EXPECT_EQ(desk.db.value("SELECT LIST(TACTIVE, '') FROM QVTSTDJOBTEXT"), "YYYNY");

    desk.press("F6").fill("PROBLEM", "AB").press("Left");
    auto& memo = dynamic_cast<forms::Memo&>(desk.field("PROBLEM"));
    desk.run([&] { TStdTextSelector(memo).showModal(); }).press("Down", 3).press("Space").press("Down").press("Space");
    desk.screenshot("standard-text-picker");
    desk.press("Return").type("7");
    EXPECT_EQ(values({"PROBLEM"}), "AParking is behind the old depot.\r\nGate 7\r\ncode\r\nB");
}
