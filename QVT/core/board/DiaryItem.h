// The diary: reminders against a job for a given day. Each command ends by re-reading the board's diary list.
#pragma once

#include "lib/db/Row.h"

void NewDiaryItem(qint64 jobId);
/// `item` is a row of the diary list.
void EditDiaryItem(db::Row item);
void ClearDiaryItem(qint64 itemId);
