// Every road out of the program asks about a call that is being typed, and does what the operator answers.
#include "QVT/core/Main.h"
#include "tests/allocation/CallCentre.h"
#include "tests/callout/Calls.h"
#include "tests/support/Demo.h"

namespace {

struct Road {
    const char* name;
    std::function<void(test::Desk&)> take;
};

const Road roads[] = {
    {"File > Exit", [](test::Desk& desk) { desk.menu("File > Exit"); }},
    {"the toolbar's Exit", [](test::Desk& desk) { desk.click("Exit"); }},
    {"the title bar", [](test::Desk& desk) { desk.closeWindow(); }},
};

struct HalfTyped {
    const char* name;
    std::function<void(test::Desk&)> type; ///< from the board, to a call with CALLOUT-REL in its problem
    /// The answer to "Job Callout", and what then shows before the program ends or stays.
    const char* answer;
    std::function<void(test::Desk&)> then;
    bool ends = true;
    bool saved = false;
};

struct ExitWithACall : Calls {
    int calls(const QString& problem) {
        return desk.db.value("SELECT COUNT(*) FROM QVTJOB WHERE PROBLEM = :P", {{"P", problem}}).integer();
    }
};

TEST_F(ExitWithACall, IsAskedOnEveryRoadAndSavesDropsOrStaysAsAnswered) {
    const auto withSite = [](test::Desk& desk) {
        pickSite(desk.press("F6"), "Ashford");
        desk.fill("PROBLEM", "CALLOUT-REL");
    };
    const HalfTyped cases[] = {
        {"a site and a problem, dropped", withSite, "Cancel Job"},
        {"a problem before any site, dropped",
         [](test::Desk& desk) { desk.press("F6").fill("PROBLEM", "CALLOUT-REL"); }, "Cancel Job"},
        {"a site and a problem, kept on", withSite, "Cancel", [](test::Desk&) {}, false},
        {"a call that lacks a trade, saved", withSite, "Save",
         [](test::Desk& desk) {
             desk.expectDialog("Job Number Creation").answer("Close");
             desk.expectDialog().answer(); // what the call lacks, and the focus goes there
         },
         false},
        {"a whole call, saved",
         [](test::Desk& desk) {
             fillIn(desk.press("F6"));
             desk.fill("PROBLEM", "CALLOUT-REL");
         },
         "Save", [](test::Desk& desk) { desk.expectDialog("Job Number Creation").answer("Close"); }, true, true},
    };
    for (const Road& road : roads)
        for (const HalfTyped& call : cases) {
            SCOPED_TRACE(std::string(call.name) + " by " + road.name);
            const int before = calls("CALLOUT-REL");
            desk.login("OP1", "OPERATOR");
            call.type(desk);
            road.take(desk);
            auto asked = desk.expectDialog("Job Callout").says("A New Job Callout is pending.");
            if (&call == &cases[0] && &road == &roads[0])
                desk.screenshot("exit-with-a-call");
            asked.answer(call.answer);
            if (call.then)
                call.then(desk);
            EXPECT_EQ(desk.hasEnded(), call.ends);
            if (!call.ends) {
                EXPECT_TRUE(Main->isShowing(Panel::Callout));
                EXPECT_EQ(desk.valueOf("PROBLEM"), "CALLOUT-REL");
                // Dropped after all, on the same road.
                road.take(desk);
                desk.expectDialog("Job Callout").answer("Cancel Job");
                EXPECT_TRUE(desk.hasEnded());
            }
            EXPECT_EQ(calls("CALLOUT-REL"), before + (call.saved ? 1 : 0));
        }
}

TEST_F(ExitWithACall, NothingIsAskedWithoutACall) {
    desk.login("OP1", "OPERATOR").menu("File > Exit");
    EXPECT_TRUE(desk.hasEnded());
}

} // namespace

namespace {

/// The other work that closing would drop: a memo being written, and an allocation under way.
TEST(ExitWithWork, AMemoOrAnAllocationIsAskedAboutOnEveryRoad) {
    test::CallCentre desk;
    const qint64 job = demo::unallocated[0];
    struct Work {
        const char* name;
        std::function<void()> type;
        const char *caption, *drop;
        std::function<void()> afterSave;
        QString kept; ///< counts what a save keeps
    };
    const Work works[] = {
        {"a memo",
         [&] {
             desk.pick(job).press("F7");
             desk.choose("Job Memo").grid("IB_QFaxMemoType").select("CODE", "GEN");
             desk.fill("Comment/Message:", "EXIT-NOTE");
         },
         "Fax/Memo", "Cancel Fax/Memo", [] {}, "SELECT COUNT(*) FROM QVTJOBCOMMENTS WHERE COMMENT = 'EXIT-NOTE'"},
        {"an allocation", [&] { desk.offer(job, demo::contractor::anchor).fill("LOCATION", "EXIT-ROOM"); },
         "Job Allocation", "Cancel Allocation", [&] { desk.expectDialog("Job Allocation").answer("Print"); },
         "SELECT COUNT(*) FROM QVTJOB WHERE LOCATION = 'EXIT-ROOM' AND FKCONTRACTOR IS NOT NULL"},
    };
    for (const Work& work : works) {
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(work.name) + " by " + road.name);
            desk.login("OP1", "OPERATOR");
            work.type();
            road.take(desk);
            desk.expectDialog(work.caption).answer("Cancel");
            EXPECT_FALSE(desk.hasEnded());
            road.take(desk);
            desk.expectDialog(work.caption).answer(work.drop);
            EXPECT_TRUE(desk.hasEnded());
            EXPECT_EQ(desk.db.value(work.kept), 0);
        }
        SCOPED_TRACE(std::string(work.name) + ", saved");
        desk.login("OP1", "OPERATOR");
        work.type();
        desk.menu("File > Exit").expectDialog(work.caption).answer("Save");
        work.afterSave();
        EXPECT_TRUE(desk.hasEnded());
        EXPECT_EQ(desk.db.value(work.kept), 1);
    }
}

} // namespace
