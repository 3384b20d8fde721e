// The list of allocated jobs with its search, views and colours. A member of the window that shows it.
#pragma once

#include "QVT/accounts/joblist/JobViews.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"

/// What a window's list shows: its select over QVTJOBSTATUS (with ID, CALLDATE, CONTRACTOR and NAMESITE), its own
/// views' conditions, its columns, and how its views start when it opens.
struct TJobListShape {
    QString sql;
    std::function<void(db::Conditions&)> addViews;
    std::function<void(forms::TzorvGrid&)> addColumns;
    std::function<void()> resetViews;
    bool locatesLastJob = true; ///< when the settings want it
    int ordering = 3;           ///< by number; -1 is by call date, newest first
};

class TJobList {
public:
    /// The invoicing window's shape, with the views of TJobViews.
    static TJobListShape invoicingShape();

    TJobList(db::Transaction& transaction, TJobListShape shape);

    /// The search edit over the grid, for the host's layout, which takes them over.
    forms::Item layout() const;
    /// A ticked menu item that switches a view.
    forms::MenuItem viewItem(const QString& caption, JobView view);
    /// The same for another shape's views.
    forms::MenuItem viewItem(const QString& caption, std::function<void()> choose, std::function<bool()> isOn);

    /// Opens the open-jobs view, on the job that was last selected if the settings want that.
    void open();
    /// Reads the list again under the current views, and stays on the job.
    void refresh();
    /// Goes to a job of the current view. One that is far down the list is brought up through the search.
    void select(qint64 jobId);
    /// Keeps the job for the next opening.
    void rememberJob() const;

    db::DataSet IB_QJobsAccounts;
    forms::TzorvGrid* const grid;
    forms::Edit* const search;
    /// The list is about to be read anew, which may leave the job without a scroll.
    db::Signal<> beforeRefresh;

private:
    void IB_QJobsAccountsPrepareSQL(db::Conditions& conditions) const;
    void searchFor(const QString& text);

    TJobListShape shape_;
    QString searchColumn_; ///< the sort column when the search was typed
    qint64 lastJob_ = 0;
};
