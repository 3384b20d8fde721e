// The base of the pickers: a modal list whose chosen row is written into a job row. Each picker has its own query,
// which runs in the transaction of that row.
//
//     if (TJobTypeSelector(job).choose())
//         forms::focus(IB_EditWorkType);
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/forms/Grid.h"

class QLabel;

class TPicker : public TDialog {
public:
    /// The results of showModal(), which are the other way round than in most dialogs.
    static constexpr auto NothingChosen = forms::mrOk;
    static constexpr auto Chosen = forms::mrCancel;

    /// Shows the picker; true when a row was chosen and has been written.
    bool choose() { return showModal() == Chosen; }

protected:
    TPicker(const QString& caption, db::DataSet& target, const QString& helpKeyword = {});

    db::DataSet& TargetDataset;
};

/// Enter and a double click run `take` on the grid's current row, if there is one.
void takeOnEnter(forms::TzorvGrid* grid, const forms::Handler& take);

/// A picker's grid under a heading. Typing searches it: the text shows in blue while it finds a row, else in red.
/// Unlike the grid's own search it leaves Escape to the picker.
class TPickList : public QWidget {
public:
    /// The typed text is looked for at the start of each of the columns in turn.
    TPickList(db::DataSet& list, QStringList searchColumns);
    void setHeading(const QString& heading);
    /// Shows the other list's search text until a new one is typed.
    void showSearchOf(const TPickList& other);
    /// The next letter starts a new search.
    void endSearch() { typing_ = false; }

    forms::TzorvGrid* const grid;

private:
    bool takeKey(const QKeyEvent& event);
    void search(const QString& text);

    const QStringList searchColumns_;
    QLabel* heading_ = nullptr;
    QLabel* searchText_ = nullptr;
    bool typing_ = false;
};
