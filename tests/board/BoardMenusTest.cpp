#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"

namespace {

struct BoardMenus : testing::Test {
    test::GridView on(const char* list, int job) { return desk.grid(list).select("ID", job); }

    test::Desk desk{test::Sandbox::Data::Demo};
};

TEST_F(BoardMenus, DetailKeysActOnTheRowTheUserIsOn) {
    desk.login("OP1", "OPERATOR");
    on("IB_QJobsAll", demo::attended[0]);
    on("IB_QJobsToday", demo::allocatedToday[3]).press("F4").expectWindow("Contractor Details");
    EXPECT_EQ(desk.grid().text("Job No", 0), demo::text(demo::allocatedToday[3]));
    desk.screenshot("board-contractor");
    desk.closeWindow().press("Ctrl+F2").expectWindow("Customer Details");
    EXPECT_TRUE(desk.sees("Juniper"));
    desk.screenshot("board-customer");
    desk.closeWindow().press("F2");
    EXPECT_EQ(desk.valueOf("No:"), demo::text(demo::allocatedToday[3]));
    desk.screenshot("board-job");
    desk.closeWindow();
    EXPECT_TRUE(desk.isFocused("IB_QJobsToday"));

    on("IB_QJobsUnAssigned", demo::unallocated[1]).doubleClick();
    EXPECT_EQ(desk.valueOf("No:"), demo::text(demo::unallocated[1]));
    desk.closeWindow().focusOn("Search for:");
    desk.run([] { Main->run(cmd::ViewJobDetails3Click); }).expectDialog().says("Select Job first").answer();

    on("IB_QJobsAll", demo::firstDocket).press("Ctrl+A");
    EXPECT_EQ(desk.grid().rowCount(), 3);
    desk.popup("New Diary Item").type("Chase\n").closeWindow();
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTDIARY WHERE COMMENT='Chase'"), 1);
}

TEST_F(BoardMenus, CopiesDocketsAndCommentsStartFromTheBoard) {
    desk.login("OP1", "OPERATOR");
    on("IB_QJobsAll", demo::firstDocket).press("Shift+F6").expectDialog("New Docket Error").answer();
    on("IB_QJobsUnAssigned", demo::unallocated[1]).popup("Copy Job > As Parent");
    EXPECT_TRUE(desk.sees("Bellmere"));
    desk.press("F5").expectDialog("Job Callout").answer();
    desk.press("Shift+F6").expectDialog("Cancel Job Creation").answer("OK");

    on("IB_QJobsAll", demo::awaitingApproval).press("F7").screenshot("board-comment");
    desk.press("F2");
    EXPECT_EQ(desk.valueOf("No:"), demo::text(demo::awaitingApproval));
    desk.closeWindow().press("F5").expectDialog("Cancel Fax/Memo").answer("Cancel");
    EXPECT_TRUE(Main->isShowing(Panel::Comment));
    desk.press("F5").expectDialog("Cancel Fax/Memo").answer("OK");
    EXPECT_TRUE(desk.isFocused("IB_QJobsUnAssigned"));
}

TEST_F(BoardMenus, ACopyAndADocketAskWhatTheSiteAsksNow) {
    desk.db.update("QVTCLIENTSITES", demo::site::bellmere,
                   {{"TSAREQD", "Y"}, {"CHEMCERTREQD", "Y"}, {"PHOTOREQD", "Y"}});
    desk.login("OP1", "OPERATOR");
    const auto saved = [&] {
        EXPECT_TRUE(desk.fieldState("ChemCert Qual Required").visible);
        desk.press("F9").expectDialog("Job Number Creation").says("Photo").says("ChemCert").answer("Close");
        return desk.db
            .lines("SELECT TSAREQD, CHEMCERTREQD, PHOTOREQ FROM QVTJOB WHERE ID = "
                   "(SELECT MAX(ID) FROM QVTJOB)")
            .value(0);
    };
    on("IB_QJobsUnAssigned", demo::unallocated[1]).popup("Copy Job > As Parent");
    EXPECT_EQ(saved(), "Y|Y|Y");
    on("IB_QJobsUnAssigned", demo::unallocated[1]).press("Shift+F6");
    EXPECT_EQ(saved(), "Y|Y|Y");
}

TEST_F(BoardMenus, TheJobListingHasItsOwnViewsAndRow) {
    desk.login("ADM", "DBADMIN").press("F5").menu("Jobs > Job Details");
    auto listing = desk.grid("IB_QueryJobListing");
    listing.popup("View awaiting Approval");
    EXPECT_EQ(listing.texts("No"), demo::texts({demo::attended[0], demo::attended[2], demo::attended[4],
                                                demo::attended[6], demo::awaitingApproval}));
    listing.popup("View awaiting Approval");
    on("IB_QueryJobListing", demo::attended[2]).popup("Toggle Job Complete Status");
    while (desk.hasDialog())
        desk.expectDialog().answer();
    EXPECT_EQ(
        desk.db.lines("SELECT ID FROM QVTJOB WHERE COMDATE IS NOT NULL AND ID >= :JOB", {{"JOB", demo::attended[0]}}),
        demo::texts({demo::attended[2]}));
    desk.screenshot("job-listing");
    desk.press("F5");
    EXPECT_TRUE(Main->isShowing(Panel::Board));
}

} // namespace
