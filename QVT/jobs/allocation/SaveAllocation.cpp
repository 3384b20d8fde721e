// The end of an allocation: the checks, the reasons, the record and the purchase order.
#include "QVT/core/Conflicts.h"
#include "QVT/core/Main.h"
#include "QVT/core/Utilities.h"
#include "QVT/core/board/JobBoard.h"
#include "QVT/dispatch/PurchaseOrder.h"
#include "QVT/jobs/allocation/Allocation.h"
#include "QVT/jobs/allocation/AllocationData.h"
#include "QVT/jobs/allocation/AllocationRules.h"
#include "QVT/jobs/allocation/ContResponseSelector.h"
#include "lib/platform/net/Ping.h"

using namespace forms;

namespace {

/// Aborts when the operator declines any of the questions.
AllocationReasons askWildcardReasons(const db::Row& job, const db::Row& contractor) {
    AllocationReasons reasons;
    for (const Qualification& lapsed : lapsedQualifications(job, contractor)) {
        if (!confirm(lapsed.shortName + " Expiry",
                     {lapsed.name + " not current for", contractor["CNAME"].text(), "Continue?"}, Kind::Warning))
            throw db::Abort{};
        reasons.expiry =
            prompt(lapsed.shortName + " Expired Allocation", "Reason:", reasons.expiry).value_or("").trimmed();
        if (reasons.expiry.isEmpty())
            throw db::Abort{};
        if (reasons.lapsed.isEmpty())
            reasons.lapsed = lapsed.shortName;
    }
    reasons.wildcard = TContResponseSelector::pick(TContResponseSelector::WildcardReason)["DESCRIPTION"].text();
    if (reasons.wildcard.isEmpty())
        throw db::Abort{};
    return reasons;
}

/// Ends the allocation either way; false when it failed, which the operator has been told.
bool record(TAllocationData& data, const AllocationReasons& reasons, bool printed) {
    db::Transaction& stamp = dmLocalStore->IB_TransactionAdmin2;
    const qint64 job = data.IB_QJobAllocate.id();
    const qint64 contractor = data.IB_QContractorList["CID"].integer();
    try {
        data.transaction.update("QVTJOB", job,
                                {{"FKCONTRACTOR", contractor},
                                 {"COMMDATE", TruncToSeconds(QDateTime::currentDateTime())},
                                 {"JOBPRINTED", db::yesNo(printed)}});
        addContractorResponse(job, contractor, "Job Allocated", true);
        addAllocationComment(job, contractor, allocationComment(data.IB_QJobAllocate.row(), reasons),
                             reasons.wildcard.isEmpty() ? db::Value() : db::Value("WILD"));
        data.recordTurn(false);
        data.transaction.commitAndClose();
    } catch (const std::exception& error) {
        // Before the message, so that no row stays locked while it waits to be read.
        stamp.rollbackAndClose();
        data.transaction.rollbackAndClose();
        ShowAllocationConflict(error);
        return false;
    }
    return true;
}

void showBoard() {
    Main->board().OpenJobBoard();
    dmLocalStore->IB_TransactionJobStatus.commit();
}

/// What lies between the record and the order. A failure here would pass for one of the allocation, and nobody would
/// send the contractor to a job that has left the list.
void finishRecorded(qint64 job) {
    try {
        // The stamp's row is held already, so nobody can come between the two commits.
        dmLocalStore->IB_TransactionAdmin2.commitAndClose();
        Main->ShowWorkPanel(Panel::Board);
        showBoard();
    } catch (const db::Error&) {
        showError("Order Not Sent", {"Job Number " + QString::number(job) + " has been recorded as allocated,",
                                     "but its Purchase Order has not been sent or printed."});
        throw;
    }
}

void markPrinted(qint64 job) {
    db::Transaction& transaction = dmLocalStore->IB_TransactionAllocate;
    transaction.atomically([&] { transaction.update("QVTJOB", job, {{"JOBPRINTED", "Y"}}); });
    showBoard();
}

void faxAndEmail(qint64 job) {
    // An order that could not even be made has not been transmitted either.
    bool sent = false;
    guarded([&] { sent = bool(PrintandFaxPurchaseOrder({.faxOrPrint = true, .email = true}, job)); });
    if (sent)
        return;
    guarded([&] { markPrinted(job); });
    showError("Fax Failed", {"Fax Server not responding.....",
                             "Purchase Order for Job Number " + QString::number(job) + " has not been transmitted",
                             "Job has been recorded as allocated but marked \"Printed\"",
                             "You may try again to fax this purchase order, or print and send manually."});
}

} // namespace

void SaveAllocation() {
    TAllocationData& data = allocationData();
    data.IB_QJobAllocate.post();
    const db::Row job = data.IB_QJobAllocate.row();
    const db::Row contractor = data.IB_QContractorList.row();
    if (const auto refusal = whyNotAllocate(job, contractor, dmLocalStore->isAdmin(), data.WildcardAllTrades()))
        refuse(*refusal);
    const auto reasons = data.WildcardAllTrades() ? askWildcardReasons(job, contractor) : AllocationReasons{};

    const ModalResult way = show({"Job Allocation",
                                  Kind::Information,
                                  {"Job Number " + job["ID"].text() + " will be allocated to",
                                   contractor["CNAME"].text(), "Fax to confirm and fax the Purchase Order, ",
                                   "Print to confirm and print the Purchase Order,", "or Cancel to change"},
                                  {{mrYes, "Fax'n Email"}, {mrOk, "Print"}, {mrCancel, "Cancel"}}});
    if (way == mrCancel)
        return;

    const AutoSaveSuspended suspended;
    const bool willBeFaxed = way == mrYes && settings.UseFax && platform::Ping(settings.FaxServerName);
    if (!record(data, reasons, !willBeFaxed)) {
        Main->ShowWorkPanel(Panel::Board);
        return showBoard();
    }
    finishRecorded(job["ID"].integer());
    if (way == mrYes)
        faxAndEmail(job["ID"].integer());
    else
        PrintPurchaseOrder(job["ID"].integer());
}
