#include "lib/forms/Menu.h"

#include "lib/forms/detail/Input.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

namespace forms {
namespace {

QAction* newItem(QMenu* menu, const QString& caption, const QString& key, Handler handler) {
    auto* action = new QAction(caption, menu);
    action->setShortcut(QKeySequence(key));
    on(action, &QAction::triggered, action, std::move(handler));
    return action;
}

bool isTabStop(const QWidget* widget, const QWidget* within) {
    return within->isAncestorOf(widget) && widget->isVisibleTo(within) && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus);
}

/// The next tab stop within `within` that `wanted` accepts; null when there is no other.
QWidget* nextTabStop(QWidget* from, const QWidget* within, bool forward, bool (*wanted)(const QWidget*)) {
    const auto step = forward ? &QWidget::nextInFocusChain : &QWidget::previousInFocusChain;
    for (QWidget* widget = (from->*step)(); widget != from; widget = (widget->*step)())
        if (isTabStop(widget, within) && wanted(widget))
            return widget;
    return nullptr;
}

/// Lists, spin boxes and the cells of a grid hold an edit too, but need the arrows themselves.
bool isOneLineField(const QWidget* widget) {
    if (!qobject_cast<const QLineEdit*>(widget))
        return false;
    for (const QWidget* around = widget; around; around = around->parentWidget())
        for (const char* kind : {"QAbstractItemView", "QComboBox", "QAbstractSpinBox"})
            if (around->inherits(kind))
                return false;
    return true;
}

void bringPagesToFront(QWidget* widget) {
    for (QWidget* page = widget; !page->isWindow(); page = page->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parent()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parent()))
                tabs->setCurrentWidget(page);
}

} // namespace

MenuItem::MenuItem(const QString& caption, Handler handler) : MenuItem(caption, {}, std::move(handler)) {}

MenuItem::MenuItem(const QString& caption, const QString& key, Handler handler)
    : create_([=](QMenu* menu) { return newItem(menu, caption, key, handler); }) {}

MenuItem::MenuItem(QAction* action) : create_([action](QMenu*) { return action; }) {}

MenuItem::MenuItem(const QString& caption, const QString& key, QAction* action) {
    const QPointer<QAction> target(action);
    const auto follow = [target](QAction* item) {
        item->setVisible(target && target->isVisible());
        item->setEnabled(target && target->isEnabled());
        item->setCheckable(target && target->isCheckable());
        item->setChecked(target && target->isChecked());
    };
    create_ = [=](QMenu* menu) {
        QAction* item = newItem(menu, caption, key, [target] {
            if (target)
                target->trigger();
        });
        item->setIcon(target->icon());
        // So that it can be told which action it stands for.
        item->setObjectName(target->objectName());
        follow(item);
        on(target.data(), &QAction::changed, item, [follow, item] { follow(item); });
        return item;
    };
    eachTime([target](QAction*) {
        if (target)
            input::updateItem(target);
    });
}

MenuItem& MenuItem::once(Step step) {
    setUp_.push_back(std::move(step));
    return *this;
}

MenuItem& MenuItem::eachTime(Step step) {
    update_.push_back(std::move(step));
    return *this;
}

MenuItem& MenuItem::icon(const QIcon& icon) {
    return once([icon](QAction* action) { action->setIcon(icon); });
}

MenuItem& MenuItem::hint(const QString& hint) {
    return once([hint](QAction* action) { action->setToolTip(hint); });
}

MenuItem& MenuItem::visible(bool visible) {
    return once([visible](QAction* action) { action->setVisible(visible); });
}

MenuItem& MenuItem::enabled(bool enabled) {
    return once([enabled](QAction* action) { action->setEnabled(enabled); });
}

MenuItem& MenuItem::checkedWhen(std::function<bool()> test) {
    once([](QAction* action) { action->setCheckable(true); });
    return eachTime([test](QAction* action) { action->setChecked(test()); });
}

MenuItem& MenuItem::enabledWhen(std::function<bool()> test) {
    return eachTime([test](QAction* action) { action->setEnabled(test()); });
}

MenuItem& MenuItem::visibleWhen(std::function<bool()> test) {
    return eachTime([test](QAction* action) { action->setVisible(test()); });
}

MenuItem& MenuItem::captionFrom(std::function<QString()> caption) {
    return eachTime([caption](QAction* action) { action->setText(caption()); });
}

MenuItem& MenuItem::as(QAction*& action) {
    return once([kept = &action](QAction* built) { *kept = built; });
}

MenuItem separator() {
    return MenuItem({}, Handler()).once([](QAction* action) { action->setSeparator(true); });
}

MenuItem submenu(const QString& caption, MenuItems items) {
    MenuItem item(caption, Handler());
    item.create_ = [caption, items = std::move(items)](QMenu* parent) {
        auto* menu = new QMenu(caption, parent);
        addItems(menu, items);
        return menu->menuAction();
    };
    return item;
}

void addItems(QMenu* menu, const MenuItems& items) {
    menu->setToolTipsVisible(true);
    for (const MenuItem& item : items) {
        QAction* action = item.create_(menu);
        menu->addAction(action);
        for (const auto& step : item.setUp_)
            step(action);
        if (!item.update_.empty())
            input::setItemUpdate(action, [action, steps = item.update_] {
                for (const auto& step : steps)
                    step(action);
            });
        on(menu, &QMenu::aboutToShow, action, [action] { input::updateItem(action); });
    }
}

QMenu* setPopup(QWidget* widget, const MenuItems& items, Handler onPopup) {
    auto* menu = new QMenu(widget);
    on(menu, &QMenu::aboutToShow, menu, onPopup);
    addItems(menu, items);
    input::Hooks& hooks = input::hooksOf(widget);
    if (hooks.popup)
        hooks.popup->deleteLater();
    hooks.popup = menu;
    hooks.onPopup = std::move(onPopup);
    return menu;
}

void keepOwnPopup(QWidget* widget) {
    input::hooksOf(widget).keepsOwnPopup = true;
}

void onKey(QWidget* widget, const QString& key, Handler handler) {
    onKeyDown(widget, [key = QKeySequence(key), handler = std::move(handler)](const QKeyEvent& event) {
        if (!input::matches(key, event))
            return false;
        handler();
        return true;
    });
}

void onKeyDown(QWidget* widget, std::function<bool(const QKeyEvent&)> handler) {
    input::hooksOf(widget).keys.push_back(std::move(handler));
}

void onDoubleClick(QWidget* widget, Handler handler) {
    input::hooksOf(widget).doubleClicks.push_back(std::move(handler));
}

void onEnter(QWidget* widget, Handler handler) {
    input::hooksOf(widget).enters.push_back(std::move(handler));
}

void onExit(QWidget* widget, Handler handler) {
    input::hooksOf(widget).exits.push_back(std::move(handler));
}

void arrowsMoveFocus(QWidget* widget) {
    onKeyDown(widget, [widget](const QKeyEvent& event) {
        const bool down = input::matches(Qt::Key_Down, event);
        QWidget* focused = widget->window()->focusWidget();
        if (!(down || input::matches(Qt::Key_Up, event)) || !isOneLineField(focused))
            return false;
        if (QWidget* next = nextTabStop(focused, widget, down, isOneLineField))
            next->setFocus(down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    });
}

void focus(QWidget* widget) {
    input::moveFocus(widget->window(), [widget] {
        bringPagesToFront(widget);
        QWidget* target = nullptr;
        if (widget->focusPolicy() == Qt::NoFocus && !widget->focusProxy()) // a panel: its first field
            target = nextTabStop(widget->window(), widget, true, [](const QWidget*) { return true; });
        // As if by Tab, so that what is typed next replaces an edit's text.
        (target ? target : widget)->setFocus(Qt::TabFocusReason);
    });
}

bool hasFocus(const QWidget* widget) {
    const QWidget* focused = input::focusedIn(widget->window());
    return focused && widget->isAncestorOf(focused);
}

} // namespace forms
