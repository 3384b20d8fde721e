#include "QVT/dispatch/BoardCommands.h"

#include "QVT/core/Main.h"
#include "QVT/core/board/JobBoard.h"
#include "QVT/dispatch/DocumentFiles.h"
#include "QVT/dispatch/Fax.h"
#include "QVT/dispatch/JobReports.h"
#include "QVT/dispatch/PurchaseOrder.h"
#include "lib/forms/Message.h"

using forms::Kind;

namespace {

/// The list that the user is on, if it is one of these.
db::DataSet* focusedAmong(std::same_as<db::DataSet> auto&... lists) {
    db::DataSet* focused = focusedJobList();
    return (... || (focused == &lists)) ? focused : nullptr;
}

qint64 jobOf(const db::DataSet* list) {
    return list ? list->id() : 0;
}

qint64 jobOf(Module id) {
    const TModuleWindow* window = Main->moduleWindow(id);
    return window ? window->currentJob() : 0;
}

void setJobPrinted(qint64 job, bool printed) {
    dmLocalStore->IB_TransactionAdmin.execute("UPDATE QVTJOB SET JOBPRINTED=:JOBPRINTED WHERE ID=:ID",
                                              {{"JOBPRINTED", db::yesNo(printed)}, {"ID", job}});
}

/// The row of today's jobs or of all jobs that an order command acts on. It is read once, as the board may move on
/// while a dialog shows.
struct SelectedOrder {
    static std::optional<SelectedOrder> onBoard() {
        db::DataSet* list = focusedAmong(boardData().IB_QJobsToday, boardData().IB_QJobsAll);
        if (!list || list->isEmpty())
            return {};
        return SelectedOrder{list, jobOf(list), (*list)["FKCONTRACTOR"].integer()};
    }

    bool isAllocated() const { return job != 0 && contractor != 0; }

    void requireSendable() const {
        if (!isAllocated())
            forms::refuse({"Job Selection Error",
                           Kind::Error,
                           {"Job not clearly selected, or contractor does not exist.",
                            "Please ensure a job is positively selected and try again."}});
        requireDocumentFolder();
    }

    bool confirm(const QString& caption, const QString& willBe, const QString& lastLine) const {
        return forms::confirm(caption, {"Order for job number: " + QString::number(job) + willBe,
                                        "The status of the job will be changed to reflect this action.", lastLine});
    }

    void recordSending(const Delivery& delivery, const QString& success, const QString& failure) const {
        if (delivery)
            record(success, false);
        else
            record(failure + "\r\n" + delivery.FaxErrorText, {});
    }

    void record(const QString& comment, std::optional<bool> printed) const {
        db::Transaction& transaction = dmLocalStore->IB_TransactionAdmin;
        // The comment is committed first: the order has left, even if someone else holds the job's row.
        transaction.insert(
            "QVTJOBCOMMENTS",
            {{"FKJOB", job}, {"FKCONTRACTOR", contractor}, {"FKTYPE", 1}, {"COMMENT", comment}, {"DIRECTTO", 0}});
        transaction.commit();
        if (printed)
            transaction.atomically([&] { setJobPrinted(job, *printed); });
        list->refresh();
    }

    db::DataSet* list;
    qint64 job;
    qint64 contractor;
};

qint64 jobForPurchaseOrder() {
    if (!dmLocalStore->usesJobBoard())
        return jobOf(Main->moduleWindow(Module::InvoiceChecking) ? Module::InvoiceChecking : Module::JobInvoicing);
    const db::DataSet* list = focusedAmong(boardData().IB_QJobsAll);
    if (!list)
        forms::refuse(
            {"Purchase Order Print Error",
             Kind::Error,
             {"Purchase Orders can only be printed for allocated jobs.", "Please select an allocated job to print."}});
    return jobOf(list);
}

} // namespace

void FaxOrderToContractorClick() {
    const auto order = SelectedOrder::onBoard();
    if (!order)
        return;
    if (!settings.UseFax)
        return forms::showError("No Fax in Use.", {"Fax not in use......", "Connect to fax server before continuing."});
    order->requireSendable();
    if (!FaxServerReady() || !order->confirm("Fax contractor...", " will be faxed.", "Confirm to send the fax..."))
        return;
    traceStep("FaxOrderToContractorClick 0");
    const Delivery delivery = PrintandFaxPurchaseOrder({.faxOrPrint = true, .email = true}, order->job);
    traceStep("FaxOrderToContractorClick 1");
    if (settings.UseTestFax)
        order->recordSending(delivery, "Purchase Order faxed to test recipient.",
                             "Purchase Order fax attempt to test recipient failed:");
    else
        order->recordSending(delivery, "Purchase Order faxed.", "Purchase Order fax attempt failed:");
}

void EmailOrdertoContractor1Click() {
    const auto order = SelectedOrder::onBoard();
    if (!order)
        return;
    order->requireSendable();
    if (dmLocalStore->MailServerAvailable() &&
        order->confirm("Email contractor...", " will be emailed.", "Confirm to send the email..."))
        order->recordSending(PrintandFaxPurchaseOrder({.email = true}, order->job), "Purchase Order emailed.",
                             "Purchase Order email attempt failed:");
}

void PrintPurchaseOrder1Click() {
    refuseWhileSaving();
    const AutoSaveSuspended suspended;
    const auto order = SelectedOrder::onBoard();
    if (order && order->isAllocated() && PrintPurchaseOrder(order->job))
        order->record("Purchase Order printed", true);
}

void ToggleFaxStatus1Click() {
    const db::Row job = boardData().IB_QJobsToday.row();
    dmLocalStore->IB_TransactionAdmin.atomically([&] { setJobPrinted(job["ID"].integer(), job["JOBPRINTED"] == "N"); });
    Main->BtnSaveAsClick();
}

void PrintJobDetails1Click() {
    const db::DataSet* list = focusedAmong(boardData().IB_QJobsUnAssigned, boardData().IB_QJobsToday);
    if (const qint64 job = jobOf(list ? list : &boardData().IB_QJobsAll))
        PrintJobDetails(job, Output::AsPreferred);
}

void POrderClick() {
    const qint64 job = jobForPurchaseOrder();
    if (job == 0)
        return forms::showError("Purchase Order Print Error", {"No Job Selected"});
    Main->BtnSaveAsClick();
    PreviewPurchaseOrder(job);
}

void ApplicationChecklist1Click() {
    for (const qint64 job : {jobOf(focusedAmong(boardData().IB_QJobsAll, boardData().IB_QueryJobListing)),
                             jobOf(Module::InvoiceChecking), jobOf(Module::JobInvoicing)})
        if (job != 0)
            PrintJobComments(true, job);
}

void JobDetails1Click() {
    if (Main->isShowing(Panel::Board))
        PrintJobDetails1Click();
    for (const Module window : {Module::InvoiceChecking, Module::JobInvoicing})
        if (const qint64 job = jobOf(window))
            PrintJobDetails(job);
}
