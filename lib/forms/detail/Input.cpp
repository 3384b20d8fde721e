#include "lib/forms/detail/Input.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMenuBar>
#include <unordered_map>

namespace forms::input {
namespace {

using Chain = QList<QPointer<QWidget>>;

/// The widget and those around it, innermost first, up to its window.
Chain chainOf(QWidget* widget) {
    Chain chain;
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        chain << widget;
    return chain;
}

bool hasKey(const QAction* action, const QKeyEvent& event) {
    return std::ranges::any_of(action->shortcuts(), [&](const QKeySequence& key) { return matches(key, event); });
}

bool offersKey(const QWidget* menu, const QKeyEvent& event) {
    return std::ranges::any_of(menu->actions(), [&](const QAction* action) {
        return action->menu() ? offersKey(action->menu(), event) : hasKey(action, event);
    });
}

/// The first item with that key that can be chosen now.
QAction* usableItem(const QWidget* menu, const QKeyEvent& event) {
    for (QAction* action : menu->actions()) {
        if (action->menu() ? !offersKey(action->menu(), event) : !hasKey(action, event))
            continue;
        updateItem(action);
        if (!action->isVisible() || !action->isEnabled())
            continue;
        if (QAction* item = action->menu() ? usableItem(action->menu(), event) : action)
            return item;
    }
    return nullptr;
}

class Router : public QObject {
public:
    static Router& instance() {
        static QPointer<Router> router;
        if (!router)
            router = new Router;
        return *router;
    }

    Hooks& hooksOf(QWidget* widget) { return entry(hooks_, widget); }

    void moveFocus(QWidget* window, const Handler& move) {
        const QPointer<QWidget> alive(window);
        const bool nested = std::exchange(entry(windows_, window).moving, true);
        guarded(move);
        if (!alive || nested)
            return;
        entry(windows_, window).moving = false;
        followFocus(window);
    }

    QWidget* focusedIn(const QWidget* window) const {
        QWidget* focused = window->focusWidget();
        if (!qobject_cast<QMenuBar*>(focused))
            return focused;
        const auto found = windows_.find(window);
        return found == windows_.end() ? nullptr : found->second.focused.data();
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Shortcut)
            return takeShortcut();
        if (!receiver->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(receiver);
        bool taken = false;
        switch (event->type()) {
        case QEvent::ShortcutOverride: noteKey(widget, *static_cast<QKeyEvent*>(event)); break;
        case QEvent::KeyPress: taken = takeKeyPress(widget, *static_cast<QKeyEvent*>(event)); break;
        case QEvent::KeyRelease: lastPress_ = nullptr; break;
        case QEvent::FocusIn: byMouse_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason; break;
        case QEvent::MouseButtonPress: taken = std::exchange(clickRefused_, false); break;
        case QEvent::MouseButtonDblClick: taken = takeDoubleClick(widget, *static_cast<QMouseEvent*>(event)); break;
        case QEvent::ContextMenu: taken = openPopup(widget, static_cast<QContextMenuEvent*>(event)->globalPos()); break;
        default: break;
        }
        if (taken)
            event->accept();
        return taken;
    }

private:
    struct Window {
        QPointer<QWidget> focused;
        bool moving = false;
    };

    Router() : QObject(qApp) {
        // Registered by the program itself, so that a module loaded later finds them there and leaves nothing of its
        // own in Qt's registry when it is unloaded.
        QMetaType::fromType<Handler>().id();
        QMetaType::fromType<QPointer<QObject>>().id();
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now)
                followFocus(now->window());
        });
    }

    template <class T>
    T& entry(std::unordered_map<const QWidget*, T>& map, QWidget* widget) {
        const auto [place, isNew] = map.try_emplace(widget);
        if (isNew)
            connect(widget, &QObject::destroyed, this, [&map, widget] { map.erase(widget); });
        return place->second;
    }

    /// A copy, as a hook may add others or delete its widget.
    Hooks hooksAt(const QWidget* widget) const {
        const auto found = hooks_.find(widget);
        return found == hooks_.end() ? Hooks() : found->second;
    }

    // Qt announces each key and then sends either a shortcut or a key press; the hooks get the key ahead of both.
    void noteKey(QWidget* widget, const QKeyEvent& event) {
        if (announced_ && announcedTo_ && announced_->key() == event.key() && widget != announcedTo_ &&
            widget->isAncestorOf(announcedTo_))
            return; // on its way up
        lastPress_ = nullptr;
        announcedTo_ = widget;
        announced_ = std::make_unique<QKeyEvent>(QEvent::KeyPress, event.key(), event.modifiers(), event.text(),
                                                 event.isAutoRepeat());
        for (const auto* bar : widget->window()->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
            usableItem(bar, event); // brings the items' rules up to date before Qt looks at them
    }

    bool takeShortcut() {
        const auto key = std::move(announced_);
        return key && announcedTo_ && route(announcedTo_, *key);
    }

    bool takeKeyPress(QWidget* widget, const QKeyEvent& event) {
        announced_.reset();
        if (&event == lastPress_ && widget != lastPressTo_)
            return false; // handed on by the widget that got it first
        lastPress_ = &event;
        lastPressTo_ = widget;
        return route(widget, event);
    }

    bool route(QWidget* target, const QKeyEvent& event) {
        const Chain chain = chainOf(target);
        for (const auto& widget : chain) {
            const Hooks hooks = hooksAt(widget);
            for (const auto& hook : hooks.keys) {
                bool taken = true; // also by a hook that throws
                guarded([&] { taken = hook(event); });
                if (taken || !chain.first())
                    return true;
            }
            if (hooks.popup && offersKey(hooks.popup, event) && runPopupKey(hooks, event))
                return true;
        }
        const bool asksForMenu = event.key() == Qt::Key_Menu || matches(Qt::SHIFT | Qt::Key_F10, event);
        return asksForMenu && openPopup(target, target->mapToGlobal(target->rect().center()));
    }

    static bool runPopupKey(const Hooks& hooks, const QKeyEvent& event) {
        if (!guarded(hooks.onPopup) || !hooks.popup)
            return true;
        QAction* item = usableItem(hooks.popup, event);
        if (item)
            item->trigger();
        return item;
    }

    bool openPopup(QWidget* target, const QPoint& place) const {
        for (const auto& widget : chainOf(target)) {
            const Hooks hooks = hooksAt(widget);
            if (hooks.popup) {
                hooks.popup->popup(place);
                return true;
            }
            if (hooks.keepsOwnPopup || widget->contextMenuPolicy() == Qt::CustomContextMenu)
                break;
        }
        return false;
    }

    bool takeDoubleClick(QWidget* widget, const QMouseEvent& event) const {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget->parent()); area && area->viewport() == widget)
            widget = area;
        const auto handlers = hooksAt(widget).doubleClicks;
        if (handlers.empty() || event.button() != Qt::LeftButton || !widget->isEnabled())
            return false;
        runAll(handlers, widget);
        return true;
    }

    static bool runAll(const std::vector<Handler>& handlers, QPointer<QWidget> owner) {
        return std::ranges::all_of(handlers, [&](const Handler& handler) { return !owner || guarded(handler); });
    }

    void followFocus(QPointer<QWidget> window) {
        if (!window->isVisible() || window->windowType() == Qt::Popup)
            return;
        const Window before = entry(windows_, window);
        if (before.moving || !focusedIn(window) || focusedIn(window) == before.focused)
            return;

        // What the exit hooks do to the focus is no further move.
        const Chain from = chainOf(before.focused);
        entry(windows_, window).moving = true;
        leave(from, chainOf(focusedIn(window)));
        if (!window)
            return;
        entry(windows_, window) = {focusedIn(window), false};

        const Chain to = chainOf(focusedIn(window));
        for (auto widget = to.crbegin(); widget != to.crend(); ++widget)
            if (!from.contains(*widget))
                runAll(hooksAt(*widget).enters, *widget);
    }

    void leave(const Chain& from, const Chain& to) {
        const bool byMouse = byMouse_;
        for (const auto& widget : from) {
            if (to.contains(widget) || runAll(hooksAt(widget).exits, widget))
                continue;
            if (const auto& field = from.first(); field && field->isVisible()) {
                field->setFocus();
                // Qt moves the focus before it delivers the click that moved it.
                clickRefused_ = byMouse;
                later(this, [this] { clickRefused_ = false; });
            }
            return;
        }
    }

    std::unordered_map<const QWidget*, Hooks> hooks_;
    std::unordered_map<const QWidget*, Window> windows_;
    std::unique_ptr<QKeyEvent> announced_;
    QPointer<QWidget> announcedTo_;
    const QKeyEvent* lastPress_ = nullptr;
    const QWidget* lastPressTo_ = nullptr;
    bool byMouse_ = false;
    bool clickRefused_ = false;
};

constexpr char updateProperty[] = "forms.update";

int plainKey(int key) {
    return key == Qt::Key_Enter ? Qt::Key_Return : key == Qt::Key_Backtab ? Qt::Key_Tab : key;
}

} // namespace

Hooks& hooksOf(QWidget* widget) {
    return Router::instance().hooksOf(widget);
}

void watch() {
    Router::instance();
}

void unwatch() {
    delete &Router::instance();
}

bool matches(const QKeySequence& key, const QKeyEvent& event) {
    if (key.isEmpty() || plainKey(key[0].key()) != plainKey(event.key()))
        return false;
    const Qt::KeyboardModifiers wanted = key[0].keyboardModifiers();
    Qt::KeyboardModifiers ignored = Qt::KeypadModifier | Qt::GroupSwitchModifier;
    if (event.key() < 0x80 && std::ispunct(event.key()))
        ignored |= Qt::ShiftModifier; // some keyboards need it to reach the sign
    return (event.modifiers() & ~(ignored & ~wanted)) == wanted;
}

void updateItem(QAction* action) {
    guarded(action->property(updateProperty).value<Handler>());
}

void setItemUpdate(QAction* action, Handler update) {
    watch();
    action->setProperty(updateProperty, QVariant::fromValue(std::move(update)));
}

void moveFocus(QWidget* window, const Handler& move) {
    Router::instance().moveFocus(window, move);
}

QWidget* focusedIn(const QWidget* window) {
    return Router::instance().focusedIn(window);
}

} // namespace forms::input
