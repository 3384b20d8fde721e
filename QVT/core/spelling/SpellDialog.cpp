#include "QVT/core/spelling/SpellDialog.h"

#include "QVT/core/Dialog.h"
#include "QVT/core/spelling/LiveSpelling.h"
#include "QVT/core/spelling/SpellOptions.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

#include <QListWidget>

using namespace forms;

namespace {

class TSpellDialog : public TDialog {
public:
    explicit TSpellDialog(Memo& memo) : TDialog("Spelling"), memo_(memo), rest_(memo.textCursor()) {
        if (!rest_.hasSelection())
            rest_.select(QTextCursor::Document);
        const auto step = [this](const QString& caption, Handler act) {
            return button(caption, [this, act] {
                act();
                if (!findNext())
                    closeWith(mrOk);
            });
        };
        Row{
            Column{Form{edit("Not in Dictionary:").readOnly().noTabStop().colour(Qt::red).as(word_),
                        edit("Change to:").as(changeTo_)},
                   label("Suggestions:"), Item(suggestions_).grow()}
                .grow(),
            Column{
                step("&Ignore", [this] { skipTo(place_.selectionEnd()); }),
                step("I&gnore All", [this] { spellChecker().ignoreAll(mistake_.word); }).as(ignoreAll_),
                step("&Change", [this] { change(); }).isDefault(),
                step("Change A&ll", [this] { changeAll_[mistake_.word] = changeTo_->text(); }).as(changeAllButton_),
                step("&Add", [this] { addToDictionary(mistake_.word); }).as(add_),
                step("Auto-Co&rrect",
                     [this] {
                         addToDictionary(mistake_.word, changeTo_->text());
                         change();
                     })
                    .as(autoCorrect_),
                stretch(),
                step("&Options...", [] { TSpellOptions().showModal(); }),
                button("Cancel", [this] { closeWith(mrCancel); }),
            },
        }
            .attachTo(this);
        connect(suggestions_, &QListWidget::currentTextChanged, this,
                [this](const QString& suggestion) { changeTo_->setText(suggestion); });
        resize(480, 320);
    }

    /// Shows the first mistake in what is left to check; false when there is none.
    bool findNext() {
        while (rest_.hasSelection()) {
            const int start = rest_.selectionStart();
            const auto mistakes = spellChecker().check(memo_.toPlainText(), start, rest_.selectionEnd() - start);
            if (mistakes.isEmpty())
                break;
            mistake_ = mistakes.first();
            place_ = selectionOf(memo_, mistake_);
            if (mistake_.repeated || !changeAll_.contains(mistake_.word))
                return showMistake(), true;
            replaceBy(changeAll_[mistake_.word]);
        }
        return false;
    }

private:
    void showMistake() {
        memo_.setTextCursor(place_);
        word_->setCaption(mistake_.repeated ? "Repeated Word:" : "Not in Dictionary:");
        word_->setText(mistake_.word);
        suggestions_->clear();
        changeTo_->setText(mistake_.repeated ? QString() : mistake_.word);
        if (!mistake_.repeated)
            suggestions_->addItems(spellChecker().suggestions(mistake_.word));
        suggestions_->setCurrentRow(0);
        for (QPushButton* each : {ignoreAll_, changeAllButton_, add_, autoCorrect_})
            each->setEnabled(!mistake_.repeated);
        changeTo_->setFocus();
        changeTo_->selectAll();
    }

    void change() {
        const QString correction = changeTo_->text();
        if (!mistake_.repeated && !correction.isEmpty() && correction != mistake_.word)
            spellChecker().learn(mistake_.word, correction);
        replaceBy(correction);
    }

    void replaceBy(const QString& correction) {
        correction.isEmpty() ? removeRepeatedWord(place_) : place_.insertText(correction);
        skipTo(place_.selectionEnd());
    }

    void skipTo(int position) {
        const int end = std::max(position, rest_.selectionEnd());
        rest_.setPosition(position);
        rest_.setPosition(end, QTextCursor::KeepAnchor);
    }

    Memo& memo_;
    // Cursors, so that they follow the changes.
    QTextCursor rest_, place_;
    platform::Misspelling mistake_;
    QHash<QString, QString> changeAll_;

    Edit *word_, *changeTo_;
    QListWidget* suggestions_ = new QListWidget;
    QPushButton *ignoreAll_, *changeAllButton_, *add_, *autoCorrect_;
};

} // namespace

void checkSpelling(Memo& memo) {
    if (!spellChecker().available())
        return warn("Spelling", {"The Australian dictionary is not installed."});
    const QTextCursor before = memo.textCursor();
    if (db::DataSet* dataSet = memo.dataSet(); dataSet && !memo.column().isEmpty())
        dataSet->edit();
    memo.setTextCursor(before);

    TSpellDialog dialog(memo);
    const bool finished = !dialog.findNext() || dialog.showModal() == mrOk;
    memo.setTextCursor(before);
    if (finished)
        inform("Spelling", {"The spelling check is complete."});
}

void addToDictionary(const QString& word, const QString& replacement) {
    if (!spellChecker().userDictionary().set(word, replacement))
        refuse({"Spelling", Kind::Error, {'"' + word + "\" could not be added to your dictionary."}});
}
