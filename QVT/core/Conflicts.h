// The answers to a save, an allocation or a recall that ran into someone else's work.
#pragma once

#include <exception>

/// Offers to undo the work after a lock conflict, and undoes it after an update conflict. Other errors: nothing.
void ShowSaveConflict(const std::exception& error);
// These two answer any error. The caller rolls back.
void ShowAllocationConflict(const std::exception& error);
void ShowReAllocationConflict(const std::exception& error);
/// For a lock conflict only: "Record Busy", and the allocation is rolled back.
void ShowRecordBusy(const std::exception& error);
/// Answers whatever is thrown while an allocation takes its lock: ShowRecordBusy, else "Unknown Error".
void AllocationExceptionHandler(const std::exception& error);
