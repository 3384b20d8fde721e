// The standard job texts, and the window in which they are maintained.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"

/// All of them, each with a one-line TITLE, in a transaction of their own.
struct TStdTexts {
    TStdTexts();
    db::Transaction transaction;
    db::DataSet IB_QStdText;
};

class TStdJobText : public TDialog {
public:
    TStdJobText();

private:
    void cancel();
    void FormClose() override;

    TStdTexts texts_;
};
