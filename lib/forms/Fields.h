// Widgets that show and edit one column of a data set's current row. One without a column is an ordinary widget.
//
// The first key typed starts the edit (and takes the row's lock); if that is refused the field keeps its value.
// A text is handed to the data set as it is typed, a number or date when the field is left, on Enter and before a
// post. What the column cannot take is refused in a message and stays in the field; Escape abandons it.
#pragma once

#include "lib/db/DataSet.h"
#include "lib/forms/Guard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace forms {

/// Beside a read-only edit or memo, when something is typed into it.
inline const QString ReadOnlyFieldTip = QStringLiteral("The field is only read: what is typed here goes nowhere.");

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
    /// Read-only whatever its data set allows.
    void setReadOnly(bool readOnly);
    /// The user cannot change it now, for any of the reasons above.
    bool isLocked() const { return locked_; }
    /// Runs when the user has changed the value and the data set has it.
    void onChange(Handler handler);
    /// Shows the current row again and asks the rules anew, when something that they depend on has changed.
    void refresh();

protected:
    explicit Field(QWidget* widget);

    virtual void display(const db::Value& value) = 0;
    virtual void applyLock(bool /*locked*/) {}
    /// Hands over what the data set does not have yet.
    virtual void collect() {}
    virtual void forgetTyping() {}
    /// It stays an input although it takes no typing.
    virtual bool hasPicker() const { return false; }

    /// Owns the field's connections, so that none fires while the widget is being destroyed.
    const QObject* lifetime() const { return watcher_.get(); }
    /// It has a column of an open data set.
    bool isLive() const;
    /// Its column, for a live field.
    const db::Column& description() const;
    db::Value stored() const;
    const QString& format() const { return format_; }
    QString formatted(const db::Value& value) const;
    /// A value from the program: stored if the field is live, else just shown.
    void assign(const db::Value& value);
    /// A whole value from the user; false when it was refused.
    bool choose(const db::Value& value);
    void updateLock();
    void updateColours();

    db::Signal<> userChanged;

private:
    class Watcher;

    QWidget* const widget_;
    const std::unique_ptr<QObject> watcher_;
    QPointer<db::DataSet> dataSet_;
    QString column_;
    QString format_;
    std::function<bool()> readOnlyWhen_;
    std::function<QColor(const db::Row&)> colourRule_;
    QColor colour_;
    QColor background_;
    bool bound_ = false;
    bool readOnly_ = false;
    bool rowLocked_ = false;
    bool locked_ = false;
};

/// What edits and memos have in common: typed text on its way to the data set.
class TypedField : public Field {
protected:
    explicit TypedField(QWidget* widget);

    virtual QString typedText() const = 0;
    virtual void showText(const QString& text) = 0;
    /// Throws db::BadValue for a malformed text.
    virtual db::Value parsed(const QString& text) const { return text; }

    void display(const db::Value& value) override;
    void collect() override;
    void forgetTyping() override;
    /// To call when the user has changed the text.
    void textTyped();

private:
    bool takeKey(const QKeyEvent& event);
    /// What is wrong with the typed text; empty when nothing is.
    QString objection() const;
    void store();
    void abandon();
    [[noreturn]] void refuseText(const QString& objection);

    QWidget* const widget_;
    /// The column's value when the field last saw it.
    db::Value seen_;
    /// Its value when the typing began; nothing while the field shows the stored value.
    std::optional<db::Value> beforeTyping_;
    bool pending_ = false; ///< the data set does not have the typed text yet
    bool writing_ = false;
    bool refusing_ = false;
};

/// One line. On a date or time column it reads what parseTypedDate accepts, followed by a time.
class Edit : public QLineEdit, public TypedField {
public:
    explicit Edit(QWidget* parent = nullptr);
    void setUpperCase(bool upper);
    bool isUpper() const;
    /// Takes nothing but an e-mail address, or nothing at all.
    void setMailAddress();
    /// Keypad plus and minus move the date by a day (an empty one becomes today), Backspace clears it, and a button
    /// or Alt+Down opens a calendar.
    void enableDateKeys();
    /// The value of an unbound date field; invalid when it is empty or malformed.
    QDate date() const;
    void setDate(QDate date);
    QDateTime dateTime() const;
    void setDateTime(const QDateTime& moment);
    /// In a bound edit this, like setDate(), sets the column.
    void setText(const QString& text);
    /// F2, a double click and a small button run `pick`.
    void setPicker(Handler pick);
    /// The width that shows so many characters beside its buttons; 0 stands for a date in its format.
    int widthFor(int chars) const;
    using Field::setReadOnly;

protected:
    QString typedText() const override { return text(); }
    void showText(const QString& text) override;
    db::Value parsed(const QString& text) const override;
    void applyLock(bool locked) override;
    bool hasPicker() const override { return hasPicker_; }
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool takeDateKey(const QKeyEvent& event);
    void enterDate(QDate date);
    void openCalendar();

    QAction* calendarButton_ = nullptr;
    bool hasPicker_ = false;
    bool mailAddress_ = false;
};

/// Several lines; Tab leaves it. Line breaks are stored as CR LF.
class Memo : public QPlainTextEdit, public TypedField {
public:
    explicit Memo(QWidget* parent = nullptr);
    /// With CR LF line breaks.
    QString text() const;
    void setText(const QString& text);
    /// Hands the memo to the spell checker that setSpellChecker installed.
    void enableSpellCheck();
    /// The user changed the text; the program setting it does not count.
    db::Signal<> edited;
    using Field::setReadOnly;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightFor(int lines) const;

protected:
    QString typedText() const override { return text(); }
    void showText(const QString& text) override;
    void applyLock(bool locked) override;

private:
    QString known_; ///< tells a change of the text from one of its looks
    bool showing_ = false;
};

/// Shown only: plain text, shortened with an ellipsis when it does not fit.
class Text : public QLabel, public Field {
public:
    explicit Text(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void display(const db::Value& value) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

/// 'Y' or 'N'; NULL shows as 'N'.
class Check : public QCheckBox, public Field {
public:
    explicit Check(const QString& caption, QWidget* parent = nullptr);

protected:
    void display(const db::Value& value) override;
    void nextCheckState() override;
    void applyLock(bool locked) override;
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

protected:
    void display(const db::Value& value) override;
    void focusInEvent(QFocusEvent* event) override;
    void applyLock(bool locked) override;

private:
    void showIndex(int index);
    void toggled(int index);

    std::vector<db::Value> values_;
    QButtonGroup* buttons_;
    int index_ = -1;
    bool choosing_ = false;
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

    void showPopup() override;

protected:
    void display(const db::Value& value) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void applyLock(bool locked) override;

private:
    void setEntries(const std::vector<Option>& entries);

    std::vector<db::Value> values_;
    std::unique_ptr<QObject> listLink_;
    /// The value to show, also while the list lacks it.
    db::Value wanted_;
    /// The value before a move that the data set has not been told of.
    std::optional<db::Value> before_;
    bool setByProgram_ = false;
    bool showing_ = false;
};

/// The background of the field that has the focus.
void setEditingColour(const QColor& colour);
/// Called for every memo that asks for spell checking.
void setSpellChecker(std::function<void(Memo&)> attach);

} // namespace forms
