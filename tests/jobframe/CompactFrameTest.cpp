#include "QVT/jobs/frames/JobSmlDetails.h"
#include "lib/forms/Fields.h"
#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"
#include "tests/support/Screen.h"

#include <QTextDocumentFragment>
#include <QToolTip>

namespace {

class CompactFrame : public testing::Test {
protected:
    test::Driver& open(qint64 id) {
        job = id;
        return desk.run([id] {
            auto& data = dmLocalStore->group<TJobData>();
            data.open(id);
            TJobSmlDetails(data).showModal();
        });
    }
    QString stored(const QString& columns) {
        return desk.db.lines("SELECT " + columns + " FROM QVTJOB WHERE ID = :ID", {{"ID", job}}).value(0);
    }
    QStringList comments() {
        return desk.db.lines("SELECT CODE, FKCONTRACTOR, USERCREATE FROM QVTJOBCOMMENTS WHERE FKJOB = :ID ORDER BY ID",
                             {{"ID", job}});
    }

    test::Desk desk{test::Sandbox::Data::Demo};
    qint64 job = 0;
};

TEST_F(CompactFrame, EditsAJobUntilItIsPaid) {
    desk.login("AC1", "ACCOUNTS");
    open(demo::completed[0]).screenshot("compact-details");
    const QStringList cramped = test::crampedIn(*desk.frontWindow());
    EXPECT_TRUE(cramped.isEmpty()) << cramped.join('\n').toStdString();
    const QString time = stored("COMTIMESMS");
    desk.fill("Job Markup:", "15").focusOn("Compl'd:").press("Backspace").press("Num++").press("Ctrl+S");
    EXPECT_EQ(stored("JOBPERCENT, COMDATE - CURRENT_DATE, COMOPR, COMTIMESMS"), "15|0|AC1|" + time);

    desk.press("PgUp").screenshot("compact-approvals");
    for (int press = 0; press < 2; ++press) {
        const bool wasEmpty = stored("INVRECEIVED").isEmpty();
        desk.click("Received");
        EXPECT_NE(stored("INVRECEIVED").isEmpty(), wasEmpty);
    }
    // A save that is under way, such as one that waits on a module window's question, comes first.
    const QString received = stored("INVRECEIVED");
    desk.run([] { Main->SavingEdits = true; }).click("Received").expectDialog("Auto Saving").answer();
    desk.run([] { Main->SavingEdits = false; });
    EXPECT_EQ(stored("INVRECEIVED"), received);
    desk.tab("Job Comments").screenshot("compact-comments");
    // The problem is the caller's: typing into it says where it goes.
    desk.tab("Problem").focusOn("PROBLEM").type("x");
    EXPECT_EQ(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(), forms::ReadOnlyFieldTip);
    EXPECT_FALSE(desk.valueOf("PROBLEM").contains('x'));
    desk.press("Esc");

    open(demo::paid[0]);
    for (const char* field : {"COMDATE", "WORKORDER", "JOBCAT", "JOBPERCENT", "FIRSTVISIT"})
        EXPECT_FALSE(desk.fieldState(field).enabled) << field;
    desk.focusOn("WORKORDER").press("F2").expectDialog().says(demo::text(demo::paid[0]) + " has been paid").answer();
}

TEST_F(CompactFrame, FinalisesOnlyWhatIsNotOnItsWayAlready) {
    desk.login("OP1", "OPERATOR");
    open(demo::allocated[0]).popup("Finalise Job").expectDialog("DBADMIN/ACCOUNTS Function").answer().press("Esc");

    desk.db.update("QVTJOB", demo::batched[0], {{"CANCELLED", "Y"}});
    desk.login("AC1", "ACCOUNTS");
    for (const auto& [id, refusal] : {std::pair{demo::firstFinished, "Job Finalised"},
                                      {demo::batched[0], "Job Batched"},
                                      {demo::cancelled, "Job Cancelled"}})
        open(id).popup("Finalise Job").expectDialog(refusal).answer().press("Esc");

    open(demo::allocated[0]).popup("Finalise Job").expectDialog("Job Finalise").answer("Cancel");
    EXPECT_EQ(stored("JOBSTATUS"), "D");
    desk.popup("Finalise Job").expectDialog("Job Finalise").answer("OK").press("Esc");
    EXPECT_EQ(stored("JOBSTATUS, COMDATE - CURRENT_DATE, PAIDDATE - CURRENT_DATE"), "F|0|0");
    EXPECT_EQ(comments().last(), "|3000|AC1");

    open(demo::invoiced[0]);
    const QString completed = stored("COMDATE");
    desk.popup("Finalise Job").expectDialog("Job Finalise").answer("OK");
    EXPECT_EQ(stored("COMDATE, (SELECT USERFINAL FROM QVTINVOICE WHERE FKJOB = QVTJOB.ID)"), completed + "|AC1");
}

TEST_F(CompactFrame, TemplateCommentsReachAJobThatHasNoneYet) {
    desk.db.execute("DELETE FROM QVTJOBCOMMENTS WHERE FKJOB = :FKJOB", {{"FKJOB", demo::completed[0]}});
    desk.login("MGR", "MANAGER");
    EXPECT_FALSE(open(demo::completed[0]).popupItem("New INVNC Comment").enabled);
    desk.popup("New JF Comment (Managers)").press("Esc");

    desk.login("AC1", "ACCOUNTS");
    open(demo::completed[0]).popup("New INVNC Comment");
    EXPECT_EQ(comments(), (QStringList{"JF|3000|MGR", "INVNC|3000|AC1"}));
    EXPECT_EQ(desk.valueOf("COMMENT"),
              desk.db.value("SELECT PROMPTS FROM QVTCOMMENTTYPE WHERE CODE = 'INVNC'").text().remove('\r'));
}

} // namespace
