#include "QVT/jobs/comments/AccountsComment.h"
#include "QVT/jobs/comments/CommentPanel.h"
#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"

#include <gmock/gmock.h>

using namespace test;
using namespace testing;

namespace {

struct Comments : Test {
    void compose(qint64 id, CommentSubject::Kind kind = CommentSubject::Job, DirectTo to = DirectTo::Contractor) {
        desk.run([=] { Main->panel<TCommentPanel>(Panel::Comment)->compose({kind, id}, to); });
    }
    void openWindow(qint64 job) {
        desk.run([=] { openAccountsComment(job); }).expectWindow("Accounts Fax/Comment");
    }
    Driver& pick(const char* kind, const char* code) {
        desk.choose(kind).grid("IB_QFaxMemoType").select("CODE", code);
        return desk;
    }
    Driver& memo(const char* code) { return pick("Job Memo", code); }
    Driver& fax(const char* code) { return pick("Fax & Email", code); }
    /// The comments written since the last call.
    QStringList written(const QString& columns = "CODE") {
        const auto rows =
            desk.db.lines("SELECT " + columns + " FROM QVTJOBCOMMENTS WHERE ID>:ID ORDER BY ID", {{"ID", seen}});
        seen = lastComment();
        return rows;
    }
    qint64 lastComment() { return desk.db.value("SELECT MAX(ID) FROM QVTJOBCOMMENTS").integer(); }
    QString job(qint64 id, const QString& columns) {
        return desk.db.lines("SELECT " + columns + " FROM QVTJOB WHERE ID=:ID", {{"ID", id}}).value(0);
    }
    db::Value newApprovals() {
        return desk.db.value("SELECT COUNT(*) FROM QVTAPPROVALS WHERE FKJOB=:FKJOB",
                             {{"FKJOB", demo::allocatedToday[0]}});
    }

    Desk desk{Sandbox::Data::Demo};
    qint64 seen = lastComment();
};

} // namespace

TEST_F(Comments, MemosAndFaxesAreSavedAsAddressed) {
    desk.login("OP1", "OPERATOR");
    compose(demo::allocatedToday[0]);
    desk.press("F2").expectWindow("Job Details").press("F7").expectWindow("Accounts Fax/Comment").closeWindow();
    desk.expectWindow("Job Details").closeWindow();
    EXPECT_THAT(desk.grid("IB_QFaxMemoType").texts("CODE"), ElementsAre("COMP", "GEN", "JF", "R", "RC", "REA"));
    EXPECT_FALSE(desk.fieldState("Fax:").visible);
    memo("GEN").fill("Comment/Message:", "O'Neil rang");
    memo("JF").expectDialog("Comment changed").answer("Cancel");
    desk.run([] { Main->CloseAllTransactions1Click(); }).settle().press("F9");
    EXPECT_THAT(written("FKJOB, FKCONTRACTOR, CODE, FKTYPE, DIRECTTO, FAX, PRINTED, COMMENT"),
                ElementsAre("412000|3000|JF|1|1||Y|O'Neil rang"));
    EXPECT_TRUE(Main->isShowing(Panel::Board));

    compose(demo::allocatedToday[0]);
    fax("ER").choose("Job Site").screenshot("comment-panel");
    desk.press("F9")
        .expectDialog("Send or Just Save")
        .says("Job Number " + demo::text(demo::allocatedToday[0]))
        .answer("Save only");
    EXPECT_THAT(written("CODE, FKTYPE, DIRECTTO, FAX, CONTACT"),
                ElementsAre("ER|2|3|02 7010 2000|Sarah Lowe", "JF|1|0|02 7010 2000|Sarah Lowe"));

    for (const bool discards : {true, false}) {
        compose(demo::allocatedToday[0]);
        fax("WA").click("Generate Approval No").expectDialog("Work Approval").answer("OK");
        EXPECT_THAT(desk.valueOf("Comment/Message:").toStdString(), ContainsRegex("WA[0-9]{7}\\."));
        discards ? desk.press("F9").expectDialog("Send or Just Save").answer("Discard")
                 : desk.press("Shift+F7").expectDialog("Cancel Fax/Memo").answer("OK");
        EXPECT_THAT(written(), IsEmpty());
        EXPECT_EQ(newApprovals(), 0);
    }

    compose(demo::contractor::brightwire, CommentSubject::Contractor);
    EXPECT_TRUE(desk.sees("Brightwire Electrical") && desk.sees("OP1"));
    memo("COMP").press("F9");
    desk.run([] { Main->run(cmd::ViewCustomersClick); })
        .grid("IB_QClients")
        .select("ID", demo::client::courts)
        .press("F7");
    desk.grid("IB_QFaxMemoType").select("CODE", "FAX");
    desk.press("F9").expectDialog("Send or Just Save").answer("Print Only").expectWindow("Report Preview").press("Esc");
    EXPECT_THAT(written("FKJOB, FKCONTRACTOR, CODE, DIRECTTO, PRINTED"), ElementsAre("|3010|COMP|1|Y", "||FAX|2|Y"));
}

TEST_F(Comments, CodesActOnTheJob) {
    desk.login("OP1", "OPERATOR");
    compose(demo::allocatedToday[0]);
    memo("COMP").press("F9");
    EXPECT_EQ(job(demo::allocatedToday[0], "COMOPR, SIGN(EXTRACT(YEAR FROM COMDATE))"), "OP1|1");
    written();

    for (const auto& [id, says] :
         {std::pair{demo::allocatedToday[0], "COMPLETION DATE REMOVED"}, {demo::invoiced[0], "NOT cleared"}}) {
        compose(id);
        memo("RC").press("F9");
        EXPECT_THAT(written("CODE, COMMENT").value(1).toStdString(), AllOf(StartsWith("COMDEL|"), HasSubstr(says)));
        EXPECT_EQ(job(id, "COMDATE").isEmpty(), id == demo::allocatedToday[0]);
    }

    compose(demo::allocatedToday[0]);
    fax("CAN24").press("F9").expectDialog("Job Cancel").answer("OK").expectDialog().answer("Discard");
    EXPECT_EQ(job(demo::allocatedToday[0], "FKCONTRACTOR, JOBSTATUS, JOBPRINTED"), "|D|N");

    // Invoiced while the question shows, and then before it.
    compose(demo::completed[0]);
    fax("CAN24").press("F9").expectDialog("Job Cancel").answer("OK");
    desk.db.update("QVTJOB", demo::completed[0], {{"JOBSTATUS", "I"}});
    desk.expectDialog("Send or Just Save").answer("Save only").expectDialog("Job Complete").answer();
    desk.press("F9").expectDialog("Job Complete").answer();
    EXPECT_EQ(job(demo::completed[0], "FKCONTRACTOR, JOBSTATUS"), "3000|I");
    EXPECT_THAT(written(), IsEmpty());
}

TEST_F(Comments, OnlyAFaxThatWentStaysUnmarked) {
    QVT_NEEDS_FAX_SERVER();
    desk.fax();
    desk.login("OP1", "OPERATOR");
    compose(demo::allocatedToday[1]);
    fax("FAX").press("F9").expectDialog("Send or Just Save").answer("Send Only");
    desk.waitUntil([] { return Main->isShowing(Panel::Board); });
    EXPECT_EQ(desk.fax().jobs().size(), 1);
    EXPECT_THAT(written("PRINTED"), ElementsAre(Ne("Y")));

    desk.fax().stop();
    compose(demo::allocatedToday[1]);
    fax("FAX")
        .press("F9")
        .expectDialog("Send or Just Save")
        .answer("Send Only")
        .expectDialog("Fax Server Error")
        .answer();
    desk.expectDialog("No Fax Transport").says("not faxed").answer();
    EXPECT_THAT(written("PRINTED"), ElementsAre("Y"));
}

TEST_F(Comments, AMailAfterAFailedFaxHasReachedTheContractor) {
    QVT_NEEDS_FAX_SERVER();
    desk.mail();
    desk.fax();
    desk.configure([](Settings& s) { s.UseRightFax = true, s.UseTestFax = false; });
    const db::Value contractor =
        desk.db.value("SELECT FKCONTRACTOR FROM QVTJOB WHERE ID=:ID", {{"ID", demo::allocatedToday[1]}});
    desk.db.update("QVTCONTRACTOR", contractor.integer(), {{"USEEMAIL", "Y"}, {"EMAIL", "works@example.com"}});
    desk.login("OP1", "OPERATOR");
    desk.fax().stop();

    compose(demo::allocatedToday[1]);
    fax("FAX")
        .press("F9")
        .expectDialog("Send or Just Save")
        .answer("Send Only")
        .expectDialog("Fax Server Error")
        .answer();
    desk.waitUntil([] { return Main->isShowing(Panel::Board); });
    EXPECT_THAT(desk.mail().waitForMails(1).value(0).recipients, Contains("works@example.com"));
    EXPECT_THAT(written("PRINTED"), ElementsAre(Ne("Y")));
}

TEST_F(Comments, TheAccountsWindowKeepsItsDraftAndSavesItOnce) {
    desk.db.execute("UPDATE QVTCOMMENTTYPE SET COMPLETE='Y', PROMPTS='See <QA#>' WHERE CODE='INVQ'");
    desk.db.execute("UPDATE QVTCOMMENTTYPE SET DEPARTMENT=1 WHERE CODE='CAN24'");
    desk.login("AC1", "ACCOUNTS").press("F5").press("F7").expectWindow("Accounts Fax/Comment");
    EXPECT_THAT(desk.grid("IB_QFaxMemoType").texts("CODE"), ElementsAre("IF", "INVNC"));
    desk.popup("Close");

    openWindow(demo::invoiced[0]);
    fax("CAN24").press("F9").expectDialog("Job Complete").answer().closeWindow();

    openWindow(demo::allocatedToday[0]);
    fax("INVQ").popup("Generate Approval Number").expectDialog("Quote Approval").answer("OK");
    openWindow(demo::allocatedToday[1]);
    EXPECT_THAT(desk.valueOf("Comment/Message:").toStdString(), MatchesRegex("See QA[0-9]{6}"));
    desk.screenshot("accounts-comment");

    desk.db.held().lock("QVTJOB", demo::allocatedToday[0]);
    desk.expectException("conflict").press("F9").expectDialog("Send or Just Save").answer("Save Only");
    desk.expectDialog().answer();
    desk.db.held().rollback();
    desk.expectWindow("Accounts Fax/Comment").press("F9").expectDialog("Send or Just Save").answer();
    desk.expectWindow("Report Preview").press("Esc");
    EXPECT_THAT(written("FKJOB, CODE, PRINTED"), ElementsAre("412000|INVQ|Y"));
    EXPECT_EQ(newApprovals(), 1);
    EXPECT_EQ(job(demo::allocatedToday[0], "COMOPR"), "AC1");
}

TEST_F(Comments, AManagerCannotChangeAJobThroughATemplate) {
    desk.login("MGR", "MANAGER").press("F7").expectDialog("Job Comments Restricted").answer();
    openWindow(demo::allocatedToday[0]);
    memo("COMP").press("F9").expectDialog("Job Comments Restricted").answer();
    fax("CAN24").press("F9").expectDialog("Job Comments Restricted").answer();
    memo("JF").press("F9");
    EXPECT_THAT(written(), ElementsAre("JF"));
    EXPECT_EQ(job(demo::allocatedToday[0], "FKCONTRACTOR, COMDATE"), "3000|");
}
