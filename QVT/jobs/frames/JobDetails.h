// "Job Details": the full job frame in a modal window.
#pragma once

#include "QVT/core/Dialog.h"

class TfrmeJobNoDetails;

/// Shows that job in its window, with the board's events held back. What was edited has been settled when it returns.
/// For the job 0 it says "Select Job first".
void ViewJobDetails(qint64 jobId);

/// Serves the commands that open the window on the currentJob() of the board and of the comment panel.
void installJobFrames();

class TJobDetails : public TDialog {
public:
    explicit TJobDetails(qint64 jobId);
    void OpenData();

    const qint64 JobID;

private:
    bool FormCloseQuery() override;
    void FormClose() override;
    void closeUnchecked();

    TfrmeJobNoDetails* frmeJobNoDetails1;
    bool validates_ = true;
};
