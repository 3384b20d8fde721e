// Offers the standard job texts as a checklist and inserts the ticked ones at the caret of a memo.
//
//     TStdTextSelector(*IB_MemoProblem).showModal();
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/forms/Fields.h"

class QTreeWidget;

class TStdTextSelector : public TDialog {
public:
    explicit TStdTextSelector(forms::Memo& TargetMemo);

private:
    struct TTextData {
        qint64 ID;
        QString TEXT;
    };
    void OpenData();
    void insertTicked();

    forms::Memo& TargetMemo;
    QTreeWidget* list_;
    std::vector<TTextData> texts_;
};
