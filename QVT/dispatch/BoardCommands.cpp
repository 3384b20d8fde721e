#include "QVT/dispatch/BoardCommands.h"

#include "QVT/core/Main.h"
#include "QVT/core/board/JobBoard.h"
#include "QVT/dispatch/DocumentFiles.h"
#include "QVT/dispatch/Fax.h"
#include "QVT/dispatch/JobReports.h"
#include "QVT/dispatch/PurchaseOrder.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Menu.h"
#include "lib/forms/Message.h"

using forms::Kind;
using forms::TzorvGrid;

namespace {

/// The grid of the panel in front that shows this data set; null when there is none.
TzorvGrid* gridOf(const QString& dataSet) {
    if (const TWorkPanel* panel = Main->currentPanel())
        for (QWidget* widget : panel->findChildren<QWidget*>())
            if (auto* grid = dynamic_cast<TzorvGrid*>(widget);
                grid && grid->dataSet() && grid->dataSet()->name() == dataSet)
                return grid;
    return nullptr;
}

TzorvGrid* focusedGrid(const QStringList& dataSets) {
    for (const QString& name : dataSets)
        if (TzorvGrid* grid = gridOf(name); grid && forms::hasFocus(grid))
            return grid;
    return nullptr;
}

qint64 jobOf(const TzorvGrid* grid) {
    return grid ? grid->dataSet()->id() : 0;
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
        TzorvGrid* grid = focusedGrid({"IB_QJobsToday", "IB_QJobsAll"});
        if (!grid || grid->dataSet()->isEmpty())
            return {};
        return SelectedOrder{grid, jobOf(grid), (*grid->dataSet())["FKCONTRACTOR"].integer()};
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
        grid->dataSet()->refresh();
        if (grid->isVisible())
            grid->setFocus();
    }

    TzorvGrid* grid;
    qint64 job;
    qint64 contractor;
};

qint64 jobForPurchaseOrder() {
    if (!dmLocalStore->usesJobBoard())
        return jobOf(Main->moduleWindow(Module::InvoiceChecking) ? Module::InvoiceChecking : Module::JobInvoicing);
    const TzorvGrid* grid = focusedGrid({"IB_QJobsAll"});
    if (!grid)
        forms::refuse(
            {"Purchase Order Print Error",
             Kind::Error,
             {"Purchase Orders can only be printed for allocated jobs.", "Please select an allocated job to print."}});
    return jobOf(grid);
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
    const Delivery delivery = PrintandFaxPurchaseOrder(true, true, order->job);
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
        order->recordSending(PrintandFaxPurchaseOrder(false, true, order->job), "Purchase Order emailed.",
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
    const TzorvGrid* grid = gridOf("IB_QJobsToday");
    if (!grid)
        return;
    const db::Row job = grid->dataSet()->row();
    dmLocalStore->IB_TransactionAdmin.atomically([&] { setJobPrinted(job["ID"].integer(), job["JOBPRINTED"] == "N"); });
    Main->BtnSaveAsClick();
}

void PrintJobDetails1Click() {
    const TzorvGrid* grid = focusedGrid({"IB_QJobsUnAssigned", "IB_QJobsToday"});
    if (const qint64 job = jobOf(grid ? grid : gridOf("IB_QJobsAll")))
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
    for (const qint64 job : {jobOf(focusedGrid({"IB_QJobsAll", "IB_QueryJobListing"})), jobOf(Module::InvoiceChecking),
                             jobOf(Module::JobInvoicing)})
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
