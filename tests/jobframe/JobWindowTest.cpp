#include "QVT/jobs/frames/JobDetails.h"
#include "QVT/jobs/frames/JobDetailsPanel.h"
#include "tests/desk/Colleague.h"
#include "tests/support/Demo.h"

#include <QClipboard>

namespace {

class JobWindow : public testing::Test {
protected:
    test::Driver& open(qint64 id) {
        job = id;
        return desk.run([id] { ViewJobDetails(id); }).expectWindow("Job Details");
    }
    QString stored(const QString& columns) {
        return desk.db.lines("SELECT " + columns + " FROM QVTJOB WHERE ID = :ID", {{"ID", job}}).value(0);
    }
    QString locks() { return desk.db.lines("SELECT USERNAME, CONFLICT FROM QVTLOCKTABLE ORDER BY ID").join(' '); }
    bool isOpen() { return desk.frontCaption() == "Job Details"; }

    test::Desk desk{test::Sandbox::Data::Demo};
    qint64 job = 0;
};

TEST_F(JobWindow, SavesOnlyAValidJobAndOnlyWhenTold) {
    desk.login("OP1", "OPERATOR");
    open(demo::allocated[0]).screenshot("job-window");
    const QString caller = stored("CALLERNAME");
    desk.focusOn("TRADE").press("Return").focusOn("URGENT").press("Down");
    EXPECT_EQ(desk.focused(), "CONTACTSITE");
    EXPECT_EQ(locks(), "") << "looking takes no lock";

    desk.fill("Caller:", "Rolled Back");
    EXPECT_EQ(locks(), "OP1|0");
    desk.press("Esc");
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(stored("CALLERNAME") + locks(), caller);

    open(demo::allocated[0])
        .fill("Caller:", "Discarded")
        .closeWindow()
        .expectDialog("Cancel Edit Job Details")
        .answer("Cancel");
    EXPECT_EQ(stored("CALLERNAME") + locks(), caller);
    open(demo::allocated[0]).fill("Caller:", "Kept").closeWindow().expectDialog("Cancel Edit Job Details").answer("OK");
    EXPECT_EQ(stored("CALLERNAME"), "Kept");

    desk.db.update("QVTJOB", job, {{"CALLERNAME", nullptr}, {"LOCATION", ""}, {"URGENT", "2h"}});
    open(demo::allocated[0])
        .tab("Responses")
        .closeWindow()
        .expectDialog("Missing Value")
        .says("Caller Name is missing")
        .answer();
    desk.type("Ann").press("Ctrl+S").expectDialog("Missing Value").says("Job Location is missing").answer();
    desk.type("Roof").press("Ctrl+S");
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(stored("CALLERNAME, LOCATION, URGENT") + locks(), "Ann|Roof|2H");

    desk.db.update("QVTJOB", job, {{"URGENT", "GONE"}});
    open(demo::allocated[0]).press("Ctrl+S").expectWindow("Response").press("Esc");
    EXPECT_EQ(desk.focused(), "URGENT");
    desk.press("Ctrl+S").grid().select("CODE", "24H").press("Return");
    EXPECT_EQ(stored("URGENT"), "24H");
}

TEST_F(JobWindow, CompletionDateAndTimeAreSetAndClearedTogether) {
    desk.login("OP2", "OPERATOR");
    const QString completion = "COMDATE - CURRENT_DATE, CAST(COMTIMESMS AS DATE) - CURRENT_DATE, COMOPR, JOBSTATUS";
    open(demo::allocated[0])
        .focusOn("Att'd:")
        .press("Num+-")
        .focusOn("Compl'd:")
        .press("Num++")
        .press("Num+-", 2)
        .press("Ctrl+S");
    EXPECT_EQ(stored(completion), "-2|-2|OP2|D");
    EXPECT_EQ(stored("CAST(ATTENDTIME AS DATE) - CURRENT_DATE"), "0");

    open(demo::awaitingEstimate)
        .fill("Compl'd:", QDate::currentDate().toString("dd.MM.yyyy") + " 00:05")
        .press("Ctrl+S");
    EXPECT_EQ(stored(completion), "0|0|OP2|E");

    // An invoiced job stays in the accounts' hands: its status is theirs, and the call, response, trade and work
    // order that the statistics count stand.
    open(demo::invoiced[0]);
    for (const char* column : {"JOBSTATUS", "CALLDATE", "ATTENDTIME", "TRADE", "URGENT", "WORKORDER"})
        EXPECT_FALSE(desk.fieldState(column).enabled) << column;
    desk.focusOn("TRADE").press("F2").expectDialog("Job Finalised or Complete").says("is already complete").answer();
    desk.focusOn("Compl'd:").press("Backspace");
    EXPECT_EQ(desk.valueOf("Compl'd:"), "");
    desk.press("Ctrl+S");
    EXPECT_EQ(stored(completion), "||OP2|I");

    open(demo::cancelled).focusOn("Compl'd:").press("Num++").press("Ctrl+S");
    EXPECT_EQ(stored("CANCELLED, COMDATE"), "Y|");
}

TEST_F(JobWindow, ACheckedJobAndAManagersJobCannotBeChanged) {
    desk.login("OP1", "OPERATOR");
    open(demo::checked[0]);
    for (const char* field : {"CALLERNAME", "JOBSTATUS", "ORDERNO", "PROBLEM", "COMTIMESMS", "WORKSUBTYPE"})
        EXPECT_FALSE(desk.fieldState(field).enabled) << field;
    for (const char* field : {"TRADE", "WORKTYPE", "WORKORDER", "URGENT", "WORKSUBTYPE"})
        desk.focusOn(field).press("F2").expectDialog("Job Checked").answer();
    desk.press("Esc");

    open(demo::allocated[0]).focusOn("TRADE").press("F2").grid().select("CODE", "ELEC").press("Return");
    EXPECT_EQ(desk.focused(), "WORKTYPE");
    desk.press("Ctrl+S");
    EXPECT_EQ(stored("TRADE"), "ELEC");

    desk.login("ADM", "DBADMIN");
    EXPECT_TRUE(open(demo::checked[0]).fieldState("COMTIMESMS").enabled);
    desk.press("Esc");

    // Nor does a choice look as if a click would take.
    desk.login("MGR", "MANAGER");
    open(demo::allocated[0]);
    for (const char* field : {"CALLERNAME", "FMWEBNO", "ATTENDTIME", "COMTIMESMS", "TSAREQD", "CALLSOURCE"})
        EXPECT_FALSE(desk.fieldState(field).enabled) << field;
    desk.closeWindow();
    EXPECT_FALSE(isOpen());
}

TEST_F(JobWindow, CommentsAreEditedByTheirAuthorAndSavedByMovingOn) {
    const auto comment = [&](const char* code, const char* author) {
        return desk.databaseAs(author, "OPERATOR")
            .insert("QVTJOBCOMMENTS",
                    {{"FKJOB", demo::withReminders}, {"CODE", code}, {"COMMENT", code}, {"FKTYPE", 1}});
    };
    const qint64 own = comment("GEN", "OP1"), approval = comment("WA", "OP1"), others = comment("GEN", "OP2");
    desk.login("OP1", "OPERATOR");
    open(demo::withReminders).tab("Job Comments").screenshot("job-comments");
    EXPECT_FALSE(desk.popupItem("Extinguish recall status").enabled);
    for (const qint64 id : {approval, others}) {
        desk.grid().select("ID", id);
        EXPECT_FALSE(desk.fieldState("COMMENT").enabled);
    }
    desk.grid().select("ID", own);
    desk.fill("COMMENT", "Reworded").grid().select("ID", others);
    EXPECT_EQ(desk.db.value("SELECT COMMENT FROM QVTJOBCOMMENTS WHERE ID = :ID", {{"ID", own}}), "Reworded");
    desk.popup("Copy Details to Clipboard");
    EXPECT_TRUE(
        QGuiApplication::clipboard()->text().startsWith("Job No: " + demo::text(demo::withReminders) + "\r\nCaller: "));
    desk.press("Esc");

    desk.login("ADM", "DBADMIN");
    open(demo::withReminders).popup("Extinguish recall status");
    desk.popup("Extinguish recall status").expectDialog("Recall Code Error").answer();
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTJOBCOMMENTS WHERE FKJOB = :FKJOB AND CODE = 'R'",
                            {{"FKJOB", demo::withReminders}}),
              0);
}

TEST_F(JobWindow, AResentCommentIsLoggedOnlyWhenItLeft) {
    desk.db.insert("QVTJOBCOMMENTS", {{"FKJOB", demo::unallocated[0]},
                                      {"COMMENT", "Gate code"},
                                      {"FKTYPE", 2},
                                      {"DIRECTTO", 3},
                                      {"FAX", "02 7010 2000"}});
    const auto logged = [&] {
        return desk.db.lines(
            "SELECT COMMENT, FKCONTRACTOR FROM QVTJOBCOMMENTS WHERE COMMENT STARTING 'Job Comment/Fax'");
    };
    desk.login("OP1", "OPERATOR");
    open(demo::unallocated[0]).tab("Job Comments");
    EXPECT_FALSE(desk.popupItem("Email this Comment").enabled);
    desk.popup("Fax this Comment").closeWindow();
    EXPECT_EQ(logged(), QStringList());
    desk.popup("Fax this Comment").click("Print").closeWindow();
    EXPECT_EQ(logged(), QStringList{"Job Comment/Fax re-printed:\r\nGate code|"});
}

TEST_F(JobWindow, OpensTheContractorAndTheCustomerOfItsOwnJob) {
    desk.login("OP1", "OPERATOR");
    EXPECT_EQ(open(demo::unallocated[0]).press("F2").frontCaption(), "Job Details") << "it has no contractor";
    desk.press("Esc");
    const QString caller = open(demo::wantsQuote).valueOf("Caller:");
    desk.fill("Caller:", "Pending").press("F2").expectWindow("Contractor Details");
    EXPECT_TRUE(desk.grid("IB_QContComments").texts("SJOBNO").contains(demo::text(demo::wantsQuote)));
    desk.press("Esc").focusOn("TRADE").press("Ctrl+F2").expectWindow("Customer Details");
    EXPECT_EQ(desk.grid("IB_QCSites").text("ID"), demo::text(demo::site::juniper));
    EXPECT_EQ(desk.press("Esc").valueOf("Caller:"), "Pending");
    desk.press("Esc");
    EXPECT_EQ(stored("CALLERNAME"), caller);
}

TEST_F(JobWindow, F7SavesTheJobAndOpensTheCommentWindowOnIt) {
    desk.login("OP1", "OPERATOR");
    open(demo::allocated[0]).fill("Caller:", "Before F7").press("F7").expectWindow("Accounts Fax/Comment");
    EXPECT_TRUE(desk.sees(demo::text(demo::allocated[0])));
    EXPECT_EQ(stored("CALLERNAME") + locks(), "Before F7");
}

TEST_F(JobWindow, TwoOperatorsInOneJobLoseNoSavedEdit) {
    test::Colleague other(desk, "OP2", "OPERATOR");
    desk.login("OP1", "OPERATOR");
    open(demo::allocated[0]);
    const QString contact = desk.valueOf("Contact:");
    other.viewJob(job).fill("Caller:", "From OP2");

    desk.focusOn("Contact:")
        .type("x")
        .expectDialog("Record Locked")
        .answer()
        .expectWindow("Locks for " + demo::text(demo::allocated[0]));
    EXPECT_EQ(desk.grid().texts("User"), (QStringList{"OP2", "OP1"}));
    desk.closeWindow();
    EXPECT_EQ(desk.valueOf("Contact:"), contact);

    other.press("Ctrl+S");
    desk.type("x").expectDialog("Record Changed").answer();
    EXPECT_EQ(desk.valueOf("Caller:"), "From OP2");
    desk.fill("Contact:", "From OP1").press("Ctrl+S");
    EXPECT_EQ(stored("CALLERNAME, CONTACTSITE"), "From OP2|From OP1");
    EXPECT_EQ(locks(), "");
}

TEST_F(JobWindow, ThePanelSavesTheJobItLeavesAndReadsTheNextAsItIsNow) {
    job = demo::allocatedToday[0];
    desk.login("OP1", "OPERATOR").menu("Jobs > Job Details").screenshot("job-panel");
    desk.grid("IB_QueryJobListing").select("ID", job);
    desk.fill("Caller:", "Moved On");
    desk.db.update("QVTJOB", demo::allocatedToday[1], {{"CALLERNAME", "Meanwhile"}});
    desk.grid("IB_QueryJobListing").select("ID", demo::allocatedToday[1]);
    EXPECT_EQ(stored("CALLERNAME") + locks(), "Moved On");
    EXPECT_EQ(desk.valueOf("Caller:"), "Meanwhile");

    job = demo::allocatedToday[1];
    desk.fill("Caller:", "Saved").press("Ctrl+S");
    EXPECT_EQ(stored("CALLERNAME"), "Saved");
    desk.fill("Caller:", "Dropped").run([] { Main->currentPanel()->leave(); });
    desk.expectDialog("Cancel Edit Job Details").answer("Cancel");
    EXPECT_EQ(stored("CALLERNAME") + locks(), "Saved");
    EXPECT_TRUE(Main->isShowing(Panel::Board));
}

} // namespace
