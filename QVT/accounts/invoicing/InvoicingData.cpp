#include "QVT/accounts/invoicing/InvoicingData.h"

#include "QVT/accounts/Money.h"
#include "QVT/accounts/SharedCommands.h"
#include "QVT/core/LockItem.h"
#include "QVT/core/Main.h"

namespace {

// The zones were redrawn on 26 April 2010, and a job keeps the rates of the day it was allocated.
const char* const JobColumns = R"(
    (SELECT IIF(QVTJOB.COMMDATE > TIMESTAMP '2010-04-26 00:00:00', S.FKZONE, S.FKZONEOLD) FROM QVTCLIENTSITES S
        WHERE S.ID = QVTJOB.FKCLIENTSITE) RATEZONE,
    CAST(COMMDATE AS DATE) JOBALLOCATE,
    (SELECT S.JDETAILSREQ FROM QVTCLIENTSITES S WHERE S.ID = QVTJOB.FKCLIENTSITE) JDETAILSREQ,
    (SELECT C.SECPAYMENTDEC FROM QVTCONTRACTOR C WHERE C.ID = QVTJOB.FKCONTRACTOR) SECPAYMENTDEC,
    (SELECT C.FKCLIENTTYPE FROM QVTCLIENT C WHERE C.ID = QVTJOB.FKCLIENT) FKCLIENTTYPE)";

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

} // namespace

TInvoicingData::TInvoicingData()
    : TJobListData(TJobList::invoicingShape(), JobColumns),
      IB_QJobInvoices(IB_TransactionJobItems, "IB_QJobInvoices", InvoicesSql),
      items(IB_QJobInvoices, IB_QJobDetails, "RATEZONE") {
    IB_QJobDetails.calculated("TINVNUMBER", taxInvoiceNumber);
    IB_QJobInvoices.writes("QVTINVOICE")
        .canModify([](const db::Row& invoice) { return mayEditInvoice(invoice, dmLocalStore->isAdmin()); })
        .link(jobs.IB_QJobsAccounts, {{"I.FKJOB", "ID"}});
    IB_QJobInvoices.beforePost.connect([this] { requireAmountsInRange(IB_QJobInvoices.row()); });
    items.IB_QInvDetails.canModify(
        [this](const db::Row&) { return mayEditItems(IB_QJobInvoices.row(), dmLocalStore->isAdmin()); });

    // The job frame commits by itself, and may have changed the margin or finalised the invoice.
    IB_TransactionInvoicing.afterCommit.connect([this] {
        if (!isSaving() && IB_QJobInvoices.state() == db::State::Browse)
            IB_QJobInvoices.refreshRow();
    });
}

void TInvoicingData::SaveInvoiceClick() {
    IB_TransactionJobItems.commit();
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
