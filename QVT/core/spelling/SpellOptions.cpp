#include "QVT/core/spelling/SpellOptions.h"

#include "QVT/core/spelling/LiveSpelling.h"
#include "QVT/core/spelling/SpellDialog.h"
#include "lib/forms/Layout.h"

#include <QTreeWidget>

using namespace forms;
using platform::SpellOptions;

namespace {

const std::pair<const char*, bool SpellOptions::*> choices[] = {
    {"Ignore words in upper case", &SpellOptions::ignoreUpperCase},
    {"Ignore words with numbers", &SpellOptions::ignoreWordsWithDigits},
    {"Ignore web and e-mail addresses", &SpellOptions::ignoreAddresses},
    {"Report repeated words", &SpellOptions::reportRepeatedWords},
    {"Correct common slips as they are typed", &SpellOptions::autoCorrect},
};

} // namespace

TSpellOptions::TSpellOptions() : TDialog("Spelling Options"), words_(new QTreeWidget) {
    Items boxes;
    for (const auto& [caption, option] : choices) {
        boxes.push_back(check(caption).as(checks_.emplace_back()));
        checks_.back()->setChecked(spellChecker().options().*option);
    }
    words_->setHeaderLabels({"Word", "Replace with"});
    words_->setRootIsDecorated(false);
    words_->setColumnWidth(0, 180);
    Column{
        Group("Options", Column(boxes)),
        Group("My Dictionary", Column{Row{edit("Word:").as(word_), edit("Replace with:").as(replacement_),
                                          button("&Add", [this] { addWord(); })},
                                      Item(words_).grow(), Row{stretch(), button("&Remove", [this] { removeWord(); })}})
            .grow(),
        Row{stretch(), button("OK", [this] { closeWith(mrOk); }).isDefault(),
            button("Cancel", [this] { closeWith(mrCancel); })},
    }
        .attachTo(this);
    listWords();
    resize(520, 480);
}

void TSpellOptions::FormClose() {
    if (modalResult() != mrOk)
        return;
    SpellOptions options;
    for (size_t i = 0; i < checks_.size(); ++i)
        options.*choices[i].second = checks_[i]->isChecked();
    spellChecker().setOptions(options);
}

void TSpellOptions::listWords() {
    words_->clear();
    for (const auto& [word, replacement] : spellChecker().userDictionary().entries().asKeyValueRange())
        new QTreeWidgetItem(words_, {word, replacement});
}

void TSpellOptions::addWord() {
    if (word_->text().trimmed().isEmpty())
        return;
    addToDictionary(word_->text().trimmed(), replacement_->text().trimmed());
    word_->setText({});
    replacement_->setText({});
    listWords();
}

void TSpellOptions::removeWord() {
    if (const QTreeWidgetItem* item = words_->currentItem())
        spellChecker().userDictionary().remove(item->text(0));
    listWords();
}
