#include "QVT/core/board/JobMarks.h"
#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"

using forms::Edge;
using testing::Contains;
using testing::Not;
using Bar = forms::CellLook::Bar;

namespace {

struct Board : testing::Test {
    test::GridView all() { return desk.grid("IB_QJobsAll"); }
    test::GridView unallocated() { return desk.grid("IB_QJobsUnAssigned"); }
    test::GridView today() { return desk.tab("Today's Jobs").grid("IB_QJobsToday"); }
    test::GridView diary() { return desk.tab("Diary").grid("IB_QDiary"); }
    QString jobs() { return all().texts("No").join(' '); }
    void set(int job, const db::Params& values) { desk.db.update("QVTJOB", job, values); }

    test::Desk desk{test::Sandbox::Data::Demo};
};

TEST_F(Board, EachViewNarrowsTheListAndReplacesTheLast) {
    set(demo::allocated[0], {{"FMWEBNO", "R1"}, {"ALLAPPROVALS", "Y"}});
    set(demo::awaitingEstimate, {{"FMWEBNO", ""}});
    desk.login("OP1", "OPERATOR").screenshot("board");
    const QString open = jobs();
    const std::pair<const char*, const char*> views[] = {
        {"View awaiting Estimate & Quote", "410010 410030 410040 410050 410070 411010 411030"},
        {"View awaiting Approval", "410000 410020 410040 410060 411020"},
        {"View awaiting Quote", "410010 410040 410070 411030"},
        {"View Followup Required", "411020"},
        {"View Unfinalised ROZuz Jobs", "410050 411000 411050 412050"},
        {"View Diary Items", "411010 411020"}};
    for (const auto& [view, listed] : views) {
        all().popup(view);
        EXPECT_EQ(jobs(), listed) << view;
    }
    all().popup("View Master Dockets");
    EXPECT_THAT(all().texts("No"),
                testing::AllOf(Contains(demo::text(demo::allocated[0])), Not(Contains(demo::text(demo::firstDocket)))));
    all().popup("View Unattended (last 30 days)");
    EXPECT_THAT(all().texts("No"),
                testing::AllOf(Contains(demo::text(demo::allocated[0])), Not(Contains(demo::text(demo::wantsQuote))),
                               Not(Contains(demo::text(demo::attended[0])))));
    all().popup("View Cancelled Jobs");
    EXPECT_EQ(jobs(), demo::text(demo::cancelled));
    EXPECT_TRUE(desk.popupItem("View Non-Finalised Jobs").visible);
    all().popup("View Cancelled Jobs");
    EXPECT_EQ(jobs(), open);

    all().popup("View No Before Photos");
    unallocated().select("ID", demo::unallocated[1]).popup("View all this Site");
    EXPECT_EQ(jobs(), "410010 411010 412010");
    EXPECT_TRUE(all().focus().widget().hasFocus() && desk.popupItem("View No Before Photos").checked);

    const int calledToday = today().rowCount();
    today().popup("View 72 Hrs+Printed Jobs");
    EXPECT_GE(today().rowCount(), calledToday);
    EXPECT_THAT(today().texts("No"), Contains(demo::text(demo::allocatedToday[0])));
}

TEST_F(Board, TheSearchBoxFollowsTheOrderingColumn) {
    desk.login("OP1", "OPERATOR");
    const int open = all().rowCount();
    desk.fill("Search for:", "412060\n");
    EXPECT_EQ(jobs(), "412060 412070");
    desk.expectException("not a job number").fill("Search for:", "4x\n").expectDialog("Invalid Data").answer();

    for (const char* title : {"Job ID", "Job ID", "Contractor"}) {
        all().clickTitle(title);
        EXPECT_EQ(all().rowCount(), open) << title;
    }
    desk.fill("Search for:", "dov");
    EXPECT_EQ(all().rowCount(), open);
    desk.type("e");
    EXPECT_THAT(all().texts("Contractor"), testing::AllOf(testing::SizeIs(4), testing::Each("Dovetail Carpentry")));
    desk.fill("Search for:", "' or 1=1 --\n");
    EXPECT_EQ(all().rowCount(), 0);

    EXPECT_EQ(unallocated().text("No", 0), demo::text(demo::unallocated[7]));
    EXPECT_EQ(unallocated().clickTitle("No").text("No", 0), demo::text(demo::unallocated[0]));
}

TEST_F(Board, ColoursAndBarsTellAJobsState) {
    set(demo::allocated[0], {{"FMWEBCOMP", "Y"}});
    set(demo::awaitingApproval, {{"QUOTEREQ", "Y"}, {"BPHOTOS", "Y"}});
    desk.login("OP1", "OPERATOR");
    const auto look = [&](test::GridView grid, int job, const char* column) {
        return grid.look(column, grid.find("ID", job));
    };
    EXPECT_EQ(look(all(), demo::allocated[0], "Job ID").background, marks::LateOrange);
    EXPECT_EQ(look(all(), demo::allocated[0], "Job ID").text, QColor(Qt::blue));
    EXPECT_EQ(look(all(), demo::awaitingApproval, "Contractor").bars,
              (std::vector<Bar>{{Edge::Right, 1, marks::Fuchsia},
                                {Edge::Right, 2, Qt::yellow},
                                {Edge::Right, 5, marks::PhotoBrown}}));
    EXPECT_EQ(look(all(), demo::project, "No").background, marks::ProjectPink);
    EXPECT_EQ(look(all(), demo::firstDocket, "No").background, marks::DocketBlue);
    EXPECT_EQ(look(unallocated(), demo::temporaryHold, "Site").background, marks::HoldAmber);
    EXPECT_EQ(look(unallocated(), demo::onHold, "OP").background, marks::Green);
}

TEST_F(Board, FollowsOtherOperatorsAndStaysOnItsJob) {
    desk.login("OP1", "OPERATOR");
    auto list = unallocated().select("ID", demo::unallocated[3]);
    const qint64 docket = desk.databaseAs("OP2", "OPERATOR")
                              .insert("QVTJOB", {{"FKJOB", demo::project}, {"CALLDATE", QDateTime::currentDateTime()}});
    desk.waitUntil(
        [&] { return list.texts("No").contains(demo::text(demo::project) + "-" + QString::number(docket)); });
    set(demo::unallocated[0], {{"FKCONTRACTOR", demo::contractor::anchor}});
    desk.waitUntil([&] { return list.find("ID", demo::unallocated[0]) < 0; });
    EXPECT_EQ(list.text("No"), demo::text(demo::unallocated[3]));
    EXPECT_EQ(all().find("ID", demo::unallocated[0]), -1);
    desk.press("Ctrl+S");
    EXPECT_GE(all().find("ID", demo::unallocated[0]), 0);
}

TEST_F(Board, RecallReadsTheJobAgainAndSurvivesAConflict) {
    desk.login("OP1", "OPERATOR");
    const auto recall = [&](int job) -> test::Driver& {
        return all().select("ID", job).popup("Re-Allocate Job").expectDialog("Recall Job Allocation").answer("OK");
    };
    set(demo::allocated[0], {{"COMDATE", QDate::currentDate()}});
    recall(demo::allocated[0]).expectDialog("Job Complete").answer();
    desk.db.held().lock("QVTJOB", demo::awaitingEstimate);
    recall(demo::awaitingEstimate).expectDialog("Allocation Conflict").answer();
    desk.db.held().rollback();
    EXPECT_EQ(desk.db.value("SELECT COUNT(FKCONTRACTOR) FROM QVTJOB WHERE ID IN (:ID, :ID2)",
                            {{"ID", demo::allocated[0]}, {"ID2", demo::awaitingEstimate}}),
              2);

    recall(demo::awaitingEstimate);
    EXPECT_GE(unallocated().find("ID", demo::awaitingEstimate), 0);
    EXPECT_EQ(all().find("ID", demo::awaitingEstimate), -1);
    EXPECT_EQ(desk.db.lines("SELECT FKCONTRACTOR, ALLOCATION FROM QVTCONTRACTORRESP WHERE FKJOB=" +
                            QString::number(demo::awaitingEstimate) +
                            " AND "
                            "DESCRIPTION STARTING WITH 'Job de-allocated:'"),
              QStringList{"3010|N"});
    EXPECT_EQ(
        desk.db.value("SELECT COUNT(*) FROM QVTJOBCOMMENTS WHERE FKJOB=" + QString::number(demo::awaitingEstimate) +
                      " AND "
                      "COMMENT CONTAINING 'current contractor: Brightwire'"),
        1);
    unallocated().select("ID", demo::onHold).popup("Clear ONHOLD status");
    EXPECT_TRUE(desk.db.value("SELECT CODE FROM QVTJOB WHERE ID=:ID", {{"ID", demo::onHold}}).isNull());
    EXPECT_FALSE(desk.popupItem("Delete Job").visible);
}

TEST_F(Board, DeleteSaysWhyItFailed) {
    desk.login("ADM", "DBADMIN").press("F5");
    const auto remove = [&](int job) -> test::Driver& {
        return unallocated().select("ID", job).popup("Delete Job").expectDialog("Job Deletion").answer("OK");
    };
    desk.db.held().lock("QVTJOB", demo::unallocated[0]);
    remove(demo::unallocated[0]).expectDialog().says("Someone else is working").answer();
    desk.db.held().rollback();
    desk.db.insert("QVTINVOICE", {{"FKJOB", demo::unallocated[1]}, {"FKBATCH", demo::batch::batched}});
    remove(demo::unallocated[1]).expectDialog("Cannot delete batched invoice").answer();
    // The refusal is known by its name, whatever its words.
    desk.db.execute("ALTER EXCEPTION INVOICE_BATCHED 'Batched for payment'");
    remove(demo::unallocated[1])
        .expectDialog()
        .says("This invoice has already been authorised and batched for payment.")
        .answer();

    desk.run([] { dmLocalStore->IB_TransactionAllocate.start(); });
    unallocated().popup("Delete Job").expectDialog("Cancel Job Allocation").answer("OK");
    EXPECT_EQ(unallocated().rowCount(), 8);
    remove(demo::unallocated[0]);
    EXPECT_EQ(unallocated().rowCount(), 7);
}

TEST_F(Board, DiaryItemsAreMadeEditedClearedAndFound) {
    desk.login("OP1", "OPERATOR");
    diary().popup("Edit Diary Item").expectDialog("No Item Selected").answer();
    all().select("ID", demo::allocatedToday[0]).popup("Locate Diary Note").expectDialog("No Diary Notes").answer();
    desk.popup("New Diary Item").expectWindow("Diary Item").type("Ring O'Hara").screenshot("diary-item");
    desk.press("Return");
    EXPECT_EQ(diary().look("Reminder").background, marks::HoldAmber);
    diary().popup("Edit Diary Item").fill("Note:", "Rung").click("Save");
    EXPECT_EQ(diary().texts("Reminder"), QStringList{"Rung"});
    diary().popup("Clear Diary Item");
    EXPECT_EQ(diary().rowCount(), 0);
    diary().popup("View All Items");
    EXPECT_EQ(diary().look("Reminder").bars.size(), 1);

    all().select("ID", demo::awaitingApproval).popup("Locate Diary Note");
    EXPECT_TRUE(desk.isFocused("IB_QDiary"));
    EXPECT_EQ(diary().text("No") + diary().text("OP"), "411020OP2");
}

} // namespace
