// Giving a job to a contractor: Allocate Job (F8), its save (F9) and Cancel Job Allocation (Shift+F8).
#pragma once

#include "lib/db/Row.h"

void installAllocation();

void acnAllocateJobExecute();
/// Allocates the open job to the contractor that the list is on, and sends the purchase order.
void SaveAllocation();
void CancelJobAllocation1Click();

/// Commits what the open allocation has recorded, and shows the board.
void endAllocation();
/// Tells the user, refreshes the board and aborts, when this freshly read job has a contractor or is gone.
void requireUnallocated(const db::Row& job);
