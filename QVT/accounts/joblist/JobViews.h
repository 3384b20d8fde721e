// Which of the allocated jobs the accounts and audit lists show. One for the session: Main->part<TJobViews>().
#pragma once

#include "lib/db/DataSet.h"

enum class JobView { All, Open, NotBatchable, Finalised, Paid, External, Invoiced, CreditNotes, MissingSwms };

struct TJobViews {
    /// Choosing the view that is on switches it off.
    void toggle(JobView chosen);
    /// Switches the open, finalised and paid views off.
    void showAllStages();
    /// For a select from QVTJOBSTATUS.
    void addConditions(db::Conditions& conditions) const;

    JobView view = JobView::Open;
    bool showClosedJobs = false; ///< those closed for reactive maintenance
};

/// Narrows the list by what was typed, in the way of the column that it is sorted by. An empty text adds nothing.
void addJobSearch(db::Conditions& conditions, const QString& column, bool descending, const QString& text);
