#include "lib/forms/Fields.h"

#include "lib/forms/Menu.h"

#include <QScopedValueRollback>

namespace forms {
namespace {

std::function<void(Memo&)> spellChecker;

QString withLineFeeds(QString text) {
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

} // namespace

void setSpellChecker(std::function<void(Memo&)> attach) {
    spellChecker = std::move(attach);
}

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent), TypedField(this) {
    setTabChangesFocus(true);
    on(this, &QPlainTextEdit::textChanged, lifetime(), [this] {
        const QString now = toPlainText();
        if (std::exchange(known_, now) != now && !showing_)
            textTyped();
    });
    onChange([this] { edited(); });
}

QString Memo::text() const {
    return toPlainText().replace('\n', "\r\n");
}

void Memo::setText(const QString& text) {
    assign(withLineFeeds(text).replace('\n', "\r\n"));
}

void Memo::showText(const QString& text) {
    if (withLineFeeds(text) == toPlainText())
        return;
    const QScopedValueRollback showing(showing_, true);
    setPlainText(withLineFeeds(text));
}

void Memo::applyLock(bool locked) {
    QPlainTextEdit::setReadOnly(locked);
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void Memo::enableSpellCheck() {
    keepOwnPopup(this); // the corrections are on the right button
    if (spellChecker)
        spellChecker(*this);
}

int Memo::heightFor(int lines) const {
    return lines * fontMetrics().lineSpacing() + 2 * (frameWidth() + qCeil(document()->documentMargin())) + 2;
}

QSize Memo::sizeHint() const {
    return {45 * fontMetrics().horizontalAdvance('0'), heightFor(5)};
}

QSize Memo::minimumSizeHint() const {
    return {12 * fontMetrics().horizontalAdvance('0'), heightFor(2)};
}

} // namespace forms
