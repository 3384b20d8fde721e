// Inside the library: how a field and a grid's cell read what is typed into them.
#pragma once

#include "lib/db/Value.h"

#include <QValidator>
#include <optional>

namespace forms {

/// What every one-line box takes: no line break, NUL or other control character, whether typed, pasted or dropped;
/// with `upper`, the letters in capitals.
class OneLine : public QValidator {
public:
    explicit OneLine(QObject* parent, bool upper = false) : QValidator(parent), upper_(upper) {}

    State validate(QString& text, int&) const override;
    bool upper() const { return upper_; }

private:
    bool upper_;
};

/// The first control character or line break in the text.
std::optional<QChar> controlCharacterIn(const QString& text);
/// A stored text as a one-line box shows it: each line break, tab or other control character a blank, so that what
/// is typed next to them is not refused.
QString shownOnOneLine(const QString& text);

/// The text as a value for a column of that type, shown in that format. Throws db::BadValue for a malformed date.
db::Value typedValue(const QString& text, db::Value::Type type, const QString& format);
/// Throws db::BadValue for a text that is neither empty nor an e-mail address.
void checkMailAddress(const QString& text);
/// Tells the user why the field with that caption cannot take its text.
void showInvalidData(const QString& caption, const QString& objection);

/// Invalid for a malformed text.
QDateTime readMoment(const QString& text, const QString& format);

} // namespace forms
