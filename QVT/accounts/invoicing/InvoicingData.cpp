#include "QVT/accounts/invoicing/InvoicingData.h"

#include "QVT/accounts/Money.h"
#include "QVT/accounts/SharedCommands.h"
#include "QVT/core/LockItem.h"
#include "QVT/core/Main.h"

using enum db::Isolation;
using enum db::Access;

namespace {

// The zones were redrawn on 26 April 2010, and a job keeps the rates of the day it was allocated. That FKZONE comes
// first, so that it is the one found.
const char* const JobSql = R"(
    SELECT IIF(J.COMMDATE > TIMESTAMP '2010-04-26 00:00:00', S.FKZONE, S.FKZONEOLD) FKZONE, J.*,
        J.CALLDATE CALLDATETIME, CAST(J.COMMDATE AS DATE) JOBALLOCATE,
        T.NAME CONTRACTOR, T.SECPAYMENTDEC, S.NAME SITE, S.JDETAILSREQ, C.FKCLIENTTYPE, C.DTYPE,
        P.ORDNODESCRIPTION, P.EVENTNODESCRIPTION,
        (SELECT COUNT(*) FROM QVTJOB D WHERE D.FKJOB = J.ID) DOCKETCOUNT,
        IIF(I.ID IS NULL, 0, 1) INVOICES, I.ID INVID, I.FKBATCH, I.INVTYPE, I.PAID, I.FINALDATE, I.AUTHORISED,
        I.INVAMOUNT,
        (SELECT FIRST 1 A.INVNUMBER FROM QVTARTRAN A WHERE A.FKJOB = J.ID ORDER BY A.ID + 0 DESC) ARINVNO
    FROM QVTJOB J
    LEFT JOIN QVTCONTRACTOR T ON T.ID = J.FKCONTRACTOR
    LEFT JOIN QVTCLIENTSITES S ON S.ID = J.FKCLIENTSITE
    LEFT JOIN QVTCLIENT C ON C.ID = J.FKCLIENT
    LEFT JOIN QVTCLIENTTYPE P ON P.ID = C.FKCLIENTTYPE
    LEFT JOIN QVTINVOICE I ON I.FKJOB = J.ID)";

const char* const InvoicesSql = R"(
    SELECT I.*, T.INVTOTAL, T.GST, T.GROSS, T.HOURTOTAL, T.NEWNETJOBSELL, T.NEWGST, T.NEWJOBSELL
    FROM QVTINVOICE I LEFT JOIN QVTINVOICEONCOST T ON T.ID = I.ID)";

const char* const CommentsSql = R"(
    SELECT M.ID, M.FKJOB, M.FKCONTRACTOR, M.FKTYPE, M.DIRECTTO, M.CODE, M.PRINTED, M.FAX, M.RCDCREATE, M.USERCREATE,
        (SELECT NAME FROM QVTCONTRACTOR WHERE ID = M.FKCONTRACTOR) CONTRACTOR,
        (SELECT FKJOB FROM QVTJOB WHERE ID = M.FKJOB) FKFKJOB,
        (SELECT COUNT(*) FROM QVTJOB WHERE FKJOB = M.FKJOB) DOCKETCOUNT
    FROM QVTJOBCOMMENTS M
    ORDER BY M.RCDCREATE DESC, M.ID DESC)";

db::Value taxInvoiceNumber(const db::Row& job) {
    if (job["ARINVNO"].isNull())
        return "Not Invoiced";
    return job[job["ARINVNO"].integer() > 0 ? "ARINVNO" : "INVID"].text();
}

bool IB_QueryJobCommentGetCanModify(const db::Row& comment) {
    const bool isApproval = comment["CODE"] == "EA" || comment["CODE"] == "QA";
    return !isApproval || dmLocalStore->isAdmin() || dmLocalStore->isSysdba() ||
           comment["USERCREATE"] == dmLocalStore->operatorCode();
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
      IB_QJobDetails(IB_TransactionInvoicing, "IB_QJobDetails", JobSql),
      IB_QJobInvoices(IB_TransactionJobItems, "IB_QJobInvoices", InvoicesSql),
      items(IB_QJobInvoices, IB_QJobDetails),
      IB_QueryJobComments(IB_TransactionComments, "IB_QueryJobComments", CommentsSql),
      IB_QueryJobComment(IB_TransactionComment, "IB_QueryJobComment",
                         "SELECT ID, CODE, COMMENT, USERCREATE FROM QVTJOBCOMMENTS") {
    db::DataSet& list = jobs.IB_QJobsAccounts;
    list.beforeScroll.connect([this] { IB_QJobsAccountsBeforeScroll(); });
    jobs.beforeRefresh.connect([this] { IB_QJobsAccountsBeforeScroll(); });

    IB_QJobDetails.writes("QVTJOB").calculated("TINVNUMBER", taxInvoiceNumber).link(list, {{"J.ID", "ID"}});
    IB_QJobInvoices.writes("QVTINVOICE").canModify(mayEditInvoice).link(list, {{"I.FKJOB", "ID"}});
    IB_QJobInvoices.beforePost.connect([this] { requireAmountsInRange(IB_QJobInvoices.row()); });
    items.IB_QInvDetails.canModify(
        [this](const db::Row&) { return mayEditItems(IB_QJobInvoices.row(), dmLocalStore->isAdmin()); });

    IB_QueryJobComments.link(list, {{"M.FKJOB", "ID"}})
        .hints({{"RCDCREATE", "Comment Date"},
                {"CONTRACTOR", "Contractor:\nLH bar\nblue bar=Job Allocation\nred bar=Memo\norange=Fax\nRH bar\n"
                               "blue=Job Memo\nred=to Contractor\norange=to Client\ngreen=to Site"}});
    IB_QueryJobComment.writes("QVTJOBCOMMENTS")
        .lockOnEdit()
        .canModify(IB_QueryJobCommentGetCanModify)
        .link(IB_QueryJobComments, {{"ID", "ID"}});
}

void TInvoicingData::open() {
    jobs.open();
    for (auto* transaction :
         {&IB_TransactionInvoicing, &IB_TransactionComments, &IB_TransactionComment, &IB_TransactionJobItems})
        transaction->openAll();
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
    const qint64 job = jobId();
    BitBtnSaveClick();
    if (jobId() != job) // it has been deleted, and the list has moved on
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
