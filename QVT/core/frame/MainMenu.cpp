// The menu bar, the toolbar, and what each role may use of them.
#include "QVT/core/Main.h"
#include "QVT/images/Images.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Paths.h"

namespace {

/// A command, a submenu (it has items) or a separator (it has nothing).
struct Entry {
    const char* caption = "";
    const char* command = "";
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
    {"Job Comment Templates", "editJobCommentTemplatesClick", "", "comment"},
    {"Contractor/Wildcard Response Templates", "ContractorResponseTemplates1Click"},
    {"Edit Auditor List", "AuditorList1Click", "", "audit"},
    {"Purchase Order Notes", "PurchaseOrderNotes1Click", "", "document"},
    {"Edit GL Codes", "EditGLCodes1Click", "", "money"},
    {"Role Comment Profiles", "RoleCommentProfiles1Click", "", "chart"},
    separator,
    {"Application Lookup Tables", "ApplicationAdministration1Click", "", "list"},
    {"Contract Administration", "ContractAdmin1Click", "", "contract"},
    {"Standard Job Text", "StandardJobText1Click", "", "edit"},
    separator,
    {"Browse Batch Records", "BrowseBatchRecords1Click", "", "batch"},
    {"Browse Broadcast Messages", "BrowseBroadcastMessages1Click", "", "broadcast"},
    separator,
    {"Finalise DODE Closed Jobs", "FinaliseDODEClosedJobs1Click", "", "complete"},
    {"Role Audit", "RoleAudit1Click", "", "users"},
    {"Close All Transactions", "CloseAllTransactions1Click", "", "database"},
});

const Entry fileMenu = submenu("&File", {
    {"&Open QVT Document", "OpenDataExecute", "", "open"},
    {"Open QVT Sessio&n", "OpenQVTSession1Click", "", "session"},
    {"Explore &Documents Directory", "ExploreDocumentsDirectory1Click", "", "folder"},
    separator,
    systemAdministration,
    submenu("&User Administration", {
        {"&Edit Logon", "acnEditLogonExecute", "", "key"},
        {"&User List", "acnUserListExecute", "", "users"},
    }),
    {"&Preferences", "acnPreferencesExecute", "", "preferences"},
    {"P&rinter Setup", "acnPrintSetupExecute", "", "print"},
    separator,
    {"&Cancel Edits", "acnRollBackExecute", "", "undo"},
    {"&Save Edits", "BtnSaveAsClick", "Ctrl+S", "save"},
    separator,
    {"E&xit", "BtnFileExitClick", "", "exit"},
});

const Entry jobsMenu = submenu("&Jobs", {
    {"&New Callout", "acnNewCalloutExecute", "F6", "new-callout"},
    {"New Callout Session", "NewCalloutSession1Click", "Ctrl+F6", "session"},
    {"&Allocate Job", "acnAllocateJobExecute", "F8", "allocate"},
    {"New Job &Comment/Fax/Memo", "JobComment1Click", "F7", "comment"},
    separator,
    {"Cancel New Callout", "CancelNewJobCallout1Click", "Shift+F6", "cancel-callout"},
    {"Cancel Job Allocation", "CancelJobAllocation1Click", "Shift+F8", "cancel"},
    {"Cancel Fax/Memo", "CancelFaxMemo1Click", "Shift+F7", "cancel"},
    separator,
    {"Sa&ve Job/Allocation/Memo/Fax", "acnSaveJobExecute", "F9", "save-job"},
    separator,
    {"Job S&tatus", "acnViewJobStatusExecute", "F5", "board"},
    {"A&ll Jobs", "AllJobs1Click", "Shift+F5", "list"},
    {"Job &Details", "viewJobDetailsClick", "", "job"},
    {"Job A&udits", "acnJobAuditsExecute", "", "audit"},
    {"&Search", "Search1Click", "F3", "search"},
});

const Entry customersMenu = submenu("C&ustomers", {
    {"Client &Portfolios", "ClientPortfolios1Click", "", "site"},
    {"Customer &Details", "ViewCustomersClick", "", "customer"},
});

const Entry contractorsMenu = submenu("C&ontractors", {
    {"Contractor &Details", "viewContractorsClick", "", "contractor"},
    separator,
    {"Invoice &Entry", "Accounts1Click", "", "invoice"},
    // The key is only shown: it belongs to Allocate Job, which leads the accounts staff here.
    {"Invoice &Checking\tF8", "InvoiceChecking1Click", "", "invoice-check"},
    {"&Process AP Voucher(s)", "ProcessVouchers1Click", "", "money"},
    {"Process Accounts &Receivables", "ProcessAccountsReceivables1Click", "", "money"},
    {"Create AP &Batch Voucher", "CreateBatchVoucher1Click", "", "batch"},
});

const Entry reportsMenu = submenu("&Reports", {
    {"Print &Purchase Order", "POrderClick", "", "print"},
    {"Job &Comments", "ApplicationChecklist1Click", "", "comment"},
    {"Job &Details", "JobDetails1Click", "", "job"},
    {"Client &Survey", "ClientSurvey1Click"},
    separator,
    submenu("Contractor's &Work", {
        {"&Print", "ContractorsWork1Click", "", "print"},
        {"&Fax", "Fax1Click", "", "fax"},
        {"&Email", "Email1Click", "", "mail"},
    }),
    {"Contractors On&Hold", "ContractorsONHold1Click", "", "hold"},
    submenu("&Batch Transmissions", {
        {"Broadcast Contractor's &Work", "BroadcastContractorCurrentWork1Click", "", "broadcast"},
        {"&View Survey Summary", "ViewSurveySummary1Click", "", "preview"},
        {"Broadcast Client &Surveys", "BroadcastClientSurveys1Click", "", "broadcast"},
    }),
    separator,
    {"Pre-&Invoice Report", "PreInvoiceReport1Click", "", "invoice"},
    {"Jobs Requiring &Followup", "JobsRequiringFollowup1Click"},
    {"Jobs awaiting &approval", "Jobsawaitingapproval1Click"},
    {"Jobs awaiting &estimate", "Jobsawaitingestimate1Click"},
    {"Jobs Requiring Photos", "JobsRequiringPhotos1Click"},
    separator,
    {"Invoice Statistics", "InvoiceStatistics1Click", "", "chart"},
    {"Checking Statistics", "ChecingStatistics1Click", "", "chart"},
    {"Docket Processing Statistics", "DocketProcessingStatistics1Click", "", "chart"},
    separator,
    {"Print &Options", "PrintOptionsClick", "", "report"},
});

const Entry helpMenu = submenu("&Help", {
    {"Help &Contents", "GeneralInformationHelpClick", "F1", "help"},
    {"Help Contents (&Webhelp)", "HelpContentsWebhelp1Click", "", "web"},
    {"Show &Statistics", "ShowStatistics1Click", "", "chart"},
    {"Search for &Help on...", "SearchforHelponClick", "", "search"},
    {"What's &This", "WhatsThis2Click", "Shift+F1", "whats-this"},
    separator,
    {"Server Status", "acnServerStatusExecute", "", "database"},
    {"SQL Monitor", "SQLMonitor1Click", "", "monitor"},
    {"zorv Tracker Website", "acnzorvTrackerExecute", "", "web"},
    {"&Quick Support", "QuickSupport1Click", "", "phone"},
    {"Open zorv Updater", "OpenmUpdater1Click", "", "download"},
    {"Update zorvUpdater", "UpdatezorvUpdater1Click", "", "download"},
    {"Test &Fax", "testRightFax", "", "fax"},
    separator,
    {"&About QVT", "AboutClick", "", "info"},
});

// clang-format on

/// Commands of the toolbar alone.
const std::vector<Entry> toolbarOnly{
    {"What's This", "acnWhatsThis", "", "whats-this"},
    {"SQL Monitor", "acnMonitorExecute", "", "monitor"},
};

const QStringList toolbar{"BtnSaveAsClick",        "acnNewCalloutExecute", "acnJobAuditsExecute",
                          "acnPreferencesExecute", "acnSaveJobExecute",    "acnViewJobStatusExecute",
                          "acnWhatsThis",          "acnMonitorExecute",    "GeneralInformationHelpClick",
                          "BtnFileExitClick"};

QAction* describe(const Entry& entry) {
    QAction* action = Main->action(entry.command);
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
        else if (*entry.command)
            menu->addAction(describe(entry));
        else
            menu->addSeparator();
    }
    return menu;
}

void allowAll(const QStringList& names, bool allowed) {
    for (const QString& name : names)
        Main->allow(name, allowed);
}

void showAll(const QStringList& names, bool visible) {
    for (const QString& name : names)
        Main->action(name)->setVisible(visible);
}

} // namespace

void TMain::buildMenus() {
    for (const Entry* menu : {&fileMenu, &jobsMenu, &customersMenu, &contractorsMenu, &reportsMenu, &helpMenu})
        menuBar()->addMenu(makeMenu(*menu, menuBar()));
    reportsMenu_ = menuBar()->findChild<QMenu*>(reportsMenu.caption);
    forms::on(menuBar()->findChild<QMenu*>(systemAdministration.caption), &QMenu::aboutToShow, this,
              [this] { Administration1Click(); });
    action("BtnSaveAsClick")->setStatusTip("Save Data");
    action("acnRollBackExecute")->setStatusTip("Cancel your edits since the last time you saved");

    ActionToolBar1 = addToolBar("Commands");
    ActionToolBar1->setMovable(false);
    ActionToolBar1->setIconSize({20, 20});
    ActionToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setContextMenuPolicy(Qt::NoContextMenu);
    for (const Entry& entry : toolbarOnly)
        describe(entry);
    for (const QString& name : toolbar)
        ActionToolBar1->addAction(action(name));
}

void TMain::applyRoleRules() {
    const TSession& session = *dmLocalStore;
    const bool isOperator = session.roleIs(Role::Operator);
    const bool isAccounts = session.roleIs(Role::Accounts);

    reportsMenu_->menuAction()->setVisible(session.SessionConnected);
    showAll({"acnMonitorExecute"}, QFileInfo::exists(platform::programFile("admin.ini")));
    showAll({"acnServerStatusExecute", "SQLMonitor1Click"},
            session.isSysdba() || GetPCName() == platform::deployment("Workstations/Administrator"));
    showAll({"DeleteActionExecute", "CancelJob1Click", "CancelJob2Click", "ToggleONHOLD1Click",
             "PlaceTemporaryHOLD1Click", "InsertContractor1Click", "DeleteContractor1Click"},
            session.isAdmin());

    allow("RoleAudit1Click", session.roleIs(Role::RdbAdmin));
    allowAll({"BroadcastContractorCurrentWork1Click", "ViewSurveySummary1Click", "BroadcastClientSurveys1Click"},
             session.isAdmin() || isOperator);
    allowAll({"ClientPortfolios1Click", "Accounts1Click", "InvoiceChecking1Click", "CreateBatchVoucher1Click",
              "ProcessVouchers1Click", "ProcessAccountsReceivables1Click", "PreInvoiceReport1Click",
              "acnToggleJobCompleteExecute"},
             !isOperator);
    allowAll({"AllJobs1Click", "acnNewCalloutExecute", "CancelNewJobCallout1Click", "CancelJobAllocation1Click",
              "viewJobDetailsClick", "ViewCustomersClick"},
             !isAccounts);
    Administration1Click();
    useAccountsComment(session.roleIs(Role::Accounts, Role::Manager, Role::RdbAdmin));

    // A later login may bring another role.
    if (isAccounts) {
        describe({"Invoice &Entry", "acnViewJobStatusExecute", "F5", "invoice"});
        describe({"&Invoice Checking", "acnAllocateJobExecute", "F8", "invoice-check"});
    } else {
        describe({"Job S&tatus", "acnViewJobStatusExecute", "F5", "board"});
        describe({"&Allocate Job", "acnAllocateJobExecute", "F8", "allocate"});
    }
}

void TMain::Administration1Click() {
    allowAll({"editJobCommentTemplatesClick", "AuditorList1Click", "ContractorResponseTemplates1Click",
              "PurchaseOrderNotes1Click"},
             dmLocalStore->isAdmin());
    allowAll({"EditGLCodes1Click", "ApplicationAdministration1Click", "ContractAdmin1Click", "StandardJobText1Click"},
             dmLocalStore->isAdmin() || dmLocalStore->roleIs(Role::Accounts));
}
