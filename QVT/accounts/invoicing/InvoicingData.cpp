#include "QVT/accounts/invoicing/InvoicingData.h"

#include "QVT/accounts/Money.h"
#include "QVT/accounts/SharedCommands.h"
#include "QVT/core/LockItem.h"
#include "QVT/core/Main.h"

using enum db::Isolation;
using enum db::Access;

namespace {

// The zones were redrawn on 26 April 2010, and a job keeps the rates of the day it was allocated.
const char* const JobColumns = R"(
    (SELECT IIF(QVTJOB.COMMDATE > TIMESTAMP '2010-04-26 00:00:00', S.FKZONE, S.FKZONEOLD) FROM QVTCLIENTSITES S
        WHERE S.ID = QVTJOB.FKCLIENTSITE) RATEZONE,
    CAST(COMMDATE AS DATE) JOBALLOCATE,
    (SELECT S.JDETAILSREQ FROM QVTCLIENTSITES S WHERE S.ID = QVTJOB.FKCLIENTSITE) JDETAILSREQ,
    (SELECT C.NAME FROM QVTCONTRACTOR C WHERE C.ID = QVTJOB.FKCONTRACTOR) CONTRACTOR,
    (SELECT C.SECPAYMENTDEC FROM QVTCONTRACTOR C WHERE C.ID = QVTJOB.FKCONTRACTOR) SECPAYMENTDEC,
    (SELECT C.FKCLIENTTYPE FROM QVTCLIENT C WHERE C.ID = QVTJOB.FKCLIENT) FKCLIENTTYPE,
    (SELECT C.DTYPE FROM QVTCLIENT C WHERE C.ID = QVTJOB.FKCLIENT) DTYPE,
    (SELECT I.ID FROM QVTINVOICE I WHERE I.FKJOB = QVTJOB.ID) INVID,
    (SELECT FIRST 1 A.INVNUMBER FROM QVTARTRAN A WHERE A.FKJOB = QVTJOB.ID ORDER BY A.ID + 0 DESC) ARINVNO)";

const char* const InvoicesSql = R"(
    SELECT I.*, T.INVTOTAL, T.GST, T.GROSS, T.HOURTOTAL, T.NEWNETJOBSELL, T.NEWGST, T.NEWJOBSELL
    FROM QVTINVOICE I LEFT JOIN QVTINVOICEONCOST T ON T.ID = I.ID)";

db::Value taxInvoiceNumber(const db::Row& job) {
    if (job["ARINVNO"].isNull())
        return "Not Invoiced";
    return job[job["ARINVNO"].integer() > 0 ? "ARINVNO" : "INVID"].text();
}

void requireAmountsInRange(const db::Row& invoice) {
    if (!isWithinRange(invoice["INVAMOUNT"].decimal()) || !isWithinRange(invoice["SUBINVAMOUNT"].decimal()))
        throw db::BadValue("The invoice amount is too large.");
}

db::Connection& connection() {
    return dmLocalStore->IB_Connection1;
}

} // namespace

TInvoicingData::TInvoicingData()
    : IB_TransactionJobListing(connection(), "IB_TransactionJobListing", ReadCommitted, ReadOnly),
      IB_TransactionInvoicing(connection(), "IB_TransactionInvoicing", Concurrency),
      IB_TransactionJobItems(connection(), "IB_TransactionJobItems"),
      IB_TransactionComments(connection(), "IB_TransactionComments", ReadCommitted, ReadOnly),
      IB_TransactionComment(connection(), "IB_TransactionComment", Concurrency, AlwaysWrite),
      jobs(IB_TransactionJobListing),
      job(IB_TransactionInvoicing, IB_TransactionComments, IB_TransactionComment, JobColumns),
      IB_QJobInvoices(IB_TransactionJobItems, "IB_QJobInvoices", InvoicesSql),
      items(IB_QJobInvoices, IB_QJobDetails, "RATEZONE") {
    db::DataSet& list = jobs.IB_QJobsAccounts;
    list.beforeScroll.connect([this] { IB_QJobsAccountsBeforeScroll(); });
    jobs.beforeRefresh.connect([this] { IB_QJobsAccountsBeforeScroll(); });

    IB_QJobDetails.calculated("TINVNUMBER", taxInvoiceNumber);
    job.follow(list);
    IB_QJobInvoices.writes("QVTINVOICE").canModify(mayEditInvoice).link(list, {{"I.FKJOB", "ID"}});
    IB_QJobInvoices.beforePost.connect([this] { requireAmountsInRange(IB_QJobInvoices.row()); });
    items.IB_QInvDetails.canModify(
        [this](const db::Row&) { return mayEditItems(IB_QJobInvoices.row(), dmLocalStore->isAdmin()); });

    // The job frame commits by itself, and may have changed the margin or finalised the invoice.
    IB_TransactionInvoicing.afterCommit.connect([this] {
        if (!saving_ && IB_QJobInvoices.state() == db::State::Browse)
            IB_QJobInvoices.refreshRow();
    });
}

void TInvoicingData::open() {
    jobs.open();
    job.open();
    IB_TransactionJobItems.openAll();
}

void TInvoicingData::close() {
    // Before anything closes, so that a refused edit leaves the window whole.
    BitBtnSaveClick();
    jobs.rememberJob();
    for (auto* transaction : {&IB_TransactionComment, &IB_TransactionJobItems, &IB_TransactionComments,
                              &IB_TransactionInvoicing, &IB_TransactionJobListing})
        transaction->commitAndClose();
}

void TInvoicingData::BitBtnSaveClick() {
    if (saving_)
        return;
    const QScopedValueRollback saving(saving_, true);
    const AutoSaveSuspended suspended;
    // The job shows its invoice's state and the invoice its job's margin: each is read after the other's commit.
    IB_TransactionJobItems.commitRetaining();
    for (auto* transaction :
         {&IB_TransactionInvoicing, &IB_TransactionComment, &IB_TransactionComments, &IB_TransactionJobItems})
        transaction->commit();
    jobs.IB_QJobsAccounts.refreshRow();
    if (TLockItem* locks = TLockItem::current())
        locks->IB_QueryLocks.refresh();
}

void TInvoicingData::SaveInvoiceClick() {
    IB_TransactionJobItems.commit();
}

void TInvoicingData::IB_QJobsAccountsBeforeScroll() {
    if (IB_TransactionInvoicing.hasPendingWork() || IB_TransactionJobItems.hasPendingWork())
        return BitBtnSaveClick();
    // Both are snapshots, and the next job has to be read as it is now.
    IB_TransactionComment.commit();
    IB_TransactionInvoicing.commit();
}

void TInvoicingData::write(const std::function<void(db::Transaction&)>& statements) {
    const qint64 selected = jobId();
    BitBtnSaveClick();
    if (jobId() != selected) // it has been deleted, and the list has moved on
        forms::refuse(recordChanged());
    IB_TransactionInvoicing.atomically([&] { statements(IB_TransactionInvoicing); });
    BitBtnSaveClick();
}

void TInvoicingData::writeInvoiceIfUnchanged(const QString& sql, db::Params params) {
    params.push_back({"ID", IB_QJobInvoices.id()});
    write([&](db::Transaction& transaction) {
        if (transaction.execute(sql, params) == 0)
            forms::refuse(recordChanged());
    });
}

AutoSaveSuspended TInvoicingData::beginCommand() const {
    refuseWhileSaving();
    if (saving_)
        forms::refuse({"Auto Saving", forms::Kind::Warning, {"Auto-saving, please try again"}});
    return {};
}
