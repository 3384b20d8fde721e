// Menus as tables, and keys that follow the focus.
//
//     forms::setPopup(grid, {
//         {"View Job Details", "F2", [this] { ViewJobDetails1Click(); }},
//         forms::separator(),
//         forms::submenu("Copy Job", {{"As Parent", copy}, {"As A Docket for this Job", docket}}),
//         forms::MenuItem("View Aborted", toggle).checkedWhen([this] { return viewAborted; }),
//         existingAction,
//     });
#pragma once

#include "lib/forms/Guard.h"

#include <QMenu>

namespace forms {

class MenuItem {
public:
    MenuItem(const QString& caption, Handler handler);
    MenuItem(const QString& caption, const QString& key, Handler handler);
    /// An action that is also used elsewhere.
    MenuItem(QAction* action);
    /// Runs `action`, and is enabled and visible with it, under another caption and key.
    MenuItem(const QString& caption, const QString& key, QAction* action);

    MenuItem& icon(const QIcon& icon);
    MenuItem& hint(const QString& hint);
    MenuItem& visible(bool visible);
    MenuItem& enabled(bool enabled);
    // Asked each time the menu opens or the item's key is pressed.
    MenuItem& checkedWhen(std::function<bool()> test);
    MenuItem& enabledWhen(std::function<bool()> test);
    MenuItem& visibleWhen(std::function<bool()> test);
    MenuItem& captionFrom(std::function<QString()> caption);
    /// Keeps the item's action in `action` once the menu is built.
    MenuItem& as(QAction*& action);

private:
    friend MenuItem separator();
    friend MenuItem submenu(const QString& caption, std::vector<MenuItem> items);
    friend void addItems(QMenu* menu, const std::vector<MenuItem>& items);

    using Step = std::function<void(QAction*)>;
    MenuItem& once(Step step);
    MenuItem& eachTime(Step step);

    std::function<QAction*(QMenu*)> create_;
    std::vector<Step> setUp_;
    std::vector<Step> update_;
};
using MenuItems = std::vector<MenuItem>;

MenuItem separator();
MenuItem submenu(const QString& caption, MenuItems items);

void addItems(QMenu* menu, const MenuItems& items);

/// Gives `widget` and its children a pop-up menu (right button, Menu key, Shift+F10). Its keys work while the focus is
/// within `widget`; the innermost menu wins, and any wins over the menu bar. `onPopup` runs before it opens and
/// before one of its keys acts.
QMenu* setPopup(QWidget* widget, const MenuItems& items, Handler onPopup = {});
/// The right button in `widget` opens the widget's built-in menu, not that of a panel around it.
void keepOwnPopup(QWidget* widget);

/// Runs `handler` on a key ("F2", "Ctrl+F2", "Return", "Num++") while the focus is within `widget`, ahead of the
/// focused widget itself and of the menu bar; the innermost wins. "Return" stands for both Enter keys.
void onKey(QWidget* widget, const QString& key, Handler handler);
/// The same for any key; the handler returns whether it took the key.
void onKeyDown(QWidget* widget, std::function<bool(const QKeyEvent&)> handler);
void onDoubleClick(QWidget* widget, Handler handler);
// The focus moved to or from the widget inside its window: a menu, a dialog or another program does not count.
// An exit handler that throws keeps the focus where it was.
void onEnter(QWidget* widget, Handler handler);
void onExit(QWidget* widget, Handler handler);
/// Up and Down move the focus among the one-line fields within `widget`.
void arrowsMoveFocus(QWidget* widget);
/// Brings the tab pages that hold `widget` to the front and gives it the focus.
void focus(QWidget* widget);
/// The widget has its window's focus, whether or not a menu or dialog is in front.
bool hasFocus(const QWidget* widget);

} // namespace forms
