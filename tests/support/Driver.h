// A person at the keyboard. Each step sends real input to the window in front and returns when the program waits for
// the next one, also when that is inside a modal window, so a test reads from top to bottom:
//
//     test::Driver user;
//     user.run([&] { window.showModal(); });
//     user.fill("Caller:", "Ann").press("F2");
//     user.expectWindow("Site Selection").grid().select("NAME", "Depot");
//     user.press("Return").click("Save");
//     user.expectDialog("Job Allocation").says("Print the order?").answer("Print");
//
// A step that cannot be done ends the test and says what was on the screen. So does a message that the test did not
// expect, and an exception that reached the application's handler unannounced.
// Captions match without their '&', and without a closing ':' or "...".
#pragma once

#include "lib/forms/Grid.h"

#include <QPointer>
#include <chrono>

namespace test {

class Driver;
class Stage;

/// What a failed step throws, to end the test.
struct StepFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A message or input prompt that is showing.
class Prompt {
public:
    /// Its text contains `part`; a line break counts as a blank.
    Prompt& says(const QString& part);
    QStringList lines() const { return lines_; }
    QStringList buttons() const { return buttons_; }
    /// Replaces the text of an input prompt, or the file name of a file dialog.
    Prompt& enter(const QString& text);
    /// Presses the button with that caption; without one, the default button.
    Driver& answer(const QString& button = {});

private:
    friend class Driver;
    Prompt(Driver& user, QWidget& dialog);

    Driver& user_;
    QPointer<QWidget> dialog_;
    QStringList lines_;
    QStringList buttons_;
};

/// A grid on the screen. Columns go by name or by title; rows count from 0.
class GridView {
public:
    // Each of these gives the grid the focus.
    GridView& focus();
    /// Clicks the first row whose `column` (shown or not) has that value, or shows that text.
    GridView& select(const QString& column, const db::Value& value);
    GridView& selectRow(int row, Qt::KeyboardModifiers modifiers = {});
    /// Clicks that cell of the current row.
    GridView& clickCell(const QString& column);
    /// Clicks the row's tick box.
    GridView& tick(int row);
    /// Types over that cell of the current row and presses Return.
    GridView& fill(const QString& column, const QString& text);
    GridView& clickTitle(const QString& column);
    /// On the current row.
    GridView& doubleClick();
    /// Chooses from the grid's pop-up menu.
    Driver& popup(const QString& path);
    Driver& press(const QString& key);

    int rowCount() const;
    /// -1 when there is no current row.
    int currentRow() const;
    /// The first row that select() would take; -1 when there is none.
    int find(const QString& column, const db::Value& value) const;
    QStringList titles() const;
    /// The column stands whole in the grid's view, as it is scrolled now.
    bool showsWhole(const QString& column) const;
    /// What a column shows, from top to bottom; the plain values of a column that the grid does not show.
    QStringList texts(const QString& column) const;
    // Of the current row, unless another is given.
    QString text(const QString& column, int row = -1) const;
    forms::CellLook look(const QString& column, int row = -1) const;

    forms::TzorvGrid& widget() const;
    db::DataSet& dataSet() const;

private:
    friend class Driver;
    GridView(Driver& user, forms::TzorvGrid& grid) : user_(user), grid_(&grid) {}
    QString nameOf(const QString& column) const;
    int sectionOf(const QString& column) const;
    QPoint reveal(int row, int section);

    Driver& user_;
    QPointer<forms::TzorvGrid> grid_;
};

/// How a menu item, button or field stands; all false for one that is missing or hidden.
struct ItemState {
    bool visible = false;
    bool enabled = false; ///< of a field: and not read-only
    bool checked = false;
};

class Driver {
public:
    Driver();
    /// Calls finish().
    virtual ~Driver();
    Driver(const Driver&) = delete;

    // ---- Keys, to the focused widget of the front window.
    /// "F6", "Ctrl+S", "Return", "Esc", "Shift+Tab", "Num++".
    Driver& press(const QString& key, int times = 1);
    /// '\n' is Return and '\t' is Tab. Stops when a message comes up.
    Driver& type(const QString& text);
    /// Puts the text on the clipboard, as another program would, and presses Ctrl+V.
    Driver& paste(const QString& text);

    // ---- Commands. Each fails on what is missing, hidden or disabled.
    /// From the menu bar: "Jobs > New Callout".
    Driver& menu(const QString& path);
    /// From the pop-up menu of the focused widget: "Copy Job > As Parent".
    Driver& popup(const QString& path);
    /// A button, check box or radio button, by its caption, tool tip or object name.
    Driver& click(const QString& caption);
    /// At a point of any widget; its middle unless said.
    Driver& click(QWidget* widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = {});
    Driver& doubleClick(QWidget* widget, QPoint at = {});
    /// Rolls a mouse's wheel over the widget's middle, a notch at a time: away from the user when `notches` is above 0.
    Driver& wheel(QWidget* widget, int notches);
    /// Brings a tab page to the front.
    /// Of the tab bars that offer the caption, the one counted from 0 in the order of the window's layout.
    Driver& tab(const QString& caption, int which);
    Driver& tab(const QString& caption);
    /// As the button in the front window's title bar does.
    Driver& closeWindow();

    ItemState menuItem(const QString& path);
    ItemState popupItem(const QString& path);
    ItemState button(const QString& caption);
    /// The visible captions, without separators, of the menu at `path`; of the top level when that is empty.
    QStringList menuCaptions(const QString& path = {});
    QStringList popupCaptions(const QString& path = {});
    /// The captions of the tab pages that are in front.
    QStringList currentTabs();

    // ---- Fields: the visible ones of the front window, by caption, column or object name. "DATASET.COLUMN" tells
    // twins apart; otherwise one that can be edited comes first.
    Driver& focusOn(const QString& field);
    Driver& focusOn(QWidget* widget);
    /// Types over the field's text, and stays in the field.
    Driver& fill(const QString& field, const QString& text);
    /// An entry of a drop-down list, or a button of a radio group.
    Driver& choose(const QString& field, const QString& option);
    /// A radio button or check box; does nothing when it is on already.
    Driver& choose(const QString& caption);
    Driver& setChecked(const QString& field, bool checked);
    /// The text shown, with '\n' line breaks; "Y" or "N" for a check box, the chosen caption for a radio group.
    QString valueOf(const QString& field);
    /// The entries of a drop-down list or a radio group.
    QStringList optionsOf(const QString& field);
    ItemState fieldState(const QString& field);
    QWidget& field(const QString& field);
    /// The focused field's column (its caption when it has none), grid's data set or button's caption.
    QString focused();
    /// The focus is in that field, or in the grid of that data set.
    bool isFocused(const QString& field);

    /// The visible grid of that data set (or with that object name); without a name the focused or only grid.
    GridView grid(const QString& name = {});
    bool hasGrid(const QString& name);

    // ---- Windows and messages.
    /// The front window's caption starts with this.
    Driver& expectWindow(const QString& caption);
    /// A message or prompt with this caption is in front; any caption will do when none is given.
    Prompt expectDialog(const QString& caption = {});
    Driver& expectNoDialog();
    bool hasDialog();
    /// Announces an exception, with `part` in its text, that the coming steps must bring to the application's handler.
    Driver& expectException(const QString& part);
    /// Null when no window shows.
    QWidget* frontWindow();
    QString frontCaption();
    /// A visible label, field, group or status bar of the front window contains `part`.
    bool sees(const QString& part);
    /// The program has asked its event loop to end.
    bool hasQuit() const;

    // ---- The rest.
    /// Runs program code as a handler would be run. Whatever may open a modal window has to go through here; what
    /// `work` refers to must live until that window has closed.
    Driver& run(std::function<void()> work);
    /// Lets the program catch up with what the test did to it directly.
    Driver& settle();
    /// Lets the program run until `done` holds: for timers, server events and other processes.
    Driver& waitUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30));
    /// Saves NAME.png, of the front window over those behind it, in $QVT_SCREENSHOTS or the build's "screenshots"
    /// folder. Returns its path.
    QString screenshot(const QString& name);
    [[noreturn]] void fail(const QString& why);

protected:
    /// Reports a message or announced exception that is left, and closes the modal windows. A derived class calls it
    /// before it destroys the program.
    void finish();

private:
    friend class Prompt;
    friend class GridView;
    struct MenuSearch;

    void step(std::function<void()> action);
    /// The front window, once it is sure that no unexpected message is in the way.
    QWidget& ready();
    void sendKey(QKeyCombination key, const QString& text);
    void sendClicks(QWidget* widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int clicks);
    QMenu& openPopup();
    void closePopups();
    MenuSearch search(QList<QAction*> actions, const QString& path);
    QList<QAction*> menuBarActions();
    QWidget* findField(const QString& field);

    std::shared_ptr<Stage> stage_;
};

} // namespace test
