#include "QVT/jobs/allocation/Allocation.h"

#include "QVT/core/Conflicts.h"
#include "QVT/core/LockItem.h"
#include "QVT/core/Main.h"
#include "QVT/core/board/JobBoard.h"
#include "QVT/dispatch/DocumentFiles.h"
#include "QVT/jobs/allocation/AllocationData.h"
#include "QVT/jobs/allocation/AllocationPanel.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

const QList<Choice> Ok{{mrOk, "Ok"}};

/// The job that the unallocated grid is on, once nothing speaks against allocating it.
qint64 chooseJob() {
    const db::DataSet* jobs = focusedJobList();
    if (jobs != &boardData().IB_QJobsUnAssigned)
        refuse({"No Job Selected", Kind::Information, {"Please select a job to allocate."}, Ok});
    if (jobs->isEmpty())
        refuse({"Unallocated Jobs...", Kind::Information, {"There are no Jobs to allocate"}, Ok});
    const db::Row job =
        jobs->transaction().row("SELECT ID, FKCONTRACTOR, COMREPFAXED FROM QVTJOB WHERE ID=:ID", {{"ID", jobs->id()}});
    requireUnallocated(job);
    requireDocumentFolder();
    if (job["COMREPFAXED"].isYes() &&
        show({"Job on Temp Hold",
              Kind::Warning,
              {"This job has currently on temporary hold.", "Please check Job Comments before attempting allocation."},
              {{mrOk, "Ok"}, {mrCancel, "Cancel"}}}) != mrOk)
        throw db::Abort{};
    return job["ID"].integer();
}

void takeLock(TAllocationData& data, qint64 job) {
    // Someone has saved the job since the snapshot began; a new one sees what he did. Among many operators a third may
    // save it again in between, so a few fresh snapshots are tried before the conflict counts.
    for (int attempt = 1;; ++attempt) {
        try {
            return data.lock.take(job);
        } catch (const db::Error& error) {
            if (!error.isUpdateConflict() || attempt == 5)
                throw;
            data.transaction.rollbackAndClose();
        }
    }
}

void lockJob(TAllocationData& data, qint64 job) {
    try {
        takeLock(data, job);
    } catch (const db::Error& error) {
        data.transaction.rollbackAndClose();
        AllocationExceptionHandler(error);
        if (error.isLockConflict())
            TLockItem::showFor(job);
        throw db::Abort{};
    }
}

} // namespace

void installAllocation() {
    Main->registerPanel<TAllocationPanel>(Panel::Allocation);
    Main->serve(cmd::acnAllocateJobExecute, acnAllocateJobExecute);
    Main->serve(cmd::CancelJobAllocation1Click, CancelJobAllocation1Click);
}

void requireUnallocated(const db::Row& job) {
    if (job && job["FKCONTRACTOR"].integer() == 0)
        return;
    inform("Unallocated Jobs...", {"This job has already been allocated.", "Please select another job."}, "Ok");
    Main->ShowWorkPanel(Panel::Board);
    throw db::Abort{};
}

void acnAllocateJobExecute() {
    requireConnection();
    refuseWhileCallout();
    if (dmLocalStore->roleIs(Role::Accounts, Role::Manager))
        return Main->run(cmd::InvoiceChecking1Click);
    TAllocationData& data = allocationData();
    // An open allocation comes back before anything is asked about the job selected now. It is locked again, as a
    // board command may have committed it meanwhile.
    const qint64 job = data.IB_QJobAllocate.isOpen() ? data.IB_QJobAllocate.id() : chooseJob();
    lockJob(data, job);
    auto giveUp = qScopeGuard([&] { data.transaction.rollbackAndClose(); });
    data.IB_QJobAllocate.post();
    data.IB_QJobAllocate.open({{"ID", job}, {"PREVIOUSJOBDAYS", settings.PreviousJobDays}});
    if (const db::Row locked = data.IB_QJobAllocate.row(); !locked || locked["FKCONTRACTOR"].integer() != 0) {
        data.transaction.rollbackAndClose();
        requireUnallocated(locked);
    }
    giveUp.dismiss();
    Main->ShowWorkPanel(Panel::Allocation);
}

void endAllocation() {
    dmLocalStore->IB_TransactionAllocate.commitAndClose();
    Main->ShowWorkPanel(Panel::Board);
}

void CancelJobAllocation1Click() {
    if (dmLocalStore->IB_TransactionAllocate.isActive() &&
        confirm("Cancel Job Allocation",
                {"Job allocation will be cancelled.", "Contractor responses will be saved.", "Continue?"},
                Kind::Warning))
        endAllocation();
}
