// Inside the library: how a field and a grid's cell read what is typed into them.
#pragma once

#include "lib/db/Value.h"

#include <QValidator>

namespace forms {

class UpperCase : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int&) const override {
        for (QChar& letter : text)
            if (letter.toUpper().unicode() <= 0xFF) // the capitals of a few letters cannot be stored
                letter = letter.toUpper();
        return Acceptable;
    }
};

/// The text as a value for a column of that type, shown in that format. Throws db::BadValue for a malformed date.
db::Value typedValue(const QString& text, db::Value::Type type, const QString& format);
/// Tells the user why the field with that caption cannot take its text.
void showInvalidData(const QString& caption, const QString& objection);

/// Invalid for a malformed text.
QDateTime readMoment(const QString& text, const QString& format);

} // namespace forms
