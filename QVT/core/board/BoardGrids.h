// The board's grids, each with its columns, colours and pop-up menu. Most of the menus' commands are served by the
// modules, under the names given here.
#pragma once

#include "lib/forms/Grid.h"

forms::TzorvGrid* makeUnallocatedGrid();
forms::TzorvGrid* makeTodayGrid();
forms::TzorvGrid* makeAllJobsGrid();
forms::TzorvGrid* makeDiaryGrid();
/// For the job-details panel, which opens boardData().IB_QueryJobListing when it is shown.
forms::TzorvGrid* makeJobListingGrid();
