// The commands that change a job straight from the board, and those that lead to the board.
#pragma once

#include "lib/db/Row.h"

void serveBoardCommands();

/// Its work is done or invoiced, so its contractor can no longer be taken off it. `job` has JOBSTATUS and COMDATE.
bool isBeyondRecall(const db::Row& job);
