// The texts that operators pick instead of typing: "Comment Templates" for job comments, faxes and memos, and
// "Contractor/Wildcard Response Templates" for contractors' responses. Each is a modal window on its own transaction.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"

class TCommentTypes : public TDialog {
public:
    TCommentTypes();

    db::Transaction IB_Transaction;
    db::DataSet IB_QCommentTypes;

private:
    void cancel();
    void FormClose() override;
};

class TContResponseTypes : public TDialog {
public:
    TContResponseTypes();

    db::Transaction IB_Transaction;
    db::DataSet IB_QResponseTypes;

private:
    void cancel();
    void FormClose() override;
};

/// Serves the two commands that open them.
void installTemplates();
