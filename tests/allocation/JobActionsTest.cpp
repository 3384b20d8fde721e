#include "QVT/jobs/actions/ApprovalNumber.h"
#include "tests/allocation/CallCentre.h"

using namespace test;
using namespace testing;

TEST(JobActions, AJobIsFlaggedAttendedAndCompleted) {
    constexpr qint64 job = 411000;
    CallCentre desk;
    desk.login("OP1", "OPERATOR");
    desk.pickAllocated(job);
    desk.db.update("QVTJOB", job, {{"NORESPONSE", nullptr}, {"FMWEBCOMP", nullptr}, {"FMWEBNO", nullptr}});
    desk.command(cmd::ROZuzFinal1Click).expectDialog("ROZuz Job").answer();
    desk.db.update("QVTJOB", job, {{"FMWEBNO", "W1"}});
    for (const Cmd name : {cmd::Estimate1Click, cmd::Quote1Click, cmd::N5daynoresponse1Click, cmd::ROZuzFinal1Click})
        desk.command(name);
    EXPECT_EQ(desk.job(job, "JOBSTATUS, QUOTEREQ, NORESPONSE, FMWEBCOMP"), "E|Y|Y|Y");
    EXPECT_EQ(desk.grid("IB_QJobsAll").dataSet()["JOBSTATUS"], "E");

    // The status is read again, as the job may have been invoiced since the board was drawn.
    desk.db.update("QVTJOB", job, {{"JOBSTATUS", "I"}});
    desk.command(cmd::Approval1Click);
    EXPECT_EQ(desk.job(job, "JOBSTATUS"), "I");
    desk.db.update("QVTJOB", job, {{"JOBSTATUS", "F"}});
    desk.command(cmd::Quote1Click).expectDialog("Job Finalised").answer();
    desk.db.update("QVTJOB", job, {{"JOBSTATUS", "D"}});

    desk.command(cmd::MarkJobAttended1Click).expectDialog("Mark Job Attended").answer("OK");
    EXPECT_NE(desk.job(job, "ATTENDTIME"), "");
    desk.db.update("QVTJOB", job, {{"ATTENDTIME", QDate(2020, 1, 2)}});
    desk.command(cmd::MarkJobAttended1Click).expectDialog("Mark Job Attended").answer("OK");
    EXPECT_EQ(desk.job(job, "ATTENDTIME"), "02.01.2020");

    desk.command(cmd::Complete1Click).expectDialog("Mark Job Complete").answer("OK");
    EXPECT_EQ(desk.job(job, "CURRENT_DATE - COMDATE, COMOPR"), "0|OP1");
    desk.command(cmd::Complete1Click).expectDialog("Job Finalised or Complete").answer();
    desk.command(cmd::CancelJob1Click).expectDialog("Job Complete").answer();
    desk.command(cmd::acnToggleJobCompleteExecute);
    EXPECT_EQ(desk.job(job, "COMDATE, COMTIMESMS"), "|");
    desk.command(cmd::acnToggleJobCompleteExecute);
    EXPECT_EQ(desk.job(job, "CAST(COMTIMESMS AS DATE) - COMDATE"), "0");
}

TEST(JobActions, CancelAndUncancelAreRecorded) {
    CallCentre desk;
    desk.login("OP1", "OPERATOR");

    desk.offer(413010, 3010);
    desk.pickAllocated(411030);
    desk.command(cmd::CancelJob1Click).expectDialog("Job Allocation underway").answer("OK");
    EXPECT_EQ(desk.job(411030, "CANCELLED"), "N");

    desk.pickAllocated(411030);
    desk.command(cmd::UNCancelJob1Click).expectDialog("Incompatible Status").says("Cancelled=N").answer();
    desk.command(cmd::CancelJob1Click).expectDialog("Cancel Job").answer("OK");
    EXPECT_EQ(desk.job(411030, "CANCELLED, QUOTEREQ, FKCONTRACTOR"), "Y|N|3030");
    desk.command(cmd::CancelJob1Click).expectDialog("Incompatible Status").says("Cancelled=Y").answer();
    desk.command(cmd::UNCancelJob1Click).expectDialog("Un-Cancel Job").answer("OK");
    EXPECT_THAT(desk.rowsOf(411030, "QVTJOBCOMMENTS", "FKCONTRACTOR, COMMENT"),
                ElementsAre("3030|Job Cancelled:\r\nCancelled by Operator - no fax sent.",
                            "3030|Job unCancelled:\r\nunCancelled by Operator - no fax sent."));

    desk.pick(413000);
    desk.command(cmd::oggleTempOnHold1Click);
    EXPECT_EQ(desk.job(413000, "COMREPFAXED"), "Y");
    desk.command(cmd::CancelJob2Click).expectDialog("Cancel Job").answer("OK");
    EXPECT_EQ(desk.job(413000, "CANCELLED, FKCONTRACTOR"), "Y|251");
    EXPECT_THAT(desk.rowsOf(413000, "QVTCONTRACTORRESP", "FKCONTRACTOR, ALLOCATION"), ElementsAre("251|N"));
    EXPECT_EQ(desk.grid("IB_QJobsUnAssigned").find("ID", 413000), -1);

    // A colleague allocates the job while the question stands.
    desk.pick(413020);
    Prompt question = desk.command(cmd::CancelJob2Click).expectDialog("Cancel Job");
    desk.db.update("QVTJOB", 413020, {{"FKCONTRACTOR", 3000}});
    question.answer("OK").expectDialog("Unallocated Jobs...").answer();
    EXPECT_EQ(desk.job(413020, "CANCELLED, FKCONTRACTOR"), "N|3000");
}

TEST(JobActions, OneClickNumbersOneKindOfApproval) {
    CallCentre desk;
    desk.login("OP1", "OPERATOR");
    db::Transaction& comment = dmLocalStore->IB_TransactionFaxMemo;
    forms::Memo memo;
    memo.setText("<QA#> <WA#> <WA#>");

    desk.run([&] { BitBtnGenApprovalClick(memo, 411000, comment); }).expectDialog("Work Approval").answer("OK");

    const QString number =
        approvalNumber("WA", comment.value("SELECT ID FROM QVTAPPROVALS WHERE FKJOB=411000 AND CODE='WA'").integer());
    EXPECT_EQ(memo.text(), "<QA#> " + number + ' ' + number);
}
