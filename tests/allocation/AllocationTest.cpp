#include "QVT/jobs/allocation/AllocationData.h"
#include "tests/allocation/CallCentre.h"
#include "tests/callout/Calls.h"
#include "tests/desk/Colleague.h"
#include "tests/support/Demo.h"

using namespace test;
using namespace testing;

namespace {

constexpr qint64 Plumbing = demo::unallocated[0], Anchor = demo::contractor::anchor,
                 Clearflow = demo::contractor::clearflow, Lapwing = demo::contractor::lapwing;

QStringList responses(CallCentre& desk, qint64 job) {
    return desk.rowsOf(job, "QVTCONTRACTORRESP", "FKCONTRACTOR, DESCRIPTION, ALLOCATION");
}

} // namespace

TEST(Allocation, ListsWhoMayHaveTheJob) {
    CallCentre desk;
    desk.db.update("QVTCONTRACTOR", Clearflow, {{"FLAG3", "Y"}});
    desk.db.insert("QVTCONTINS", {{"FKCONTRACTOR", Anchor}, {"POLICY", ""}});
    desk.login("OP1", "OPERATOR");
    desk.pickAllocated(demo::allocated[0]).press("F8").expectDialog("No Job Selected").answer();
    desk.pick(demo::temporaryHold).press("F8").expectDialog("Job on Temp Hold").answer("Cancel");
    EXPECT_FALSE(dmLocalStore->IB_TransactionAllocate.isActive());

    desk.pick(Plumbing).press("F8").screenshot("allocation");
    EXPECT_THAT(desk.list().texts("CID"),
                ElementsAreArray(demo::texts({Anchor, demo::contractor::inkerman, demo::contractor::jarrah, Lapwing})));
    EXPECT_THAT(desk.list().texts("EXPCOUNT"), ElementsAre("0", "0", "0", Ne("0")));
    desk.press("Shift+F2").expectWindow("Contractor Details").closeWindow();
    desk.click("Recent Jobs").closeWindow();
    desk.list().focus();
    desk.press("Down").press("F2").expectDialog("Contractor ONHOLD, THIS CONTRACT").answer();
    desk.press("Down").press("F9").expectDialog("Contractor ONHOLD, THIS ZONE").says("Jarrah").answer();

    desk.popup("Wildcard - this trade");
    EXPECT_THAT(
        desk.list().texts("CID"),
        AllOf(Contains(demo::text(demo::contractor::holloway)),
              Not(Contains(AnyOfArray(demo::texts(
                  {Clearflow, demo::contractor::grindle, demo::contractor::kettle, demo::contractor::brightwire}))))));
    // Held in one zone and not in the others: a line for each.
    QStringList holdsOfJarrah;
    for (int row = 0; row < desk.list().rowCount(); ++row)
        if (desk.list().text("CID", row) == demo::text(demo::contractor::jarrah))
            holdsOfJarrah << desk.list().text("ZONHOLD", row);
    EXPECT_THAT(holdsOfJarrah, UnorderedElementsAre("N", "Y"));
    desk.popup("Wildcard - all trades");
    EXPECT_THAT(desk.list().texts("CID"),
                AllOf(Contains(demo::text(demo::contractor::brightwire)),
                      Not(Contains(AnyOfArray(demo::texts({Clearflow, demo::contractor::grindle,
                                                           demo::contractor::kettle, demo::contractor::pinnacle}))))));
    EXPECT_FALSE(desk.popupItem("Wildcard - this trade").checked);

    // The open allocation comes back, whichever job is selected, and with the ordinary list.
    desk.pick(demo::unallocated[1]).press("F8");
    EXPECT_EQ(desk.valueOf("No:"), demo::text(Plumbing));
    EXPECT_EQ(desk.list().rowCount(), 4);
    EXPECT_FALSE(desk.popupItem("Wildcard - all trades").checked);
    // Before any question about the job that is selected now.
    desk.pick(demo::temporaryHold).press("F8").expectNoDialog();
    EXPECT_EQ(desk.valueOf("No:"), demo::text(Plumbing));
    desk.pickAllocated(demo::allocated[0]).press("F8").expectNoDialog();
    EXPECT_EQ(desk.valueOf("No:"), demo::text(Plumbing));
    desk.press("Shift+F8").expectDialog("Cancel Job Allocation").answer("OK");

    desk.db.update("QVTCONTRACTOR", demo::contractor::holloway, {{"TONHOLD", QDate::currentDate().addDays(-1)}});
    desk.login("ADM", "DBADMIN");
    desk.offer(Plumbing, demo::contractor::grindle)
        .press("F2")
        .expectDialog("Contractor ONHOLD")
        .says("for ALL WORK")
        .answer();
    EXPECT_THAT(desk.list().texts("CID"), Contains(demo::text(demo::contractor::holloway)));
}

TEST(Allocation, ResponsesRotateTheListAndOutliveACancel) {
    CallCentre desk;
    desk.login("OP1", "OPERATOR");
    const QString uses = "SELECT SORTORDER FROM QVTCONTRESPONSETEMP WHERE DESCRIPTION='Will call back'";
    const qint64 usesBefore = desk.db.value(uses).integer();
    const auto callBack = [&] {
        desk.press("F2").expectWindow("Contractor").press("F2").expectWindow("Contractor Response");
        desk.grid().select("DESCRIPTION", "Will call back").press("Return");
    };

    desk.offer(Plumbing, Anchor).press("F2").type("Never mind").press("Esc");
    EXPECT_EQ(desk.list().currentRow(), 0);

    callBack();
    desk.screenshot("contractor-contact");
    EXPECT_EQ(desk.db.value(uses), usesBefore + 1);
    desk.press("Return");
    EXPECT_EQ(desk.list().texts("CID").last(), demo::text(Anchor));
    EXPECT_EQ(desk.list().text("LASTRESPONSE"), "Will call back");
    EXPECT_EQ(desk.db.value("SELECT FLAG2 FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", demo::contractor::anchor}}), "Y");

    // A colleague who is counting the same template is not in the way.
    desk.db.held().execute("UPDATE QVTCONTRESPONSETEMP SET SORTORDER=0");
    desk.list().select("CID", Clearflow);
    callBack();
    desk.press("Ins").type("Zed Newman").press("Return", 2);
    desk.db.held().rollback();

    desk.press("Shift+F8").expectDialog("Cancel Job Allocation").answer("OK");
    EXPECT_THAT(responses(desk, Plumbing), ElementsAre("3000|Will call back|N", "3020|Will call back|N"));
    EXPECT_EQ(desk.job(Plumbing, "FKCONTRACTOR, CODE"), "|ONHOLD");
    EXPECT_EQ(desk.db.value("SELECT FKCONTRACTOR FROM QVTCONTACTCONT WHERE FULLNAME='Zed Newman'"), Clearflow);
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTLOCKTABLE"), 0);

    desk.offer(Plumbing, Clearflow).press("F2");
    desk.grid("IB_QQuickContContacts").select("FULLNAME", "Zed Newman").popup("Toggle Primary Contact");
    EXPECT_THAT(desk.grid().look("Phone").bars, SizeIs(1));
    desk.press("F8").expectDialog("Confirm").says("About to dial the number").answer("No");
    desk.popup("Delete this contact").popup("Save & Close");
    desk.press("Shift+F8").expectDialog("Cancel Job Allocation").answer("OK");
    EXPECT_EQ(desk.job(Plumbing, "CODE"), "");
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTCONTACTCONT WHERE FULLNAME='Zed Newman'"), 0);
}

TEST(Allocation, FaxAndEmailLeavesThePdfAMailAndAFaxJob) {
    QVT_NEEDS_FAX_SERVER();
    CallCentre desk;
    desk.mail();
    desk.fax();
    desk.configure([](Settings& s) { s.UseTestFax = false; });
    desk.login("OP1", "OPERATOR");

    desk.offer(Plumbing, Anchor).fill("PROBLEM", "Tap runs").fill("LOCATION", "Kitchen");
    desk.press("F9").expectDialog("Job Allocation").answer("Fax'n Email");

    const ReceivedMail mail = desk.mail().waitForMails(1).value(0);
    EXPECT_EQ(mail.attachments.value(0).name, "PO-0413000.pdf");
    EXPECT_TRUE(QFile::exists(desk.document("CallCentre/PO-0413000.pdf")));
    EXPECT_EQ(desk.fax().jobs().size(), 1);
    EXPECT_EQ(desk.job(Plumbing, "FKCONTRACTOR, JOBPRINTED, PROBLEM"), "3000|N|Tap runs");
    EXPECT_THAT(desk.rowsOf(Plumbing, "QVTJOBCOMMENTS", "FKTYPE, CODE, COMMENT"),
                ElementsAre("0||Job Allocation:\r\nTap runs\r\nKitchen"));

    desk.db.update("QVTCONTRACTOR", Clearflow, {{"FAX", nullptr}});
    desk.offer(demo::unallocated[2], Clearflow).press("F9").expectDialog("Job Allocation").answer("Fax'n Email");
    desk.expectDialog("Fax Send Error")
        .answer()
        .expectDialog("Fax Failed")
        .says(demo::text(demo::unallocated[2]))
        .answer();
    EXPECT_EQ(desk.job(demo::unallocated[2], "FKCONTRACTOR, JOBPRINTED"), "3020|Y");
    desk.waitUntil([] { return Main->emailThreads() == 0; });
}

TEST(Allocation, ALapsedQualificationNeedsTheWildcardListAndAReason) {
    CallCentre desk;
    desk.db.update("QVTJOB", Plumbing, {{"CHEMCERTREQD", "Y"}, {"PROBLEM", "Wasps"}, {"LOCATION", "Roof"}});
    desk.login("OP1", "OPERATOR");
    desk.offer(Plumbing, Lapwing).press("F9").expectDialog("ChemCert Qualification required").answer();
    desk.popup("Wildcard - all trades");
    desk.list().select("CID", Lapwing);
    const auto giveReason = [&](const QString& reason) -> Driver& {
        desk.press("F9").expectDialog("ChemCert Expiry").answer("OK");
        return desk.expectDialog("ChemCert Expired Allocation").enter(reason).answer();
    };

    giveReason("").expectNoDialog();
    giveReason("Renewed today").expectWindow("WildCard Response").press("Esc").expectNoDialog();
    giveReason("Renewed today").grid().select("DESCRIPTION", "Requested by the client").press("Return");
    desk.expectDialog("Job Allocation").answer("Print");

    EXPECT_THAT(desk.rowsOf(Plumbing, "QVTJOBCOMMENTS", "CODE, COMMENT"),
                ElementsAre("WILD|ChemCert Expired Allocation Reason: Renewed today\r\nWildcard Job Allocation:\r\n"
                            "Reason: Requested by the client\r\nWasps\r\nRoof"));
    EXPECT_EQ(desk.job(Plumbing, "FKCONTRACTOR, JOBPRINTED"), "3110|Y");
    EXPECT_THAT(desk.printed(), SizeIs(1));
}

TEST(Allocation, AFailureLeavesNothingBehind) {
    CallCentre desk;
    desk.login("OP1", "OPERATOR");
    const QString stamp =
        "SELECT LATESTRESPONSE, FLAG2 FROM QVTCONTRACTOR WHERE ID=" + QString::number(demo::contractor::clearflow);
    const QStringList stampBefore = desk.db.lines(stamp);

    desk.offer(Plumbing, Clearflow);
    desk.db.held().lock("QVTCONTRACTOR", Clearflow);
    desk.press("F9").expectDialog("Job Allocation").answer("Print");
    desk.expectDialog("Allocation Conflict").says("Someone else is editing").answer();
    desk.db.held().rollback();

    desk.offer(Plumbing, Clearflow);
    dmLocalStore->IB_TransactionAllocate.beforeCommit.connect([] { throw db::Error("Disk full"); });
    desk.press("F9").expectDialog("Job Allocation").answer("Print");
    desk.expectDialog("Allocation Conflict").says("Disk full").answer();

    EXPECT_EQ(desk.job(Plumbing, "FKCONTRACTOR"), "");
    EXPECT_EQ(desk.db.lines(stamp), stampBefore);
    EXPECT_THAT(responses(desk, Plumbing), IsEmpty());
    EXPECT_THAT(desk.printed(), IsEmpty());
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTLOCKTABLE"), 0);
}

TEST(Allocation, AContractorWhoNeverHadATurnInTheZoneComesFirst) {
    CallCentre desk;
    desk.login("OP1", "OPERATOR");
    Calls::fillIn(desk.press("F6"));
    desk.fill("Trade:", "el").press("Return").type("rep\n");
    desk.press("F9").expectDialog("Job Number Creation").answer("Close");
    const qint64 job = desk.db.value("SELECT GEN_ID(GEN_QVTJOB_ID, 0) FROM RDB$DATABASE").integer();

    desk.pick(job).press("F8");
    EXPECT_THAT(desk.list().texts("CID"),
                ElementsAreArray(
                    demo::texts({demo::contractor::oriel, demo::contractor::brightwire, demo::contractor::nimbus})));
    desk.press("F9").expectDialog("Job Allocation").says("Oriel").answer("Print");
    desk.pick(Plumbing).press("F8").press("Shift+F8").expectDialog("Cancel Job Allocation").answer("OK");
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTZONEROTATOR WHERE FKCONTRACTOR=:FKCONTRACTOR AND FKZONE=100",
                            {{"FKCONTRACTOR", demo::contractor::oriel}}),
              1);
}

TEST(Allocation, CancelInTheQuestionKeepsNothingAndCancellingFreesTheJob) {
    CallCentre desk;
    desk.login("OP1", "OPERATOR");
    const QString turns = "SELECT FKZONE, ALLOCATION FROM QVTZONEROTATOR WHERE FKCONTRACTOR=" +
                          QString::number(demo::contractor::anchor) + " ORDER BY 1";
    const QStringList turnsBefore = desk.db.lines(turns);

    desk.offer(Plumbing, Anchor).press("F9").expectDialog("Job Allocation").answer("Cancel");
    EXPECT_TRUE(Main->isShowing(Panel::Allocation));
    EXPECT_EQ(desk.job(Plumbing, "FKCONTRACTOR"), "");
    EXPECT_THAT(responses(desk, Plumbing), IsEmpty());
    EXPECT_EQ(desk.db.lines(turns), turnsBefore);
    EXPECT_THAT(desk.printed(), IsEmpty());
    EXPECT_THROW(desk.db.held().lock("QVTJOB", Plumbing), db::Error);
    desk.db.held().rollback();

    desk.press("Shift+F8").expectDialog("Cancel Job Allocation").answer("OK");
    EXPECT_TRUE(Main->isShowing(Panel::Board));
    desk.db.held().lock("QVTJOB", Plumbing);
    desk.db.held().rollback();
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTLOCKTABLE"), 0);
    EXPECT_EQ(desk.job(Plumbing, "FKCONTRACTOR"), "");
}

TEST(Allocation, AJobThatAColleagueHasTakenIsRefused) {
    CallCentre desk;
    desk.login("OP1", "OPERATOR");
    desk.pick(Plumbing);
    desk.db.held().lock("QVTJOB", Plumbing);
    desk.press("F8")
        .expectDialog("Record Busy")
        .answer()
        .expectWindow("Locks for " + demo::text(Plumbing))
        .closeWindow();
    desk.db.held().rollback();

    // Taken between the first look and the lock, while the question stands.
    desk.pick(demo::temporaryHold).press("F8");
    Prompt question = desk.expectDialog("Job on Temp Hold");
    desk.db.update("QVTJOB", demo::temporaryHold, {{"FKCONTRACTOR", demo::contractor::evenpane}});
    question.answer("Ok").expectDialog("Unallocated Jobs...").says("already been allocated").answer();
    EXPECT_FALSE(dmLocalStore->IB_TransactionAllocate.isActive());
    EXPECT_TRUE(Main->isShowing(Panel::Board));
}

TEST(Allocation, ACallGoesToAContractorWhileTheOtherBoardFollows) {
    CallCentre desk;
    desk.login("OP1", "OPERATOR");
    const QString board = "IB_QJobsUnAssigned";
    constexpr qint64 job = demo::nextJob;
    Colleague other(desk, "OP2", "OPERATOR");

    Calls::fillIn(desk.press("F6"));
    desk.press("F9").expectDialog("Job Number Creation").answer("Close");
    other.waitForRow(board, "ID", job);
    desk.pick(job).press("F8").press("F9").expectDialog("Job Allocation").says("Anchor Plumbing").answer("Print");
    other.waitForRow(board, "ID", job, false);

    EXPECT_EQ(desk.job(job, "FKCONTRACTOR"), demo::text(Anchor));
    EXPECT_THAT(responses(desk, job), ElementsAre("3000|Job Allocated|Y"));
    EXPECT_THAT(desk.rowsOf(job, "QVTJOBCOMMENTS", "COMMENT"), ElementsAre("Job Allocation:\r\nBurst pipe\r\nFoyer"));
    desk.pick(Plumbing).press("F8");
    EXPECT_EQ(desk.list().texts("CID").last(), demo::text(Anchor));
}

TEST(Allocation, OfTwoOperatorsOneGetsTheJobAndTheOtherSeesWho) {
    CallCentre desk;
    desk.login("OP1", "OPERATOR");
    Colleague other(desk, "OP2", "OPERATOR");

    other.select("IB_QJobsUnAssigned", "ID", Plumbing).press("F8");
    desk.pick(Plumbing)
        .press("F8")
        .expectDialog("Record Busy")
        .answer()
        .expectWindow("Locks for " + demo::text(Plumbing));
    EXPECT_THAT(desk.grid().texts("USERNAME"), ElementsAre("OP2"));
    desk.closeWindow();
    other.press("F9").answer("Job Allocation", "Print");

    EXPECT_THAT(desk.rowsOf(Plumbing, "QVTCONTRACTORRESP", "USERCREATE, ALLOCATION"), ElementsAre("OP2|Y"));
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTLOCKTABLE"), 0);
}
