#include "QVT/jobs/actions/ApprovalNumber.h"
#include "tests/allocation/CallCentre.h"
#include "tests/support/Demo.h"

using namespace test;
using namespace testing;

TEST(JobActions, AJobIsFlaggedAttendedAndCompleted) {
    constexpr qint64 job = demo::allocated[0];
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

    desk.offer(demo::unallocated[1], demo::contractor::brightwire);
    desk.pickAllocated(demo::wantsQuote);
    desk.command(cmd::CancelJob1Click).expectDialog("Job Allocation underway").answer("OK");
    EXPECT_EQ(desk.job(demo::wantsQuote, "CANCELLED"), "N");

    desk.pickAllocated(demo::wantsQuote);
    desk.command(cmd::UNCancelJob1Click).expectDialog("Incompatible Status").says("Cancelled=N").answer();
    desk.command(cmd::CancelJob1Click).expectDialog("Cancel Job").answer("OK");
    EXPECT_EQ(desk.job(demo::wantsQuote, "CANCELLED, QUOTEREQ, FKCONTRACTOR"), "Y|N|3030");
    desk.command(cmd::CancelJob1Click).expectDialog("Incompatible Status").says("Cancelled=Y").answer();
    desk.command(cmd::UNCancelJob1Click).expectDialog("Un-Cancel Job").answer("OK");
    EXPECT_THAT(desk.rowsOf(demo::wantsQuote, "QVTJOBCOMMENTS", "FKCONTRACTOR, COMMENT"),
                ElementsAre("3030|Job Cancelled:\r\nCancelled by Operator - no fax sent.",
                            "3030|Job unCancelled:\r\nunCancelled by Operator - no fax sent."));

    desk.pick(demo::unallocated[0]);
    desk.command(cmd::oggleTempOnHold1Click);
    EXPECT_EQ(desk.job(demo::unallocated[0], "COMREPFAXED"), "Y");
    desk.command(cmd::CancelJob2Click).expectDialog("Cancel Job").answer("OK");
    EXPECT_EQ(desk.job(demo::unallocated[0], "CANCELLED, FKCONTRACTOR"), "Y|251");
    EXPECT_THAT(desk.rowsOf(demo::unallocated[0], "QVTCONTRACTORRESP", "FKCONTRACTOR, ALLOCATION"),
                ElementsAre("251|N"));
    EXPECT_EQ(desk.grid("IB_QJobsUnAssigned").find("ID", demo::unallocated[0]), -1);

    // A colleague allocates the job while the question stands.
    desk.pick(demo::unallocated[2]);
    Prompt question = desk.command(cmd::CancelJob2Click).expectDialog("Cancel Job");
    desk.db.update("QVTJOB", demo::unallocated[2], {{"FKCONTRACTOR", demo::contractor::anchor}});
    question.answer("OK").expectDialog("Unallocated Jobs...").answer();
    EXPECT_EQ(desk.job(demo::unallocated[2], "CANCELLED, FKCONTRACTOR"), "N|3000");
}

TEST(JobActions, OneClickNumbersOneKindOfApproval) {
    CallCentre desk;
    desk.login("OP1", "OPERATOR");
    db::Transaction& comment = dmLocalStore->IB_TransactionFaxMemo;
    forms::Memo memo;
    memo.setText("<QA#> <WA#> <WA#>");

    desk.run([&] { BitBtnGenApprovalClick(memo, demo::allocated[0], comment); })
        .expectDialog("Work Approval")
        .answer("OK");

    const QString number = approvalNumber(
        "WA",
        comment.value("SELECT ID FROM QVTAPPROVALS WHERE FKJOB=:FKJOB AND CODE='WA'", {{"FKJOB", demo::allocated[0]}})
            .integer());
    EXPECT_EQ(memo.text(), "<QA#> " + number + ' ' + number);
}
