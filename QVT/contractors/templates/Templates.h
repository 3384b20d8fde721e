// The texts that operators pick instead of typing: "Comment Templates" for job comments, faxes and memos, and
// "Contractor/Wildcard Response Templates" for contractors' responses. Each is a modal window on its own transaction.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Menu.h"

/// What the two share: a transaction of their own, committed on closing and rolled back by Cancel.
class TTemplateWindow : public TDialog {
public:
    db::Transaction IB_Transaction;

protected:
    TTemplateWindow(const QString& caption, const QString& helpKeyword, const QString& transaction);
    void cancel();

    /// Adds a template and puts the cursor in its `column`.
    static forms::MenuItem insertItem(const QString& caption, db::DataSet& templates, forms::TzorvGrid* grid,
                                      const QString& column);
    /// Deletes the template after asking.
    static forms::MenuItem deleteItem(const QString& caption, db::DataSet& templates);
    /// Flips the template's Y/N column.
    static std::function<void()> toggle(db::DataSet& templates, const QString& column);

private:
    void FormClose() override;
};

class TCommentTypes : public TTemplateWindow {
public:
    TCommentTypes();

    db::DataSet IB_QCommentTypes;
};

class TContResponseTypes : public TTemplateWindow {
public:
    TContResponseTypes();

    db::DataSet IB_QResponseTypes;
};

/// Serves the two commands that open them.
void installTemplates();
