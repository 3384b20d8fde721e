// Builds a window from one nested expression that looks like the window. The tab order is the order of writing.
//
//     Column{
//         Form{
//             Row{edit("Caller:", "CALLERNAME").as(IB_EditCallerName), edit("Ph:", "CALLERPHONE").chars(14)},
//             Row{edit("Trade:", "TRADE").upper().chars(6).picker([this] { pickTrade(); }), text("TRADEDESCRIPTION")},
//         },
//         memo("Problem Description:", "PROBLEM").spellChecked(),
//         Row{stretch(), button("Save", [this] { save(); }).isDefault()},
//     }.bindTo(job).attachTo(this);
#pragma once

#include "lib/forms/Fields.h"
#include "lib/forms/Menu.h"

#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>

namespace forms {

struct Node;

/// Anything that can stand in a layout: a widget with or without a caption, or a container of further items.
class Item {
public:
    Item(QWidget* widget);

    /// Binds the fields within that have a column and no data set yet.
    Item& bindTo(db::DataSet& dataSet);
    /// Its share of the spare room in its row or column. Memos, grids, tabs and splits have 1, unless said.
    Item& grow(int share = 1);
    /// The item as one widget, to hide, colour or give a menu.
    QWidget* widget();
    Item& as(QWidget*& widget);
    Item& background(const QColor& colour);
    /// Makes the item the whole content of `parent`. A negative margin is the usual one.
    void attachTo(QWidget* parent, int margin = -1);

protected:
    Item(QWidget* widget, const QString& caption);
    /// The widget itself, without its caption.
    QWidget* control() const;
    void setChars(int count);
    void setLines(int count);
    void setHint(const QString& hint);
    void setHidden(bool hidden);
    void setBold();
    void setColour(const QColor& colour);
    void setPicker(Handler pick);
    void setOnChange(Handler handler);
    void setNoTabStop();

private:
    friend Node& nodeOf(const Item& item);

    std::shared_ptr<Node> node_; ///< shared by the copies of an item
};
using Items = std::vector<Item>;

/// A widget on its way into a layout; each modifier returns it for the next. A modifier compiles only for the widgets
/// that it suits.
template <class W>
class Control : public Item {
public:
    Control(W* widget, const QString& caption = {}) : Item(widget, caption) {}

    /// Keeps the widget in `member`.
    Control& as(W*& member) { return member = get(), *this; }
    /// The name by which the program and its tests find the widget.
    Control& named(const QString& name) { return get()->setObjectName(name), *this; }
    Control& bindTo(db::DataSet& dataSet) { return Item::bindTo(dataSet), *this; }
    Control& grow(int share = 1) { return Item::grow(share), *this; }
    /// Room for so many characters, and no more. Without it an edit or a text takes the spare room of its row.
    Control& chars(int count) { return setChars(count), *this; }
    /// Room for so many lines of a memo, and no more.
    Control& lines(int count) { return setLines(count), *this; }
    Control& hint(const QString& hint) { return setHint(hint), *this; }
    Control& hidden(bool hidden = true) { return setHidden(hidden), *this; }
    Control& enabled(bool enabled) { return get()->setEnabled(enabled), *this; }
    Control& noTabStop() { return setNoTabStop(), *this; }
    Control& bold() { return setBold(), *this; }
    Control& colour(const QColor& colour) { return setColour(colour), *this; }
    Control& colour(std::function<QColor(const db::Row&)> rule) { return get()->setColourRule(std::move(rule)), *this; }
    Control& background(const QColor& colour) { return Item::background(colour), *this; }
    Control& alignRight() { return get()->setAlignment(Qt::AlignRight | Qt::AlignVCenter), *this; }
    Control& format(const QString& mask) { return get()->setFormat(mask), *this; }
    Control& readOnly(bool readOnly = true) { return get()->setReadOnly(readOnly), *this; }
    Control& readOnlyWhen(std::function<bool()> test) { return get()->setReadOnlyWhen(std::move(test)), *this; }
    Control& upper() { return get()->setUpperCase(true), *this; }
    /// Refuses, as it is stored, a text that is not an e-mail address.
    Control& mailAddress() { return get()->setMailAddress(), *this; }
    Control& password() { return get()->setEchoMode(QLineEdit::Password), *this; }
    Control& spellChecked() { return get()->enableSpellCheck(), *this; }
    /// F2 and a double click run it, also in a read-only field; the field shows a small button for the mouse.
    Control& picker(Handler pick) { return setPicker(std::move(pick)), *this; }
    Control& onKey(const QString& key, Handler handler) { return forms::onKey(get(), key, std::move(handler)), *this; }
    Control& onEnter(Handler handler) { return forms::onEnter(get(), std::move(handler)), *this; }
    Control& onExit(Handler handler) { return forms::onExit(get(), std::move(handler)), *this; }
    /// The user changed the value.
    Control& onChange(Handler handler) { return setOnChange(std::move(handler)), *this; }
    Control& icon(const QIcon& icon) { return get()->setIcon(icon), *this; }
    /// Enter presses it, unless the user has tabbed to another button.
    Control& isDefault() { return get()->setDefault(true), *this; }

    W* get() const { return static_cast<W*>(control()); }
};

// An empty caption gives no label; an empty column gives an unbound widget.
Control<Edit> edit(const QString& caption, const QString& column = {});
/// An edit with the date keys and a calendar, shown as "dd.MM.yyyy" unless given a format.
Control<Edit> dateEdit(const QString& caption, const QString& column = {});
/// Its caption stands above it.
Control<Memo> memo(const QString& caption, const QString& column = {});
Control<Text> text(const QString& caption, const QString& column);
Control<Text> text(const QString& column);
Control<Check> check(const QString& caption, const QString& column = {});
Control<RadioGroup> radios(const QString& caption, const QString& column, const std::vector<Option>& options,
                           int columns = 0);
Control<Lookup> lookup(const QString& caption, const QString& column, const std::vector<Option>& options);
Control<Lookup> lookup(const QString& caption, const QString& column, db::DataSet& list, const QString& keyColumn,
                       const QString& shownColumn);
/// A fixed plain text.
Control<QLabel> label(const QString& text);
/// A fixed plain text that wraps.
Control<QLabel> paragraph(const QString& text);
Control<QPushButton> button(const QString& caption, Handler click);
/// A whole number from `minimum` to `maximum`, stepped by the arrows and typed.
Control<QSpinBox> spinBox(const QString& caption, int minimum, int maximum, int value);
/// Any other widget, with a label before it.
template <class W>
Control<W> labelled(const QString& caption, W* widget) {
    return {widget, caption};
}
/// Spare room.
Item stretch();

struct Row : Item {
    Row(std::initializer_list<Item> items);
    explicit Row(const Items& items);
};
struct Column : Item {
    Column(std::initializer_list<Item> items);
    explicit Column(const Items& items);
};
/// Lines whose first captions, and first fields, stand under each other. A line is a Row or a single item.
struct Form : Item {
    Form(std::initializer_list<Item> lines);
    explicit Form(const Items& lines);
};
/// Items side by side while the room allows it, and one under the other when it does not; a narrow window shows
/// them whole instead of squeezing them.
struct Flow : Item {
    Flow(std::initializer_list<Item> items);
};
/// A framed box with a title.
struct Group : Item {
    Group(const QString& title, Item content);
};
/// A coloured bar with a bold heading, and further items at its right.
struct Heading : Item {
    Heading(const QString& title, const QColor& colour, const Items& atRight = {});
    Heading& as(QLabel*& title);
    Heading& hint(const QString& hint);

private:
    Heading(QLabel* title, const QColor& colour, const Items& atRight);

    QLabel* title_;
};
struct Page {
    QString caption;
    Item content;
};
struct Tabs : Item {
    Tabs(std::initializer_list<Page> pages);
    explicit Tabs(const std::vector<Page>& pages);
    Tabs& as(QTabWidget*& tabs);
    /// Pages that are one pane among others in their window: Ctrl+Tab leaves them to what holds the window.
    Tabs& pane();
};
/// Items with a movable bar between them; their grow() shares give the first sizes.
struct Split : Item {
    Split(Qt::Orientation orientation, const Items& items);
    Split& as(QSplitter*& splitter);
};

/// Binds every field within `parent` that is bound to `from` to `to` instead.
void rebind(QWidget* parent, db::DataSet* from, db::DataSet* to);

} // namespace forms
