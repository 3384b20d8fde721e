// The base of the windows that list jobs and lead on to their details.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Menu.h"

class TJobListWindow : public TDialog {
protected:
    using TDialog::TDialog;

    /// A grid that starts with the job's number and call date. A double click on it opens the job.
    forms::TzorvGrid* newGrid(db::DataSet& jobs, const QString& numberColumn, const QString& numberTitle,
                              const QString& dateTitle);
    /// The grid that the commands act on.
    virtual forms::TzorvGrid& currentGrid() = 0;
    db::DataSet& currentList() { return *currentGrid().dataSet(); }

    virtual void showJob(qint64 jobId);
    virtual void showContractor(qint64 contractorId);
    /// The pop-up menu: `before`, the two views, `after` and Close.
    void setMenu(forms::MenuItems before, const forms::MenuItems& after);

private:
    void ViewJobDetails1Click();
    void ViewContractorDetails1Click();
    /// The current row; refuses an empty list.
    db::Row currentJob();
};
