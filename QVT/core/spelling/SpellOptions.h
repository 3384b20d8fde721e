// "Spelling Options": what the checker overlooks, and the user's own words and auto-corrections.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/forms/Fields.h"

class QTreeWidget;

class TSpellOptions : public TDialog {
public:
    TSpellOptions();

private:
    void FormClose() override;
    void listWords();
    void addWord();
    void removeWord();

    std::vector<forms::Check*> checks_;
    forms::Edit *word_, *replacement_;
    QTreeWidget* words_;
};
