#include "QVT/core/board/BoardActions.h"

#include "QVT/core/Conflicts.h"
#include "QVT/core/JobStatus.h"
#include "QVT/core/Main.h"
#include "QVT/core/board/BoardData.h"
#include "QVT/core/board/JobBoard.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

db::Transaction& allocation() {
    return dmLocalStore->IB_TransactionAllocate;
}

/// These commands share the allocation's transaction, so while one is open they only offer to end it.
void stopForPendingAllocation(const QString& caption, QStringList lines) {
    if (!allocation().isActive())
        return;
    if (confirm(caption, lines << "Continue?", Kind::Warning)) {
        allocation().commitAndClose();
        Main->ShowWorkPanel(Panel::Board);
    }
    throw db::Abort();
}

/// Leaves the transaction ended either way: an active one counts as an open allocation.
void writeAndEnd(const Handler& write) {
    const auto end = qScopeGuard([] { allocation().rollbackAndClose(); });
    write();
    allocation().commitAndClose();
}

qint64 selectedJob(const db::DataSet& list) {
    if (list.id() == 0)
        refuse({"No Job Selected", Kind::Information, {"Please select a Job."}});
    return list.id();
}

db::Row readJob(db::Transaction& transaction, qint64 id) {
    return transaction.row(
        "SELECT NAMESITE, PROBLEM, JOBSTATUS, COMDATE, FKCONTRACTOR, CNAME FROM QVTJOBSTATUS WHERE ID=:ID",
        {{"ID", id}});
}

void DeleteActionExecute() {
    stopForPendingAllocation("Cancel Job Allocation", {"Job allocation must be cancelled before Job deletion",
                                                       "can take place. Contractor responses will be saved.",
                                                       "You must repeat this action to delete the job."});
    const qint64 id = selectedJob(boardData().IB_QJobsUnAssigned);
    const db::Row job = readJob(dmLocalStore->IB_TransactionJobsNew, id);
    if (!confirm("Job Deletion", {"Job " + QString::number(id) + ": " + job["NAMESITE"].text() + " will be deleted....",
                                  "Problem Description:", job["PROBLEM"].text().left(1000), "Continue?", ""}))
        return;
    Main->ShowWorkPanel(Panel::Board);
    try {
        writeAndEnd([&] {
            if (!allocation().execute("DELETE FROM QVTJOB WHERE ID=:ID AND FKCONTRACTOR IS NULL", {{"ID", id}}))
                throw db::Error("The job has been allocated or deleted meanwhile.");
        });
    } catch (const db::Error& error) {
        if (dmLocalStore->IB_Connection1.raised(error, "INVOICE_BATCHED"))
            showError(error.message(), {"This invoice has already been authorised and batched for payment.",
                                        "This attempt to delete has been cancelled."});
        else
            showError("Job Deletion", {error.isConflict() ? "Someone else is working on this Job." : error.message(),
                                       "This attempt to delete has been cancelled."});
    }
    jobBoard().Refresh1Click();
}

void showJobComplete() {
    showError("Job Complete",
              {"Job is marked complete.", R"(Job cannot be recalled when status has reached "complete")"});
}

void recall(qint64 id, const db::Row& job) {
    allocation().execute("UPDATE QVTJOB SET COMMDATE=NULL, CANCELLED='N', JOBSTATUS='D', FKCONTRACTOR=NULL, "
                         "QUOTEREQ='N', JOBPRINTED='N' WHERE ID=:ID",
                         {{"ID", id}});
    allocation().insert("QVTCONTRACTORRESP", {{"FKCONTRACTOR", job["FKCONTRACTOR"]},
                                              {"FKJOB", id},
                                              {"DESCRIPTION", "Job de-allocated:\r\nRecall by Operator - no fax sent."},
                                              {"ALLOCATION", "N"}});
    allocation().insert("QVTJOBCOMMENTS", {{"FKCONTRACTOR", job["FKCONTRACTOR"]},
                                           {"FKJOB", id},
                                           {"CODE", ""},
                                           {"FKTYPE", 0},
                                           {"COMMENT", "Job de-allocated from current contractor: " +
                                                           job["CNAME"].text() + "\r\n" + job["PROBLEM"].text()}});
}

void acnRecallJobExecute() {
    stopForPendingAllocation("Recall Job Allocation", {"Job allocation must be cancelled before Job recall",
                                                       "can take place. Contractor responses will be saved.",
                                                       "You must repeat this action to recall the job."});
    const qint64 id = selectedJob(boardData().IB_QJobsAll);
    if (isBeyondRecall(boardData().IB_QJobsAll.row()))
        return showJobComplete();
    if (!confirm("Recall Job Allocation",
                 {R"(Job allocation will be recalled. Contractor "De-Allocation Comment")",
                  "will be created and job will be returned to unassigned status.", "Continue?"}))
        return;
    Main->ShowWorkPanel(Panel::Board);

    // The grid's row may be minutes old. The snapshot makes this reading hold for the update.
    db::Row job;
    try {
        writeAndEnd([&] {
            job = readJob(allocation(), id);
            if (!isBeyondRecall(job) && !job["FKCONTRACTOR"].isNull())
                recall(id, job);
        });
        if (isBeyondRecall(job))
            showJobComplete();
    } catch (const db::Error& error) {
        ShowReAllocationConflict(error);
    }
    dmLocalStore->IB_TransactionJobStatus.commit();
    jobBoard().Refresh1Click();
}

void ClearONHOLDstatus1Click() {
    const db::DataSet& jobs = boardData().IB_QJobsUnAssigned;
    stopForPendingAllocation("Toggle OnHold Status",
                             jobs["CODE"] == "ONHOLD"
                                 ? QStringList{"Job currently ONHOLD", "This action will remove the OnHold status."}
                                 : QStringList{"Job currently not ONHOLD", "This action will create OnHold status."});
    const qint64 id = selectedJob(jobs);
    writeAndEnd([&] { allocation().update("QVTJOB", id, {{"CODE", nullptr}}); });
    jobBoard().Refresh1Click();
}

bool isShowingAny(std::same_as<Panel> auto... panels) {
    return (... || Main->isShowing(panels));
}

void acnViewJobStatusExecute() {
    requireConnection();
    if (Main->isShowing(Panel::Board) && !dmLocalStore->roleIs(Role::Manager))
        return;
    Main->BtnSaveAsClick();
    if (dmLocalStore->roleIs(Role::Accounts, Role::Manager))
        return Main->run(cmd::Accounts1Click);
    refuseWhileCallout();

    if (isShowingAny(Panel::Comment, Panel::Allocation, Panel::JobDetails)) {
        const bool wasAllocating = Main->isShowing(Panel::Allocation);
        Main->currentPanel()->leave();
        // The operator chose to stay: closing the transactions would take the work from under him.
        if (!Main->isShowing(Panel::Board))
            return;
        if (!wasAllocating)
            Main->BtnSaveAsClick();
    } else if (Main->currentPanel()) {
        Main->CloseAllTransactions1Click();
        Main->BtnSaveAsClick();
        Main->ShowWorkPanel(Panel::Board);
    } else if (dmLocalStore->NewCalloutSession) {
        return dmLocalStore->endProgram();
    } else {
        Main->ShowWorkPanel(Panel::Board);
    }
    Main->useAccountsComment(false);
    Main->CloseModuleForms();
}

void AllJobs1Click() {
    requireConnection();
    refuseWhileCallout();
    Main->BtnSaveAsClick();
    Main->CloseModuleForms();
    if (isShowingAny(Panel::Comment, Panel::Allocation))
        Main->currentPanel()->leave();
    Main->ShowWorkPanel(Panel::AllJobs);
}

void viewJobDetailsClick() {
    requireConnection();
    refuseWhileCallout();
    if (dmLocalStore->usesJobBoard())
        Main->ShowWorkPanel(Panel::JobDetails);
}

} // namespace

bool isBeyondRecall(const db::Row& job) {
    return !job["COMDATE"].isNull() || job["JOBSTATUS"] == "C" || isInvoicedStatus(job["JOBSTATUS"].text());
}

void serveBoardCommands() {
    Main->serve(cmd::DeleteActionExecute, DeleteActionExecute);
    Main->serve(cmd::acnRecallJobExecute, acnRecallJobExecute);
    Main->serve(cmd::ClearONHOLDstatus1Click, ClearONHOLDstatus1Click);
    Main->serve(cmd::acnViewJobStatusExecute, acnViewJobStatusExecute);
    Main->serve(cmd::AllJobs1Click, AllJobs1Click);
    Main->serve(cmd::viewJobDetailsClick, viewJobDetailsClick, [] { return Main->isRegistered(Panel::JobDetails); });
}
