#include "QVT/jobs/frames/JobDetailsPanel.h"

#include "QVT/core/Main.h"
#include "QVT/core/board/BoardData.h"
#include "QVT/jobs/frames/JobFrame.h"

using namespace forms;

TJobDetailsPanel::TJobDetailsPanel(TzorvGrid* listing)
    : zorvGrid10(listing), IB_QueryJobListing(*listing->dataSet()), frmeJobNoDetails1(new TfrmeJobNoDetails) {
    Column list{Heading("Job Details", QColor(255, 234, 234)).hint(AllJobsHint), listing};
    Split(Qt::Horizontal, {list.grow(1), Item(frmeJobNoDetails1).grow(2)}).attachTo(this, 4);
    frmeJobNoDetails1->comments().hints(
        {{"RCDCREATE", "Comment Date"}, {"CONTRACTOR", "Contractor currently assigned"}});

    // Saves the job that is being left, and ends the snapshot so that the next one is read as it is now.
    const auto refresh = [this] { frmeJobNoDetails1->Refresh1Click(); };
    IB_QueryJobListing.beforeScroll.connect(this, refresh);
    Main->afterSaveEdits.connect(this, refresh);
    Main->onClose.connect(this, [this] { frmeJobNoDetails1->finish(); });
}

void TJobDetailsPanel::FormShow(Panel) {
    IB_QueryJobListing.open();
    frmeJobNoDetails1->open(IB_QueryJobListing);
    zorvGrid10->setFocus();
}

void TJobDetailsPanel::CancelJobDetailsEdit() {
    frmeJobNoDetails1->finish();
    Main->ShowWorkPanel(Panel::Board);
}
