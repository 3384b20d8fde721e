#include "QVT/core/spelling/LiveSpelling.h"

#include "QVT/core/LocalStore.h"
#include "QVT/core/Settings.h"
#include "QVT/core/spelling/SpellDialog.h"
#include "lib/forms/Menu.h"

#include <QMouseEvent>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>

using namespace forms;

namespace {

constexpr int mostSuggestions = 6;

bool isLive(const Memo& memo) {
    return settings.UseLiveSpellCheck && !memo.isLocked();
}

class Underliner : public QSyntaxHighlighter {
public:
    explicit Underliner(Memo& memo) : QSyntaxHighlighter(&memo), memo_(memo) {
        onEnter(&memo, [this] { setDocument(isLive(memo_) ? memo_.document() : nullptr); });
        onExit(&memo, [this] { setDocument(nullptr); });
        memo.viewport()->installEventFilter(this);
    }

protected:
    void highlightBlock(const QString& text) override {
        QTextCharFormat wavy;
        wavy.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        wavy.setUnderlineColor(Qt::red);
        for (const auto& mistake : spellChecker().check(text))
            setFormat(mistake.start, mistake.word.size(), wavy);
    }

    /// The right button takes the caret to its word, unless there is a selection to act on.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto& press = *static_cast<QMouseEvent*>(event);
            if (press.button() == Qt::RightButton && !memo_.textCursor().hasSelection())
                memo_.setTextCursor(memo_.cursorForPosition(press.pos()));
        }
        return false;
    }

private:
    Memo& memo_;
};

void underlineAgain(const Memo& memo) {
    if (auto* underliner = memo.findChild<QSyntaxHighlighter*>())
        underliner->rehighlight();
}

/// Runs before a key is typed: if that ends a word which is a known slip, the word is replaced.
void autoCorrect(Memo& memo, const QKeyEvent& key) {
    static const QRegularExpression lastWord(R"((?:^|[\s("])(\p{L}[\p{L}']*)$)");
    QTextCursor caret = memo.textCursor();
    if (!isLive(memo) || caret.hasSelection() || key.text().size() != 1 || !QString(" \r.,;:!?)").contains(key.text()))
        return;
    const QString line = caret.block().text();
    const int column = caret.positionInBlock();
    if (column < line.size() && line[column].isLetterOrNumber())
        return;
    const QString word = lastWord.match(line.left(column)).captured(1);
    const QString correction = word.isEmpty() ? QString() : spellChecker().autoCorrection(word);
    if (correction.isEmpty())
        return;
    caret.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, word.size());
    caret.insertText(correction);
}

MenuItems correctionsAtCaret(Memo& memo) {
    if (!isLive(memo))
        return {};
    const QTextCursor caret = memo.textCursor();
    const auto mistakes = spellChecker().check(caret.block().text());
    const auto mistake = std::ranges::find_if(mistakes, [column = caret.positionInBlock()](const auto& each) {
        return each.start <= column && column <= each.start + each.word.size();
    });
    if (mistake == mistakes.end())
        return {};
    const QTextCursor place = selectionOf(memo, *mistake, caret.block().position());
    if (mistake->repeated)
        return {{"Delete Repeated Word", [place] { removeRepeatedWord(place); }}, separator()};

    const QString word = mistake->word;
    MenuItems items;
    for (const QString& suggestion : spellChecker().suggestions(word).mid(0, mostSuggestions))
        items.push_back({suggestion, [=] {
                             spellChecker().learn(word, suggestion);
                             QTextCursor(place).insertText(suggestion);
                         }});
    items.insert(items.end(), {separator(),
                               {"Ignore All",
                                [word, &memo] {
                                    spellChecker().ignoreAll(word);
                                    underlineAgain(memo);
                                }},
                               {"Add to Dictionary",
                                [word, &memo] {
                                    addToDictionary(word);
                                    underlineAgain(memo);
                                }},
                               separator()});
    return items;
}

void showEditMenu(Memo& memo, const QPoint& place) {
    QMenu* menu = memo.createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addItems(menu, {separator(), MenuItem("Spell Check", [&memo] { checkSpelling(memo); }).enabled(!memo.isLocked())});
    offerCorrections(menu, memo);
    menu->popup(memo.viewport()->mapToGlobal(place));
}

void attach(Memo& memo) {
    new Underliner(memo);
    onKeyDown(&memo, [&memo](const QKeyEvent& key) {
        autoCorrect(memo, key);
        return false;
    });
    memo.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&memo, &QWidget::customContextMenuRequested, &memo,
                     [&memo](const QPoint& place) { guarded([&] { showEditMenu(memo, place); }); });
}

} // namespace

platform::SpellChecker& spellChecker() {
    return dmLocalStore->group<platform::SpellChecker>();
}

void installSpelling() {
    setSpellChecker(attach);
}

void offerCorrections(QMenu* menu, Memo& memo) {
    auto* corrections = new QMenu(menu); // never shown: it only owns their actions
    on(menu, &QMenu::aboutToShow, menu, [=, &memo] {
        qDeleteAll(corrections->actions());
        addItems(corrections, correctionsAtCaret(memo));
        menu->insertActions(menu->actions().value(0), corrections->actions());
    });
}

QTextCursor selectionOf(const Memo& memo, const platform::Misspelling& mistake, int offset) {
    QTextCursor word(memo.document());
    word.setPosition(offset + mistake.start);
    word.setPosition(offset + mistake.start + mistake.word.size(), QTextCursor::KeepAnchor);
    return word;
}

void removeRepeatedWord(QTextCursor word) {
    int start = word.selectionStart();
    while (start > 0 && word.document()->characterAt(start - 1) == ' ')
        --start;
    word.setPosition(word.selectionEnd());
    word.setPosition(start, QTextCursor::KeepAnchor);
    word.removeSelectedText();
}
