#include "QVT/core/Conflicts.h"

#include "QVT/core/AppException.h"
#include "QVT/core/BoardPanel.h"
#include "QVT/core/Main.h"
#include "lib/db/Error.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

bool hasCode(const std::exception& error, long code) {
    return db::codeOf(error) == code;
}

void showAllocationFailure(const std::exception& error, const QString& caption, const QString& failed) {
    if (hasCode(error, db::code::LockConflict))
        warn("Allocation Conflict", {"Someone else is editing the details of this contractor.", failed});
    else
        warn(caption, {"Please report this error...", messageOf(error)});
}

} // namespace

void ShowSaveConflict(const std::exception& error) {
    if (hasCode(error, db::code::LockConflict)) {
        if (confirm("Save Conflict",
                    {"Someone else is working on this record.",
                     "They must cancel/rollback their work before you can proceed.",
                     "You can wait and try to save your work again shortly, but",
                     "this acion will only succeed if the other user cancels their edits.",
                     "Click Cancel now to undo your changes, or OK to wait."},
                    Kind::Warning))
            return;
    } else if (hasCode(error, db::code::UpdateConflict)) {
        showError("Save Conflict",
                  {"Someone else has already saved their work on this record",
                   "and it no longer looks the way it did when you opened it.",
                   "You have no choice but to cancel/undo your changes",
                   "and start again after refreshing your view on the data.", "Click OK now to cancel your work."});
    } else {
        return;
    }
    dmLocalStore->IB_Transaction1.rollback();
    dmLocalStore->IB_TransactionAdmin.rollback();
    Main->board().OpenJobBoard();
}

void ShowAllocationConflict(const std::exception& error) {
    showAllocationFailure(error, "Allocation Conflict", "Allocation has failed - please try again.");
}

void ShowReAllocationConflict(const std::exception& error) {
    showAllocationFailure(error, "Re-Allocation Conflict", "Re-Allocation has failed - please try again.");
}

void ShowRecordBusy(const std::exception& error) {
    if (!hasCode(error, db::code::LockConflict))
        return;
    inform("Record Busy", {"Someone else is working on this Job.", "Please select another Job to allocate."});
    dmLocalStore->IB_TransactionAllocate.rollbackAndClose();
}

void AllocationExceptionHandler(const std::exception& error) {
    if (hasCode(error, db::code::LockConflict))
        return ShowRecordBusy(error);
    if (confirm("Unknown Error",
                {"There has been an unknown exception.", "The exception message is as follows:", messageOf(error),
                 "You may choose to continue here and try to save your work", "Click OK to exit the application now."},
                Kind::Error))
        dmLocalStore->endProgram();
}
