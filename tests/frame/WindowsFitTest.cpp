// Every window that the menus and the toolbar open, as the roles that reach it see it, fits the smallest desk: nothing
// stands off the screen, and nothing in it is cut or covered.
#include "QVT/core/Main.h"
#include "QVT/core/ModuleWindow.h"
#include "lib/platform/Deployment.h"
#include "tests/desk/Desk.h"
#include "tests/support/Screen.h"

#include <QTabBar>
#include <QToolBar>

namespace {

/// The commands that open no window of their own to look at.
const std::vector<Cmd> NoWindow = {
    // Another program, a web page, the platform's file chooser or a pointer mode.
    cmd::OpenDataExecute,
    cmd::OpenQVTSession1Click,
    cmd::NewCalloutSession1Click,
    cmd::ExploreDocumentsDirectory1Click,
    cmd::GeneralInformationHelpClick,
    cmd::HelpContentsWebhelp1Click,
    cmd::SearchforHelponClick,
    cmd::WhatsThis2Click,
    cmd::acnWhatsThis,
    cmd::acnzorvTrackerExecute,
    cmd::QuickSupport1Click,
    cmd::OpenmUpdater1Click,
    cmd::UpdatezorvUpdater1Click,
    // Print or send.
    cmd::POrderClick,
    cmd::ApplicationChecklist1Click,
    cmd::JobDetails1Click,
    cmd::ClientSurvey1Click,
    cmd::ContractorsWork1Click,
    cmd::Fax1Click,
    cmd::Email1Click,
    cmd::testRightFax,
    // Run a batch; the process commands do it in the invoice checking window, which is looked at.
    cmd::FinaliseDODEClosedJobs1Click,
    cmd::ProcessVouchers1Click,
    cmd::ProcessAccountsReceivables1Click,
    cmd::CreateBatchVoucher1Click,
    cmd::BroadcastContractorCurrentWork1Click,
    cmd::BroadcastClientSurveys1Click,
    // Save, cancel or end what is under way, or tick a setting.
    cmd::CloseAllTransactions1Click,
    cmd::acnRollBackExecute,
    cmd::BtnSaveAsClick,
    cmd::acnSaveJobExecute,
    cmd::CancelNewJobCallout1Click,
    cmd::CancelJobAllocation1Click,
    cmd::CancelFaxMemo1Click,
    cmd::ShowStartupTips1Click,
    cmd::BtnFileExitClick,
};

/// Misfits that are known and not mended yet, by the window's title and the start of the finding.
const std::vector<std::pair<QString, QString>> Tolerated = {};

const QString toolbarPath = "Toolbar > ";

/// The menu paths of the commands on offer, in the menus' order, with their command names; then the toolbar's own.
std::vector<std::pair<QString, QString>> offeredPaths() {
    std::vector<std::pair<QString, QString>> paths;
    const std::function<void(const QMenu&, const QString&)> walk = [&](const QMenu& menu, const QString& above) {
        for (QAction* item : menu.actions()) {
            if (item->isSeparator() || !item->isVisible())
                continue;
            const QString path = above + test::shownCaption(item->text());
            if (item->menu())
                walk(*item->menu(), path + " > ");
            else if (item->isEnabled() && !item->objectName().isEmpty())
                paths.emplace_back(path, item->objectName());
        }
    };
    for (QAction* top : Main->menuBar()->actions())
        if (top->menu() && top->isVisible())
            walk(*top->menu(), test::shownCaption(top->text()) + " > ");
    for (const QToolBar* toolbar : Main->findChildren<QToolBar*>())
        for (QAction* item : toolbar->actions())
            if (item->isVisible() && item->isEnabled() && !item->objectName().isEmpty() &&
                std::ranges::none_of(paths, [&](const auto& offered) { return offered.second == item->objectName(); }))
                paths.emplace_back(toolbarPath + item->objectName(), item->objectName());
    return paths;
}

/// The window, and the module window or work panel that fills the main window.
QString pagelessTitleOf(QWidget& window) {
    if (&window != Main)
        return window.windowTitle();
    if (const TModuleWindow* module = Main->activeModule())
        return Main->windowTitle() + " / " + module->windowTitle();
    for (const auto& [kind, name] : std::map<Panel, QString>{{Panel::Board, "job board"},
                                                             {Panel::Callout, "call-out panel"},
                                                             {Panel::Allocation, "allocation panel"},
                                                             {Panel::Customers, "customers panel"},
                                                             {Panel::Contractors, "contractors panel"},
                                                             {Panel::Comment, "comment panel"},
                                                             {Panel::JobDetails, "job details panel"}})
        if (Main->isShowing(kind))
            return Main->windowTitle() + " / " + name;
    return Main->windowTitle();
}

/// With the pages in front, where it has tabs.
QString titleOf(QWidget& window) {
    QStringList pages;
    for (const QTabBar* bar : test::visibleIn<QTabBar>(window))
        if (bar->count() > 1)
            pages << test::shownCaption(bar->tabText(bar->currentIndex()));
    const QString onPages = pages.isEmpty() ? QString() : " [" + pages.join(", ") + "]";
    return pagelessTitleOf(window) + onPages;
}

/// Brings each page of each tab bar in the front window to the front in turn, the bars that a page shows among them.
void turnEveryPage(test::Desk& desk) {
    QWidget* window = desk.frontWindow();
    if (!window || test::isPrompt(window))
        return;
    std::set<const QTabBar*> turned;
    for (bool more = true; more;) {
        more = false;
        for (QTabBar* found : test::visibleIn<QTabBar>(*window)) {
            if (!turned.insert(found).second)
                continue;
            more = true;
            const QPointer<QTabBar> bar = found;
            const int first = bar->currentIndex();
            for (int index = 0; bar && index < bar->count() && desk.frontWindow() == window; ++index)
                if (bar->isTabVisible(index) && bar->isTabEnabled(index))
                    desk.run([&] { bar->setCurrentIndex(index); });
            if (bar && desk.frontWindow() == window)
                desk.run([&] { bar->setCurrentIndex(first); });
        }
    }
}

/// Looks at each window in front after every step, and keeps what does not fit.
struct Sweep {
    test::Desk desk{test::Sandbox::Data::Demo};
    std::map<QString, std::set<QString>> misfits; // by window
    std::set<QString> seen;                       // windows and their pages
    std::set<Module> modules;
    std::set<Panel> panels;

    Sweep() {
        desk.lookAtEachWindow([this](QWidget& window) {
            const QString title = titleOf(window);
            seen.insert(title);
            if (&window == Main) {
                for (int id = int(Module::ClientTypes); id <= int(Module::JobAudits); ++id)
                    if (Main->isActive(Module(id)))
                        modules.insert(Module(id));
                for (int kind = int(Panel::Board); kind <= int(Panel::JobDetails); ++kind)
                    if (Main->isShowing(Panel(kind)))
                        panels.insert(Panel(kind));
            }
            for (const QString& misfit : test::offScreenIn(window) + test::crampedIn(window))
                misfits[title].insert(misfit);
        });
    }

    /// Closes the windows and messages in front of the main window.
    void backToTheMainWindow() {
        for (int tries = 0; tries < 5 && desk.frontWindow() != Main; ++tries)
            if (test::isPrompt(desk.frontWindow())) {
                test::Prompt prompt = desk.expectDialog();
                prompt.answer(prompt.buttons().contains("Cancel") ? "Cancel" : QString());
            } else
                desk.closeWindow();
    }

    void expectAllFit() const {
        for (const auto& [title, found] : misfits)
            for (const QString& misfit : found) {
                const bool tolerated = std::ranges::any_of(Tolerated, [&](const auto& known) {
                    return known.first == title && misfit.startsWith(known.second);
                });
                EXPECT_TRUE(tolerated) << title.toStdString() << ": " << misfit.toStdString();
            }
    }
};

TEST(Frame, EveryWindowThatTheMenusOpenFitsTheSmallestDesk) {
    std::set<QString> skipped;
    for (const Cmd command : NoWindow)
        skipped.insert(command.text());
    Sweep sweep;
    test::Desk& desk = sweep.desk;
    // The server's status and the SQL monitor are offered on the administrators' computer.
    platform::overrideDeployment("Workstations/Administrator", TMain::GetPCName());
    desk.profile.write("tips.ini", "[TIPS]\n1=Press F6 for a new callout, and F9 to save it.\n");
    platform::overrideDeployment("Folders/Tips", desk.profile.path("tips.ini"));
    // Every command on offer to each role: an operator reaches the call-out and allocation panels, the accounts staff
    // their own windows, an administrator most of the rest, and the user administrator the users.
    for (const auto& [code, role] : std::vector<std::pair<QString, QString>>{
             {"OP1", "OPERATOR"}, {"AC1", "ACCOUNTS"}, {"ADM", "DBADMIN"}, {"ADM", "RDB$ADMIN"}}) {
        SCOPED_TRACE(role.toStdString());
        desk.login(code, role);
        for (const auto& [path, name] : offeredPaths()) {
            if (skipped.contains(name))
                continue;
            SCOPED_TRACE(path.toStdString());
            if (path.startsWith(toolbarPath))
                desk.click(name);
            else
                desk.menu(path);
            turnEveryPage(desk);
            sweep.backToTheMainWindow();
            for (const auto& [kind, cancel] : std::vector<std::pair<Panel, QString>>{
                     {Panel::Callout, "Shift+F6"}, {Panel::Allocation, "Shift+F8"}, {Panel::Comment, "Shift+F7"}})
                if (Main->isShowing(kind)) {
                    desk.press(cancel);
                    if (test::isPrompt(desk.frontWindow())) {
                        test::Prompt prompt = desk.expectDialog();
                        prompt.answer(prompt.buttons().contains("Yes") ? "Yes" : QString());
                    }
                }
            desk.run([] {
                while (TModuleWindow* module = Main->activeModule())
                    Main->closeModule(module);
            });
        }
        desk.logout();
    }
    EXPECT_EQ(sweep.modules.size(), size_t(Module::JobAudits) + 1) << "every module window was opened";
    EXPECT_EQ(sweep.panels.size(), size_t(Panel::JobDetails) + 1) << "every work panel was shown";
    EXPECT_GT(sweep.seen.size(), 80u) << "the dialogs, previews and tab pages were looked at: "
                                      << test::listed({sweep.seen.begin(), sweep.seen.end()}).toStdString();
    sweep.expectAllFit();
}

// The windows that an operator opens all day from his panels: the diary item, the contractor's contacts, the standard
// texts, the job window and the accounts' comment window that it leads to.
TEST(Frame, TheWindowsThatTheOperatorsPanelsOpenFitTheSmallestDesk) {
    Sweep sweep;
    test::Desk& desk = sweep.desk;
    desk.login("OP1", "OPERATOR");
    desk.grid("IB_QJobsAll").focus();
    desk.popup("New Diary Item").expectWindow("Diary Item");
    sweep.backToTheMainWindow();
    desk.grid("IB_QJobsUnAssigned").focus();
    desk.press("F8").popup("View Contractor Contacts");
    EXPECT_NE(desk.frontWindow(), Main);
    sweep.backToTheMainWindow();
    desk.press("Shift+F8").expectDialog("Cancel Job Allocation").answer("OK");
    desk.press("F6").focusOn("PROBLEM").popup("Insert Standard Text");
    EXPECT_NE(desk.frontWindow(), Main);
    sweep.backToTheMainWindow();
    desk.press("Shift+F6").expectDialog("Cancel Job Creation").answer("OK");
    desk.press("F5").grid("IB_QJobsAll").focus();
    desk.popup("View Job Details").expectWindow("Job Details");
    turnEveryPage(desk);
    desk.press("F7").expectWindow("Accounts Fax/Comment");
    sweep.backToTheMainWindow();
    sweep.expectAllFit();
}

} // namespace
