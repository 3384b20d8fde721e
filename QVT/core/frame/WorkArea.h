// What fills the main window: one work panel or, when there is none, the module windows. Reached as Main.
#pragma once

#include "QVT/core/ModuleWindow.h"
#include "QVT/core/WorkPanel.h"
#include "lib/db/Signal.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <map>
#include <set>

class TWorkArea {
public:
    // ---- Work panels.
    void registerPanel(Panel kind, std::function<TWorkPanel*()> make);
    template <class T>
    void registerPanel(Panel kind) {
        registerPanel(kind, [] { return new T; });
    }
    bool isRegistered(Panel kind) const;
    /// Makes it if need be, without showing it. Null for a kind that is not registered.
    template <class T = TWorkPanel>
    T* panel(Panel kind) {
        return static_cast<T*>(makePanel(kind));
    }

    /// A kind that is not registered shows no panel.
    void ShowWorkPanel(Panel kind);
    /// Board and AllJobs are the same panel.
    bool isShowing(Panel kind) const;
    /// Null when none shows.
    TWorkPanel* currentPanel() const;
    /// Asks each panel made so far, the one that shows first, about the work that closing would drop.
    bool panelsMayClose();

    // ---- Module windows.
    void registerModule(Module id, std::function<TModuleWindow*()> make);
    template <class T>
    void registerModule(Module id) {
        registerModule(id, [] { return new T; });
    }
    bool isRegistered(Module id) const;
    /// Brings it in front of the other module windows, making it first if need be; a work panel still covers it.
    /// Null when it is not registered.
    template <class T = TModuleWindow>
    T* openModule(Module id) {
        return static_cast<T*>(raiseModule(id));
    }
    /// Null while it is not open.
    template <class T = TModuleWindow>
    T* moduleWindow(Module id) const {
        const auto entry = windows_.find(id);
        return entry == windows_.end() ? nullptr : static_cast<T*>(entry->second);
    }
    /// The module window in front; null when there is none or a work panel covers it.
    TModuleWindow* activeModule() const;
    /// It is that window.
    bool isActive(Module id) const { return activeModule() && activeModule() == moduleWindow(id); }

    /// With no work panel over the module windows, and this one in front of them.
    void showModule(const TModuleWindow* window);
    /// Nothing happens to one that is not open.
    void closeModule(Module id);
    void closeModule(const TModuleWindow* window);
    /// Their data sets have been closed: the window in front opens them again now, each other one as it comes in front.
    void modulesClosedTheirData();
    /// All of them, but ACCOUNTS and MANAGER sessions keep their invoicing and invoice checking.
    void CloseModuleForms();

protected:
    explicit TWorkArea(QWidget* frame);
    QWidget* workArea() const { return stack_; }
    /// Frees the windows and panels without asking them.
    void clearWorkArea();

    db::Signal<> registered;
    db::Signal<Panel> beforePanelShown;

private:
    TWorkPanel* makePanel(Panel kind);
    TModuleWindow* raiseModule(Module id);
    void discardModule(Module id);
    void focusActiveModule();
    void reopenActiveModule();

    QStackedWidget* stack_;
    QTabWidget* tabs_;
    Panel showing_ = Panel::None;
    std::map<Panel, std::function<TWorkPanel*()>> panelMakers_;
    std::map<Panel, TWorkPanel*> panels_;
    std::map<Module, std::function<TModuleWindow*()>> moduleMakers_;
    std::map<Module, TModuleWindow*> windows_;
    std::set<Module> closing_;
    std::set<Module> closedData_;
    bool raising_ = false; ///< a command brings a window in front, and tells it so itself
};
