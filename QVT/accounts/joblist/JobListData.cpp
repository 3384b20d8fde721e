#include "QVT/accounts/joblist/JobListData.h"

#include "QVT/core/LockItem.h"
#include "QVT/core/Main.h"
#include "lib/forms/Message.h"

using enum db::Isolation;
using enum db::Access;

namespace {

db::Connection& connection() {
    return dmLocalStore->IB_Connection1;
}

// What every such window keeps of the job besides: its contractor and debtor type, its invoice and its latest tax
// invoice.
const char* const ListedJobColumns = R"(
    (SELECT C.NAME FROM QVTCONTRACTOR C WHERE C.ID = QVTJOB.FKCONTRACTOR) CONTRACTOR,
    (SELECT C.DTYPE FROM QVTCLIENT C WHERE C.ID = QVTJOB.FKCLIENT) DTYPE,
    (SELECT I.ID FROM QVTINVOICE I WHERE I.FKJOB = QVTJOB.ID) INVID,
    (SELECT FIRST 1 A.INVNUMBER FROM QVTARTRAN A WHERE A.FKJOB = QVTJOB.ID ORDER BY A.ID + 0 DESC) ARINVNO)";

} // namespace

TJobListData::TJobListData(TJobListShape shape, const QString& jobColumns)
    : IB_TransactionJobListing(connection(), "IB_TransactionJobListing", ReadCommitted, ReadOnly),
      IB_TransactionInvoicing(connection(), "IB_TransactionInvoicing", Concurrency),
      IB_TransactionJobItems(connection(), "IB_TransactionJobItems"),
      IB_TransactionComments(connection(), "IB_TransactionComments", ReadCommitted, ReadOnly),
      IB_TransactionComment(connection(), "IB_TransactionComment", Concurrency, AlwaysWrite),
      jobs(IB_TransactionJobListing, std::move(shape)),
      job(IB_TransactionInvoicing, IB_TransactionComments, IB_TransactionComment,
          ListedJobColumns + QString(",") + jobColumns) {
    db::DataSet& list = jobs.IB_QJobsAccounts;
    list.beforeScroll.connect([this] { IB_QJobsAccountsBeforeScroll(); });
    jobs.beforeRefresh.connect([this] { IB_QJobsAccountsBeforeScroll(); });
    job.follow(list);
}

void TJobListData::open() {
    jobs.open();
    job.open();
    IB_TransactionJobItems.openAll();
}

void TJobListData::close() {
    // Before anything closes, so that a refused edit leaves the window whole.
    BitBtnSaveClick();
    jobs.rememberJob();
    for (auto* transaction : {&IB_TransactionComment, &IB_TransactionJobItems, &IB_TransactionComments,
                              &IB_TransactionInvoicing, &IB_TransactionJobListing})
        transaction->commitAndClose();
}

void TJobListData::BitBtnSaveClick() {
    if (saving_)
        return;
    const QScopedValueRollback saving(saving_, true);
    const AutoSaveSuspended suspended;
    // The job shows the state of what the window keeps of it and that its job: each is read after the other's commit.
    IB_TransactionJobItems.commitRetaining();
    for (auto* transaction :
         {&IB_TransactionInvoicing, &IB_TransactionComment, &IB_TransactionComments, &IB_TransactionJobItems})
        transaction->commit();
    jobs.IB_QJobsAccounts.refreshRow();
    if (TLockItem* locks = TLockItem::current())
        locks->IB_QueryLocks.refresh();
}

void TJobListData::IB_QJobsAccountsBeforeScroll() {
    if (IB_TransactionInvoicing.hasPendingWork() || IB_TransactionJobItems.hasPendingWork())
        return BitBtnSaveClick();
    // Both are snapshots, and the next job has to be read as it is now.
    IB_TransactionComment.commit();
    IB_TransactionInvoicing.commit();
}

AutoSaveSuspended TJobListData::beginCommand() const {
    refuseWhileSaving();
    if (saving_)
        forms::refuse({"Auto Saving", forms::Kind::Warning, {"Auto-saving, please try again"}});
    return {};
}
