// Save Edits, its timer, and the commands that end or cancel the work of every transaction.
#include "QVT/core/BoardPanel.h"
#include "QVT/core/Conflicts.h"
#include "QVT/core/ErrorReports.h"
#include "QVT/core/Main.h"
#include "lib/forms/Message.h"

void TMain::BtnSaveAsClick() {
    if (SavingEdits)
        return;
    try {
        const QScopedValueRollback saving(SavingEdits, true);
        const AutoSaveSuspended suspended;
        const forms::BusyCursor busy;
        setStatus(0, "Saving all edits...");
        const auto clearStatus = qScopeGuard([this] { setStatus(0, {}); });
        saveEdits();
    } catch (const db::Error& error) {
        // Only the server's refusals have a number; the others are worded for the user already.
        // A lost server is told in words, and once: a bare number first would say nothing and then say it twice.
        if (error.code() == 0 || !dmLocalStore->IB_Connection1.isConnected())
            throw;
        forms::showMessage(QString::number(error.code()));
        ShowSaveConflict(error);
    }
}

void TMain::saveEdits() {
    TdmLocalStore& store = *dmLocalStore;
    if (isShowing(Panel::Board))
        closeTransactions(true);
    if (!store.roleIs(Role::Accounts)) {
        store.IB_TransactionJobDetails.commit();
        store.IB_TransactionComments.commit();
        store.IB_TransactionJobStatus.commit();
        store.IB_TransactionJobsNew.commit();
        if (store.SessionConnected)
            board().openClosedQueries();
    }
    store.IB_TransactionAdmin.commit();
    // A window that holds its commit back for the user to finish something keeps the others from none of theirs.
    std::exception_ptr held;
    for (int id = 0; id <= int(Module::JobAudits); ++id)
        if (TModuleWindow* window = moduleWindow(Module(id))) {
            try {
                window->save();
            } catch (const db::CommitHeld&) {
                held = std::current_exception();
            }
        }
    afterSaveEdits();
    if (held)
        std::rethrow_exception(held);
}

void TMain::CloseAllTransactions1Click() {
    closeTransactions(false);
}

void TMain::closeTransactions(bool keepBoardOpen) {
    TdmLocalStore& store = *dmLocalStore;
    const QScopedValueRollback reportAll(store.ReportAllErrors, true);
    std::exception_ptr held;
    for (const auto& transaction : store.IB_Connection1.transactions()) {
        // Save Edits re-reads the board in place: closing it would move the operator to another job.
        const bool isBoard =
            transaction == &store.IB_TransactionJobStatus || transaction == &store.IB_TransactionJobsNew;
        if (!transaction || (keepBoardOpen && isBoard))
            continue;
        // A call-out that is still being entered would become a job without having been validated.
        if (transaction == &store.IB_TransNewCallout && transaction->hasPendingWork())
            continue;
        try {
            // A detail window or list that shows over the board keeps its rows too.
            keepBoardOpen&& ModalDetailShowing ? transaction->commit() : transaction->commitAndClose();
            continue;
        } catch (const db::CommitHeld&) {
            // Its owner keeps it for the user to finish, and the command ends once the others are closed.
            held = std::current_exception();
            continue;
        } catch (const std::exception& error) {
            reportException(error);
        } catch (const db::Abort&) {
        }
        if (transaction)
            transaction->rollbackAndClose();
    }
    closeModule(Module::JobInvoicing);
    if (!(keepBoardOpen && ModalDetailShowing))
        modulesClosedTheirData();
    if (held)
        std::rethrow_exception(held);
}

void TMain::acnRollBackExecute() {
    const forms::BusyCursor busy;
    dmLocalStore->cancelAllEdits();
    SavingEdits = false;
    applyAutoSaveSettings();
}

void TMain::TransactionTimerTimer() {
    // Under any modal window a command is half done, and a save would close the data sets that it is using.
    // A connection found lost has been told of; saving on it would only tell it again, every few minutes.
    if (settings.UseAutoSave && !ModalDetailShowing && !QApplication::activeModalWidget() &&
        dmLocalStore->IB_Connection1.isConnected()) {
        const QScopedValueRollback unasked(AutoSaving, true);
        BtnSaveAsClick();
    }
}

void TMain::applyAutoSaveSettings() {
    // No interval at all would save without pause.
    TransactionTimer.setInterval(std::clamp(settings.MinutesToSaver, 1, 24 * 60) * 60000);
    if (settings.UseAutoSave && autoSaveSuspensions_ == 0)
        TransactionTimer.start();
    else
        TransactionTimer.stop();
}

void TMain::suspendAutoSave() {
    ++autoSaveSuspensions_;
    applyAutoSaveSettings();
}

void TMain::resumeAutoSave() {
    --autoSaveSuspensions_;
    applyAutoSaveSettings();
}
