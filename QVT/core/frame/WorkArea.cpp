#include "QVT/core/frame/WorkArea.h"

#include "QVT/core/Main.h"
#include "lib/forms/Menu.h"
#include "lib/forms/Message.h"

#include <QScopedValueRollback>

namespace {

Panel panelOf(Panel kind) {
    return kind == Panel::AllJobs ? Panel::Board : kind;
}

/// The module windows' tabs, over a plain ground while there are none.
class ModuleTabs : public QTabWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        if (count() > 0)
            return QTabWidget::paintEvent(event);
        QPainter(this).fillRect(rect(), palette().mid());
    }
};

} // namespace

void TModuleWindow::Close() {
    Main->closeModule(this);
}

void TModuleWindow::showInFront() {
    Main->showModule(this);
}

TWorkArea::TWorkArea(QWidget* frame) : stack_(new QStackedWidget(frame)), tabs_(new ModuleTabs) {
    tabs_->setDocumentMode(true);
    tabs_->setTabsClosable(true);
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    tabs_->setFocusPolicy(Qt::NoFocus);
    stack_->addWidget(tabs_);
    QObject::connect(tabs_, &QTabWidget::tabCloseRequested, tabs_, [this](int index) {
        forms::guarded([&] { closeModule(static_cast<TModuleWindow*>(tabs_->widget(index))); });
    });
    forms::onKey(tabs_, "Ctrl+F4", [this] { closeModule(activeModule()); });
    // As its tab is picked, by the mouse or Ctrl+Tab, a window comes in front as by its command, which comes here too.
    QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this] {
        forms::guarded([this] {
            reopenActiveModule();
            if (TModuleWindow* window = activeModule(); window && !raising_)
                window->FormActivate();
        });
    });
}

void TWorkArea::clearWorkArea() {
    showing_ = Panel::None;
    windows_.clear();
    // Closed windows that wait to be freed are among them.
    qDeleteAll(tabs_->findChild<QStackedWidget*>({}, Qt::FindDirectChildrenOnly)
                   ->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    panelMakers_.clear();
    // The board goes last, as the other panels build on it.
    while (!panels_.empty())
        delete panels_.extract(std::prev(panels_.end())).mapped();
}

void TWorkArea::registerPanel(Panel kind, std::function<TWorkPanel*()> make) {
    panelMakers_[panelOf(kind)] = std::move(make);
    registered();
}

bool TWorkArea::isRegistered(Panel kind) const {
    return panelMakers_.contains(panelOf(kind));
}

TWorkPanel* TWorkArea::makePanel(Panel kind) {
    kind = panelOf(kind);
    if (!panels_.contains(kind)) {
        if (!isRegistered(kind))
            return nullptr;
        TWorkPanel* made = panelMakers_[kind]();
        // A hidden panel must not set the least size of the window.
        made->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        stack_->addWidget(made);
        panels_[kind] = made;
    }
    return panels_[kind];
}

void TWorkArea::ShowWorkPanel(Panel kind) {
    TWorkPanel* shown = makePanel(kind);
    showing_ = shown ? panelOf(kind) : Panel::None;
    beforePanelShown(showing_);
    stack_->setCurrentWidget(shown ? static_cast<QWidget*>(shown) : tabs_);
    if (shown)
        return shown->FormShow(kind);
    reopenActiveModule();
    focusActiveModule();
}

bool TWorkArea::panelsMayClose() {
    std::vector<TWorkPanel*> panels;
    if (TWorkPanel* showing = currentPanel())
        panels.push_back(showing);
    for (const auto& [kind, panel] : panels_)
        if (panel != currentPanel())
            panels.push_back(panel);
    // What a save refuses, it has told; the program stays for the user to see to it.
    return std::ranges::all_of(panels, [](TWorkPanel* panel) {
        bool mayClose = false;
        return forms::guarded([&] { mayClose = panel->FormCloseQuery(); }) && mayClose;
    });
}

PendingWork askAboutPendingWork(const QString& caption, const QStringList& lines, const QString& drop) {
    switch (forms::show({caption,
                         forms::Kind::Warning,
                         lines,
                         {{forms::mrYes, "Save"}, {forms::mrNo, drop}, {forms::mrCancel, "Cancel"}},
                         forms::mrCancel})) {
    case forms::mrYes: return PendingWork::Save;
    case forms::mrNo: return PendingWork::Drop;
    default: return PendingWork::Stay;
    }
}

bool TWorkArea::isShowing(Panel kind) const {
    return showing_ == panelOf(kind);
}

TWorkPanel* TWorkArea::currentPanel() const {
    return showing_ == Panel::None ? nullptr : panels_.at(showing_);
}

void TWorkArea::registerModule(Module id, std::function<TModuleWindow*()> make) {
    moduleMakers_[id] = std::move(make);
    registered();
}

bool TWorkArea::isRegistered(Module id) const {
    return moduleMakers_.contains(id);
}

TModuleWindow* TWorkArea::raiseModule(Module id) {
    if (!isRegistered(id))
        return nullptr;
    const bool isNew = !moduleWindow(id);
    if (isNew) {
        const forms::BusyCursor busy;
        TModuleWindow* made = moduleMakers_[id]();
        made->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        tabs_->addTab(made, made->windowTitle());
        QObject::connect(made, &QWidget::windowTitleChanged, tabs_,
                         [this, made](const QString& title) { tabs_->setTabText(tabs_->indexOf(made), title); });
        windows_[id] = made;
    }
    {
        const QScopedValueRollback raising(raising_, true);
        tabs_->setCurrentWidget(windows_[id]);
    }
    if (isNew) {
        auto discard = qScopeGuard([&] { discardModule(id); });
        windows_[id]->FormShow();
        discard.dismiss();
    } else {
        reopenActiveModule();
        windows_[id]->FormActivate();
    }
    focusActiveModule();
    return moduleWindow(id);
}

void TWorkArea::focusActiveModule() {
    TModuleWindow* window = activeModule();
    if (!window)
        return;
    if (window->focusWidget())
        return window->focusWidget()->setFocus();
    for (QWidget* each = window->nextInFocusChain(); each != window; each = each->nextInFocusChain())
        if (window->isAncestorOf(each) && each->isVisibleTo(window) && each->isEnabled() &&
            (each->focusPolicy() & Qt::TabFocus))
            return each->setFocus();
    window->setFocus();
}

void TWorkArea::modulesClosedTheirData() {
    for (const auto& [id, window] : windows_)
        closedData_.insert(id);
    reopenActiveModule();
    // A panel opens its data each time that it is shown, so only the one in front needs it now.
    if (TWorkPanel* panel = currentPanel()) {
        const QPointer<QWidget> focus = QApplication::focusWidget();
        panel->reopen();
        if (focus && focus->isVisible())
            focus->setFocus();
    }
}

void TWorkArea::reopenActiveModule() {
    TModuleWindow* window = activeModule();
    const auto entry = std::ranges::find_if(windows_, [&](const auto& each) { return each.second == window; });
    if (entry == windows_.end() || !closedData_.erase(entry->first))
        return;
    // The user goes on where he was, as in a window whose lists were not closed.
    const QPointer<QWidget> focus = window->focusWidget();
    window->reopen();
    if (focus && focus->isVisibleTo(window))
        focus->setFocus();
}

TModuleWindow* TWorkArea::activeModule() const {
    return showing_ == Panel::None ? static_cast<TModuleWindow*>(tabs_->currentWidget()) : nullptr;
}

void TWorkArea::closeModule(Module id) {
    TModuleWindow* window = moduleWindow(id);
    // A close handler may run a command that closes the module windows.
    if (!window || !closing_.insert(id).second)
        return;
    const auto closed = qScopeGuard([&] { closing_.erase(id); });
    if (!window->FormCloseQuery())
        return;
    window->FormClose();
    discardModule(id);
}

void TWorkArea::closeModule(const TModuleWindow* window) {
    const auto entry = std::ranges::find_if(windows_, [&](const auto& each) { return each.second == window; });
    if (entry != windows_.end())
        closeModule(entry->first);
}

void TWorkArea::showModule(const TModuleWindow* window) {
    const auto entry = std::ranges::find_if(windows_, [&](const auto& each) { return each.second == window; });
    if (entry == windows_.end())
        return;
    if (showing_ != Panel::None)
        ShowWorkPanel(Panel::None);
    raiseModule(entry->first);
}

void TWorkArea::discardModule(Module id) {
    const auto entry = windows_.extract(id);
    if (!entry)
        return;
    closedData_.erase(id);
    tabs_->removeTab(tabs_->indexOf(entry.mapped()));
    entry.mapped()->hide();
    entry.mapped()->deleteLater();
    focusActiveModule();
}

void TWorkArea::CloseModuleForms() {
    using enum Module;
    for (const Module id : {ClientTypes, ContractListing, ApplicationAdmin, AccntContractorDetails})
        closeModule(id);
    if (!dmLocalStore->roleIs(Role::Accounts, Role::Manager)) {
        closeModule(InvoiceChecking);
        closeModule(JobInvoicing);
    }
    closeModule(JobAudits);
}
