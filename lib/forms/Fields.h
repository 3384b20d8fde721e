// Widgets that show and edit one column of a data set's current row. One without a column is an ordinary widget.
//
// The first key typed starts the edit (and takes the row's lock); if that is refused the field keeps its value.
// A text is handed to the data set as it is typed, a number or date when the field is left, on Enter and before a
// post. What the column cannot take is refused in a message and stays in the field; Escape abandons it.
#pragma once

#include "lib/db/DataSet.h"
#include "lib/forms/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace forms {

/// What all fields have in common.
class Field {
public:
    virtual ~Field();

    /// Null unbinds it.
    void bindTo(db::DataSet* dataSet);
    db::DataSet* dataSet() const;
    void setColumn(const QString& column);
    QString column() const;
    /// See db::Value::format.
    void setFormat(const QString& mask);
    /// Read-only while the test holds; asked whenever the row changes. A field is also read-only while its data set is.
    void setReadOnlyWhen(std::function<bool()> test);
    /// The text's colour for the current row; an invalid colour is the usual one.
    void setColourRule(std::function<QColor(const db::Row&)> rule);
    /// The background while the field does not have the focus.
    void setBackground(const QColor& colour);
    /// The label that the layout put beside the field, if any. It hides and shows with the field.
    QLabel* captionLabel() const;
    void setCaption(const QString& caption);
    QString caption() const;
};

/// One line. On a date or time column it reads what parseTypedDate accepts, followed by a time.
class Edit : public QLineEdit, public Field {
public:
    explicit Edit(QWidget* parent = nullptr);
    void setUpperCase(bool upper);
    /// Keypad plus and minus move the date by a day (an empty one becomes today), Backspace clears it, and a button
    /// or Alt+Down opens a calendar.
    void enableDateKeys();
    /// The value of an unbound date field; invalid when it is empty or malformed.
    QDate date() const;
    void setDate(QDate date);
};

/// Several lines; Tab leaves it. Line breaks are stored as CR LF.
class Memo : public QPlainTextEdit, public Field {
public:
    explicit Memo(QWidget* parent = nullptr);
    /// With CR LF line breaks.
    QString text() const;
    void setText(const QString& text);
    /// Hands the memo to the spell checker that setSpellChecker installed.
    void enableSpellCheck();
    /// The user changed the text; the program setting it does not count.
    db::Signal<> edited;
};

/// Shown only: plain text, shortened with an ellipsis when it does not fit.
class Text : public QLabel, public Field {
public:
    explicit Text(QWidget* parent = nullptr);
};

/// 'Y' or 'N'; NULL shows as 'N'.
class Check : public QCheckBox, public Field {
public:
    explicit Check(const QString& caption, QWidget* parent = nullptr);
};

struct Option {
    QString caption;
    db::Value value = {}; ///< its index when not given
};

class RadioGroup : public QWidget, public Field {
public:
    /// `columns` 0 puts all in one row.
    explicit RadioGroup(const std::vector<Option>& options, int columns = 0, QWidget* parent = nullptr);
    /// -1 when none is chosen.
    int index() const;
    void setIndex(int index);
    QAbstractButton* button(int index) const;
    /// The user chose another option.
    db::Signal<> changed;
};

/// A drop-down list of fixed options, or of the rows of another data set.
class Lookup : public QComboBox, public Field {
public:
    explicit Lookup(QWidget* parent = nullptr);
    void setOptions(const std::vector<Option>& options);
    /// Lists `shownColumn` of the rows of `list` whenever that is open, and stores `keyColumn`.
    void setList(db::DataSet& list, const QString& keyColumn, const QString& shownColumn);
    db::Value value() const;
    void setValue(const db::Value& value);
    /// The user chose another entry.
    db::Signal<> changed;
};

/// The background of the field that has the focus.
void setEditingColour(const QColor& colour);
/// Called for every memo that asks for spell checking.
void setSpellChecker(std::function<void(Memo&)> attach);

} // namespace forms
