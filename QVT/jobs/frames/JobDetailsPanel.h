// The job-details work panel: the job listing at the left, and its current job in the full frame.
#pragma once

#include "QVT/core/WorkPanel.h"
#include "lib/forms/Grid.h"

class TfrmeJobNoDetails;

class TJobDetailsPanel : public TWorkPanel {
public:
    /// Takes over the listing's grid, whose data set must outlive the panel.
    explicit TJobDetailsPanel(forms::TzorvGrid* listing);

    void FormShow(Panel) override;
    void leave() override { CancelJobDetailsEdit(); }
    qint64 currentJob() const override { return IB_QueryJobListing.id(); }

private:
    void CancelJobDetailsEdit();

    forms::TzorvGrid* zorvGrid10;
    db::DataSet& IB_QueryJobListing;
    TfrmeJobNoDetails* frmeJobNoDetails1;
};
