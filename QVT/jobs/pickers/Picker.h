// The base of the pickers: a modal list whose chosen row is written into a job row. Each picker has its own query, which
// runs in the transaction of that row.
//
//     if (TJobTypeSelector(job).choose())
//         forms::focus(IB_EditWorkType);
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/forms/Grid.h"

class TPicker : public TDialog {
public:
    /// The results of showModal(), which are the other way round than in most dialogs.
    static constexpr auto NothingChosen = forms::mrOk;
    static constexpr auto Chosen = forms::mrCancel;

    /// Shows the picker; true when a row was chosen and has been written.
    bool choose() { return showModal() == Chosen; }

protected:
    TPicker(const QString& caption, db::DataSet& target, const QString& helpKeyword = {});
    /// A grid in which Enter and a double click run `take` on the current row, if there is one.
    static forms::TzorvGrid* pickingGrid(db::DataSet& list, forms::Handler take);

    db::DataSet& TargetDataset;
};
