// The driver's menus, buttons and tabs.
#include "tests/support/Driver.h"

#include "tests/support/Screen.h"

namespace test {
namespace {

QStringList captionsOf(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions)
        if (action->isVisible() && !action->isSeparator())
            captions << shownCaption(action->text());
    return captions;
}

QAbstractButton* findButton(const QWidget& window, const QString& caption) {
    QAbstractButton* found = nullptr;
    for (QAbstractButton* button : visibleIn<QAbstractButton>(window))
        if (sameCaption(button->text(), caption) || sameCaption(button->toolTip(), caption) ||
            button->objectName() == caption)
            if (!found || (!found->isEnabled() && button->isEnabled()))
                found = button;
    return found;
}

/// A check box or radio button answers only on its mark and its caption, however wide it has been laid out.
QPoint hotSpot(const QAbstractButton& button) {
    const bool hasMark = button.inherits("QCheckBox") || button.inherits("QRadioButton");
    return hasMark ? QPoint(6, button.height() / 2) : button.rect().center();
}

} // namespace

/// Where a path through a menu led.
struct Driver::MenuSearch {
    QList<QAction*> trail; ///< empty when the path led nowhere
    QStringList captions;  ///< of the last menu reached
    bool enabled = true;

    ItemState state() const {
        return trail.isEmpty() ? ItemState{} : ItemState{true, enabled, trail.last()->isChecked()};
    }
    QString refusal(const QString& path) const {
        if (trail.isEmpty())
            return QString("There is no menu item \"%1\"; there are %2.").arg(path, listed(captions));
        return enabled ? QString() : QString("The menu item \"%1\" is disabled.").arg(path);
    }
};

Driver::MenuSearch Driver::search(QList<QAction*> actions, const QString& path) {
    MenuSearch result;
    for (const QString& caption : path.split(" > ", Qt::SkipEmptyParts)) {
        const auto found = std::ranges::find_if(actions, [&](const QAction* action) {
            return action->isVisible() && sameCaption(action->text(), caption);
        });
        if (found == actions.end())
            return {{}, captionsOf(actions)};
        QAction* action = *found;
        result.trail << action;
        result.enabled = result.enabled && action->isEnabled();
        actions.clear();
        // A menu brings its items up to date as it opens.
        if (QMenu* menu = action->menu()) {
            step([menu] { Q_EMIT menu->aboutToShow(); });
            actions = menu->actions();
        }
    }
    result.captions = captionsOf(actions);
    return result;
}

QList<QAction*> Driver::menuBarActions() {
    QList<QAction*> actions;
    for (const QMenuBar* bar : visibleIn<QMenuBar>(ready()))
        actions << bar->actions();
    return actions;
}

Driver& Driver::menu(const QString& path) {
    const MenuSearch found = search(menuBarActions(), path);
    if (const QString refusal = found.refusal(path); !refusal.isEmpty())
        fail(refusal);
    step([action = found.trail.last()] { action->trigger(); });
    return *this;
}

ItemState Driver::menuItem(const QString& path) {
    return search(menuBarActions(), path).state();
}

QStringList Driver::menuCaptions(const QString& path) {
    const MenuSearch found = search(menuBarActions(), path);
    return found.trail.isEmpty() && !path.isEmpty() ? QStringList() : found.captions;
}

QMenu& Driver::openPopup() {
    QWidget& window = ready();
    if (!QApplication::activePopupWidget())
        step([target = window.focusWidget() ? window.focusWidget() : &window] {
            const QPoint middle = target->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, middle, target->mapToGlobal(middle));
            QApplication::sendEvent(target, &event);
        });
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        fail("No pop-up menu opened.");
    return *menu;
}

void Driver::closePopups() {
    while (QWidget* popup = QApplication::activePopupWidget())
        step([popup] { popup->hide(); });
}

Driver& Driver::popup(const QString& path) {
    QMenu* menu = &openPopup();
    const MenuSearch found = search(menu->actions(), path);
    if (const QString refusal = found.refusal(path); !refusal.isEmpty())
        fail(refusal);
    for (QAction* action : found.trail) {
        QMenu* submenu = action->menu();
        step([=] { menu->setActiveAction(action); });
        if (!submenu)
            sendKey(Qt::Key_Return, "\r");
        menu = submenu;
    }
    return *this;
}

ItemState Driver::popupItem(const QString& path) {
    const ItemState state = search(openPopup().actions(), path).state();
    closePopups();
    return state;
}

QStringList Driver::popupCaptions(const QString& path) {
    const MenuSearch found = search(openPopup().actions(), path);
    const QStringList captions = found.trail.isEmpty() && !path.isEmpty() ? QStringList() : found.captions;
    closePopups();
    return captions;
}

ItemState Driver::button(const QString& caption) {
    const QAbstractButton* found = findButton(ready(), caption);
    return found ? ItemState{true, found->isEnabled(), found->isChecked()} : ItemState{};
}

Driver& Driver::click(const QString& caption) {
    QAbstractButton* found = findButton(ready(), caption);
    if (!found)
        fail(QString("There is no button \"%1\"; there are %2.").arg(caption, listed(buttonsOf(*frontWindow()))));
    if (!found->isEnabled())
        fail(QString("The button \"%1\" is disabled.").arg(caption));
    for (QScrollArea* area : visibleIn<QScrollArea>(*frontWindow()))
        if (area->isAncestorOf(found))
            area->ensureWidgetVisible(found);
    return click(found, hotSpot(*found));
}

Driver& Driver::choose(const QString& caption) {
    return button(caption).checked ? *this : click(caption);
}

Driver& Driver::tab(const QString& caption) {
    return tab(caption, 0);
}

Driver& Driver::tab(const QString& caption, int which) {
    QStringList captions;
    auto bars = visibleIn<QTabBar>(ready());
    // From the top down, and from left to right.
    std::stable_sort(bars.begin(), bars.end(), [](const QTabBar* one, const QTabBar* other) {
        const QPoint a = one->mapToGlobal(QPoint()), b = other->mapToGlobal(QPoint());
        return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
    });
    for (QTabBar* bar : bars)
        for (int index = 0; index < bar->count(); ++index) {
            if (!bar->isTabVisible(index) || !bar->isTabEnabled(index))
                continue;
            if (sameCaption(bar->tabText(index), caption) && which-- == 0) {
                // Not a click: the tab may have been scrolled out of its bar.
                step([=] { bar->setCurrentIndex(index); });
                return *this;
            }
            captions << shownCaption(bar->tabText(index));
        }
    fail(QString("There is no tab \"%1\"; there are %2.").arg(caption, listed(captions)));
}

QStringList Driver::currentTabs() {
    QStringList captions;
    for (const QTabBar* bar : visibleIn<QTabBar>(ready()))
        captions << shownCaption(bar->tabText(bar->currentIndex()));
    return captions;
}

} // namespace test
