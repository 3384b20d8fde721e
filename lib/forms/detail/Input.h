// Inside the library: the one event filter that routes keys, clicks and focus changes to the hooks of Menu.h.
#pragma once

#include "lib/forms/Guard.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace forms::input {

struct Hooks {
    std::vector<std::function<bool(const QKeyEvent&)>> keys;
    std::vector<Handler> doubleClicks;
    std::vector<Handler> enters;
    std::vector<Handler> exits;
    QPointer<QMenu> popup;
    Handler onPopup;
    bool keepsOwnPopup = false;
};

/// They last as long as the widget.
Hooks& hooksOf(QWidget* widget);
/// Installs the filter, if need be.
void watch();
/// Removes it again, with every hook.
void unwatch();

bool matches(const QKeySequence& key, const QKeyEvent& event);
/// Asks the rules of a menu item again.
void updateItem(QAction* action);
void setItemUpdate(QAction* action, Handler update);

/// Runs `move` and then the exit and enter hooks once, however many widgets had the focus on the way.
void moveFocus(QWidget* window, const Handler& move);
/// The window's focused widget, also while its menu bar is in use.
QWidget* focusedIn(const QWidget* window);

} // namespace forms::input
