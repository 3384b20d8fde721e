// The menu bar, the toolbar, and what each role may use of them.
#include "QVT/core/Main.h"
#include "QVT/images/Images.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Paths.h"

namespace {

/// A command, a submenu (it has items) or a separator (it has nothing).
struct Entry {
    const char* caption = "";
    std::optional<Cmd> command = {};
    const char* key = "";
    const char* icon = nullptr;
    std::vector<Entry> items = {};
};

const Entry separator;

Entry submenu(const char* caption, std::vector<Entry> items) {
    return {.caption = caption, .items = std::move(items)};
}

// clang-format off
const Entry systemAdministration = submenu("System &Administration", {
    {"Job Comment Templates", cmd::editJobCommentTemplatesClick, "", "comment"},
    {"Contractor/Wildcard Response Templates", cmd::ContractorResponseTemplates1Click},
    {"Edit Auditor List", cmd::AuditorList1Click, "", "audit"},
    {"Purchase Order Notes", cmd::PurchaseOrderNotes1Click, "", "document"},
    {"Edit GL Codes", cmd::EditGLCodes1Click, "", "money"},
    {"Role Comment Profiles", cmd::RoleCommentProfiles1Click, "", "chart"},
    separator,
    {"Application Lookup Tables", cmd::ApplicationAdministration1Click, "", "list"},
    {"Contract Administration", cmd::ContractAdmin1Click, "", "contract"},
    {"Standard Job Text", cmd::StandardJobText1Click, "", "edit"},
    separator,
    {"Browse Batch Records", cmd::BrowseBatchRecords1Click, "", "batch"},
    {"Browse Broadcast Messages", cmd::BrowseBroadcastMessages1Click, "", "broadcast"},
    separator,
    {"Finalise DODE Closed Jobs", cmd::FinaliseDODEClosedJobs1Click, "", "complete"},
    {"Role Audit", cmd::RoleAudit1Click, "", "users"},
    {"Close All Transactions", cmd::CloseAllTransactions1Click, "", "database"},
});

const Entry fileMenu = submenu("&File", {
    {"&Open QVT Document", cmd::OpenDataExecute, "", "open"},
    {"Open QVT Sessio&n", cmd::OpenQVTSession1Click, "", "session"},
    {"Explore &Documents Directory", cmd::ExploreDocumentsDirectory1Click, "", "folder"},
    separator,
    systemAdministration,
    submenu("&User Administration", {
        {"&Edit Logon", cmd::acnEditLogonExecute, "", "key"},
        {"&User List", cmd::acnUserListExecute, "", "users"},
    }),
    {"&Preferences", cmd::acnPreferencesExecute, "", "preferences"},
    {"P&rinter Setup", cmd::acnPrintSetupExecute, "", "print"},
    separator,
    {"&Cancel Edits", cmd::acnRollBackExecute, "", "undo"},
    {"&Save Edits", cmd::BtnSaveAsClick, "Ctrl+S", "save"},
    separator,
    {"E&xit", cmd::BtnFileExitClick, "", "exit"},
});

const Entry jobsMenu = submenu("&Jobs", {
    {"&New Callout", cmd::acnNewCalloutExecute, "F6", "new-callout"},
    {"New Callout Session", cmd::NewCalloutSession1Click, "Ctrl+F6", "session"},
    {"&Allocate Job", cmd::acnAllocateJobExecute, "F8", "allocate"},
    {"New Job &Comment/Fax/Memo", cmd::JobComment1Click, "F7", "comment"},
    separator,
    {"Cancel New Callout", cmd::CancelNewJobCallout1Click, "Shift+F6", "cancel-callout"},
    {"Cancel Job Allocation", cmd::CancelJobAllocation1Click, "Shift+F8", "cancel"},
    {"Cancel Fax/Memo", cmd::CancelFaxMemo1Click, "Shift+F7", "cancel"},
    separator,
    {"Sa&ve Job/Allocation/Memo/Fax", cmd::acnSaveJobExecute, "F9", "save-job"},
    separator,
    {"Job S&tatus", cmd::acnViewJobStatusExecute, "F5", "board"},
    {"A&ll Jobs", cmd::AllJobs1Click, "Shift+F5", "list"},
    {"Job &Details", cmd::viewJobDetailsClick, "", "job"},
    {"Job A&udits", cmd::acnJobAuditsExecute, "", "audit"},
    {"&Search", cmd::Search1Click, "F3", "search"},
});

const Entry customersMenu = submenu("C&ustomers", {
    {"Client &Portfolios", cmd::ClientPortfolios1Click, "", "site"},
    {"Customer &Details", cmd::ViewCustomersClick, "", "customer"},
});

const Entry contractorsMenu = submenu("C&ontractors", {
    {"Contractor &Details", cmd::viewContractorsClick, "", "contractor"},
    separator,
    {"Invoice &Entry", cmd::Accounts1Click, "", "invoice"},
    // The key is only shown: it belongs to Allocate Job, which leads the accounts staff here.
    {"Invoice &Checking\tF8", cmd::InvoiceChecking1Click, "", "invoice-check"},
    {"&Process AP Voucher(s)", cmd::ProcessVouchers1Click, "", "money"},
    {"Process Accounts &Receivables", cmd::ProcessAccountsReceivables1Click, "", "money"},
    {"Create AP &Batch Voucher", cmd::CreateBatchVoucher1Click, "", "batch"},
});

const Entry reportsMenu = submenu("&Reports", {
    {"Print &Purchase Order", cmd::POrderClick, "", "print"},
    {"Job &Comments", cmd::ApplicationChecklist1Click, "", "comment"},
    {"Job &Details", cmd::JobDetails1Click, "", "job"},
    {"Client &Survey", cmd::ClientSurvey1Click},
    separator,
    submenu("Contractor's &Work", {
        {"&Print", cmd::ContractorsWork1Click, "", "print"},
        {"&Fax", cmd::Fax1Click, "", "fax"},
        {"&Email", cmd::Email1Click, "", "mail"},
    }),
    {"Contractors On&Hold", cmd::ContractorsONHold1Click, "", "hold"},
    submenu("&Batch Transmissions", {
        {"Broadcast Contractor's &Work", cmd::BroadcastContractorCurrentWork1Click, "", "broadcast"},
        {"&View Survey Summary", cmd::ViewSurveySummary1Click, "", "preview"},
        {"Broadcast Client &Surveys", cmd::BroadcastClientSurveys1Click, "", "broadcast"},
    }),
    separator,
    {"Pre-&Invoice Report", cmd::PreInvoiceReport1Click, "", "invoice"},
    {"Jobs Requiring &Followup", cmd::JobsRequiringFollowup1Click},
    {"Jobs awaiting &approval", cmd::Jobsawaitingapproval1Click},
    {"Jobs awaiting &estimate", cmd::Jobsawaitingestimate1Click},
    {"Jobs Requiring Photos", cmd::JobsRequiringPhotos1Click},
    separator,
    {"Invoice Statistics", cmd::InvoiceStatistics1Click, "", "chart"},
    {"Checking Statistics", cmd::ChecingStatistics1Click, "", "chart"},
    {"Docket Processing Statistics", cmd::DocketProcessingStatistics1Click, "", "chart"},
    separator,
    {"Print &Options", cmd::PrintOptionsClick, "", "report"},
});

const Entry helpMenu = submenu("&Help", {
    {"Help &Contents", cmd::GeneralInformationHelpClick, "F1", "help"},
    {"Help Contents (&Webhelp)", cmd::HelpContentsWebhelp1Click, "", "web"},
    {"Show &Statistics", cmd::ShowStatistics1Click, "", "chart"},
    {"Search for &Help on...", cmd::SearchforHelponClick, "", "search"},
    {"What's &This", cmd::WhatsThis2Click, "Shift+F1", "whats-this"},
    separator,
    {"Show Tip of the Day", cmd::ShowTipoftheDay1Click, "", "info"},
    {"Show Startup Tips", cmd::ShowStartupTips1Click},
    separator,
    {"Server Status", cmd::acnServerStatusExecute, "", "database"},
    {"SQL Monitor", cmd::SQLMonitor1Click, "", "monitor"},
    {"zorv Tracker Website", cmd::acnzorvTrackerExecute, "", "web"},
    {"&Quick Support", cmd::QuickSupport1Click, "", "phone"},
    {"Open zorv Updater", cmd::OpenmUpdater1Click, "", "download"},
    {"Update zorvUpdater", cmd::UpdatezorvUpdater1Click, "", "download"},
    {"Test &Fax", cmd::testRightFax, "", "fax"},
    separator,
    {"&About QVT", cmd::AboutClick, "", "info"},
});

// clang-format on

/// Commands of the toolbar alone.
const std::vector<Entry> toolbarOnly{
    {"What's This", cmd::acnWhatsThis, "", "whats-this"},
    {"SQL Monitor", cmd::acnMonitorExecute, "", "monitor"},
};

const Cmd toolbar[]{cmd::BtnSaveAsClick,        cmd::acnNewCalloutExecute, cmd::acnJobAuditsExecute,
                    cmd::acnPreferencesExecute, cmd::acnSaveJobExecute,    cmd::acnViewJobStatusExecute,
                    cmd::acnWhatsThis,          cmd::acnMonitorExecute,    cmd::GeneralInformationHelpClick,
                    cmd::BtnFileExitClick};

QAction* describe(const Entry& entry) {
    QAction* action = Main->action(*entry.command);
    action->setText(entry.caption);
    action->setShortcut(QKeySequence(entry.key));
    // A key that is held down must not save, or start, twice.
    action->setAutoRepeat(false);
    if (entry.icon)
        action->setIcon(TdmImages::icon(entry.icon));
    return action;
}

QMenu* makeMenu(const Entry& menuEntry, QWidget* parent) {
    auto* menu = new QMenu(menuEntry.caption, parent);
    menu->setObjectName(menuEntry.caption);
    for (const Entry& entry : menuEntry.items) {
        if (!entry.items.empty())
            menu->addMenu(makeMenu(entry, menu));
        else if (entry.command)
            menu->addAction(describe(entry));
        else
            menu->addSeparator();
    }
    return menu;
}

void allowAll(std::initializer_list<Cmd> names, bool allowed) {
    for (const Cmd name : names)
        Main->allow(name, allowed);
}

void showAll(std::initializer_list<Cmd> names, bool visible) {
    for (const Cmd name : names)
        Main->action(name)->setVisible(visible);
}

} // namespace

void TMain::buildMenus() {
    for (const Entry* menu : {&fileMenu, &jobsMenu, &customersMenu, &contractorsMenu, &reportsMenu, &helpMenu})
        menuBar()->addMenu(makeMenu(*menu, menuBar()));
    reportsMenu_ = menuBar()->findChild<QMenu*>(reportsMenu.caption);
    forms::on(menuBar()->findChild<QMenu*>(systemAdministration.caption), &QMenu::aboutToShow, this,
              [this] { Administration1Click(); });
    action(cmd::BtnSaveAsClick)->setStatusTip("Save Data");
    action(cmd::acnRollBackExecute)->setStatusTip("Cancel your edits since the last time you saved");

    ActionToolBar1 = addToolBar("Commands");
    ActionToolBar1->setMovable(false);
    ActionToolBar1->setIconSize({20, 20});
    ActionToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setContextMenuPolicy(Qt::NoContextMenu);
    for (const Entry& entry : toolbarOnly)
        describe(entry);
    for (const Cmd name : toolbar)
        ActionToolBar1->addAction(action(name));
}

void TMain::applyRoleRules() {
    const TSession& session = *dmLocalStore;
    const bool isOperator = session.roleIs(Role::Operator);
    const bool isAccounts = session.roleIs(Role::Accounts);

    reportsMenu_->menuAction()->setVisible(session.SessionConnected);
    showAll({cmd::acnMonitorExecute}, QFileInfo::exists(platform::programFile("admin.ini")));
    showAll({cmd::acnServerStatusExecute, cmd::SQLMonitor1Click},
            session.isSysdba() || GetPCName() == platform::deployment("Workstations/Administrator"));
    showAll({cmd::DeleteActionExecute, cmd::CancelJob1Click, cmd::CancelJob2Click, cmd::ToggleONHOLD1Click,
             cmd::PlaceTemporaryHOLD1Click, cmd::InsertContractor1Click, cmd::DeleteContractor1Click},
            session.isAdmin());

    allow(cmd::RoleAudit1Click, session.roleIs(Role::RdbAdmin));
    allowAll(
        {cmd::BroadcastContractorCurrentWork1Click, cmd::ViewSurveySummary1Click, cmd::BroadcastClientSurveys1Click},
        session.isAdmin() || isOperator);
    allowAll({cmd::ClientPortfolios1Click, cmd::Accounts1Click, cmd::InvoiceChecking1Click,
              cmd::CreateBatchVoucher1Click, cmd::ProcessVouchers1Click, cmd::ProcessAccountsReceivables1Click,
              cmd::PreInvoiceReport1Click, cmd::acnToggleJobCompleteExecute},
             !isOperator);
    allowAll({cmd::AllJobs1Click, cmd::acnNewCalloutExecute, cmd::CancelNewJobCallout1Click,
              cmd::CancelJobAllocation1Click, cmd::viewJobDetailsClick, cmd::ViewCustomersClick, cmd::Search1Click},
             !isAccounts);
    Administration1Click();
    useAccountsComment(session.roleIs(Role::Accounts, Role::Manager, Role::RdbAdmin));

    // A later login may bring another role.
    if (isAccounts) {
        describe({"Invoice &Entry", cmd::acnViewJobStatusExecute, "F5", "invoice"});
        describe({"&Invoice Checking", cmd::acnAllocateJobExecute, "F8", "invoice-check"});
    } else {
        describe({"Job S&tatus", cmd::acnViewJobStatusExecute, "F5", "board"});
        describe({"&Allocate Job", cmd::acnAllocateJobExecute, "F8", "allocate"});
    }
}

void TMain::Administration1Click() {
    allowAll({cmd::editJobCommentTemplatesClick, cmd::AuditorList1Click, cmd::ContractorResponseTemplates1Click,
              cmd::PurchaseOrderNotes1Click},
             dmLocalStore->isAdmin());
    allowAll({cmd::EditGLCodes1Click, cmd::ApplicationAdministration1Click, cmd::ContractAdmin1Click,
              cmd::StandardJobText1Click},
             dmLocalStore->isAdmin() || dmLocalStore->roleIs(Role::Accounts));
}
