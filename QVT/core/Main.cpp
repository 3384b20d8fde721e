#include "QVT/core/Main.h"

#include "QVT/core/BoardPanel.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Machine.h"
#include "lib/platform/Shell.h"

using namespace forms;

TMain* Main = nullptr;

namespace {

struct PanelHelp {
    int context;
    const char* keyword = nullptr; ///< null when the panel has no page of its own
};

const std::map<Panel, PanelHelp> panelHelp{
    {Panel::None, {1000}},
    {Panel::Board, {1100, "job_status"}},
    {Panel::Callout, {1040, "job_callout"}},
    {Panel::Allocation, {1170, "job_allocation"}},
    {Panel::Customers, {1243}},
    {Panel::Contractors, {1244, "contractor_details"}},
    {Panel::Comment, {1190}},
    {Panel::JobDetails, {1242, "job_details"}},
};

QFont frameFont(int points, bool bold) {
    QFont font = QApplication::font();
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

bool serverAnswers() {
    try {
        db::Transaction(dmLocalStore->IB_Connection1, "Probe", db::Isolation::ReadCommitted, db::Access::ReadOnly)
            .start();
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

} // namespace

TMain::TMain() : TWorkArea(this), MainProgBar(new QProgressBar) {
    Main = this;
    setCentralWidget(workArea());
    setMinimumSize(800, 560);
    resize(1280, 800);
    buildMenus();
    buildStatusBar();

    registered.connect([this] { updateCommands(); });
    beforePanelShown.connect([this](Panel kind) {
        applyStyle(kind != Panel::None);
        HelpContext = panelHelp.at(kind).context;
    });
    on(&TransactionTimer, &QTimer::timeout, this, [this] { TransactionTimerTimer(); });

    serveOwnCommands();
    serveOpeners();
}

TMain::~TMain() {
    TransactionTimer.stop();
    hide();
    // Windows, panels and parts may still use the frame as they go.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QPointer<QWidget>& window : QList<QPointer<QWidget>>(windows.begin(), windows.end()))
        if (qobject_cast<QDialog*>(window) && (window->parent() == this || window->testAttribute(Qt::WA_DeleteOnClose)))
            delete window;
    clearWorkArea();
    parts_.clear();
    Main = nullptr;
}

TBoardPanel& TMain::board() {
    return *panel<TBoardPanel>(Panel::Board);
}

void TMain::FormCreate() {
    const TSession& session = *dmLocalStore;
    setWindowTitle(session.NewCalloutSession ? "QVT [New Callout]" : "Kelbo Region - QVT");
    LoadSettings();
    applyAutoSaveSettings();
    ShowWorkPanel(session.SessionConnected && session.roleIs(Role::Operator) ? Panel::Board : Panel::None);
    startSession();
    afterCreate();
}

void TMain::startSession() {
    const TSession& session = *dmLocalStore;
    applyRoleRules();
    showSessionStatus();
    if (session.usesJobBoard() && session.ConnectionUsable && !session.NewCalloutSession)
        board().StartJobBoard();
    if (session.SessionConnected && session.roleIs(Role::Operator))
        board().registerEvents();
}

void TMain::FormShow() {
    const TSession& session = *dmLocalStore;
    if (session.SessionConnected && !session.ProgramEnding && !session.roleIs(Role::Operator))
        guarded([&] { run(session.roleIs(Role::Accounts) ? cmd::Accounts1Click : cmd::ClientPortfolios1Click); });
    afterShow();
}

qint64 TMain::currentJob() const {
    if (const TWorkPanel* panel = currentPanel())
        return panel->currentJob();
    const TModuleWindow* window = activeModule();
    return window ? window->currentJob() : 0;
}

void TMain::serveOwnCommands() {
    serve(cmd::BtnSaveAsClick, [this] { BtnSaveAsClick(); });
    serve(cmd::CloseAllTransactions1Click, [this] { CloseAllTransactions1Click(); });
    serve(cmd::acnRollBackExecute, [this] { acnRollBackExecute(); });
    serve(cmd::acnSaveJobExecute, [this] { acnSaveJobExecute(); });
    serve(cmd::GeneralInformationHelpClick, [this] { GeneralInformationHelpClick(); });
    serve(cmd::OpenQVTSession1Click, [this] { startSecondCopy(); });
    serve(cmd::BtnFileExitClick, [this] {
        board().storeSplitters();
        close();
    });
}

void TMain::acnSaveJobExecute() {
    requireConnection();
    beforeSaveJob();
    if (TWorkPanel* showing = currentPanel())
        showing->save();
}

void TMain::buildStatusBar() {
    for (const int width : {350, 150, 150, 100, 100, 500}) {
        auto* panel = new QLabel;
        panel->setTextFormat(Qt::PlainText);
        panel->setIndent(4);
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        panel->setMinimumWidth(std::min(width, 150));
        statusPanels_.push_back(panel);
        statusBar()->addPermanentWidget(panel, width);
    }
    MainProgBar->setFixedWidth(160);
    statusBar()->addPermanentWidget(MainProgBar);
    MainProgBar->hide();
    statusBar()->setStyleSheet("QStatusBar::item { border: none; border-right: 1px solid palette(mid); }");
}

void TMain::setStatus(int panel, const QString& text) {
    statusPanels_.at(panel)->setText(text);
    // Long work follows some messages without a turn of the event loop.
    statusPanels_[panel]->repaint();
}

QString TMain::status(int panel) const {
    return statusPanels_.at(panel)->text();
}

void TMain::showSessionStatus() {
    const TSession& session = *dmLocalStore;
    setStatus(1, "D:" + session.IB_Connection1.login.server);
    setStatus(2, settings.UseFax ? "F:" + settings.FaxServerName : "Fax not in use");
    if (!session.SessionConnected) {
        setStatus(3, "Not connected");
        setStatus(4, {});
        setStatus(5, {});
        return;
    }
    setStatus(3, session.operatorCode());
    setStatus(4, session.roleName());
    setStatus(5, session.operatorName() + (session.RoleOfTheDay.isEmpty() ? "" : "; " + session.RoleOfTheDay));
}

void TMain::applyStyle(bool large) {
    const QFont font = frameFont(large ? 10 : 8, large);
    menuBar()->setFont(font);
    ActionToolBar1->setFont(font);
    for (QWidget* button : ActionToolBar1->findChildren<QToolButton*>())
        button->setFont(font);
    QToolTip::setFont(frameFont(large ? 11 : 8, large));
    statusBar()->setFixedHeight(large ? 24 : 21);
}

void TMain::emailThreadStarted() {
    setStatus(0, "Email Threads: " + QString::number(++emailThreads_));
}

void TMain::emailThreadEnded() {
    setStatus(0, "Email Threads: " + QString::number(--emailThreads_));
    if (emailThreads_ == 0)
        afterLastEmail();
}

void TMain::HelpContextCall(int, const QString& keyword) {
    const QString page = platform::deployment("Web/Help") + "/apphelp/qvt/index.html?" + keyword.toLower() + ".htm";
    // Long enough to hear that the desktop has nothing to open it with, which would otherwise be told to nobody.
    if (const auto opened = platform::openUrl(page, platform::Launch::Wait::Briefly); !opened)
        forms::showError("Help", {"The help page could not be opened:", page, opened.error});
}

void TMain::setHelp(int context, const QString& keyword) {
    HelpContext = context;
    HelpKeyword = keyword;
}

void TMain::GeneralInformationHelpClick() {
    for (const auto& [kind, help] : panelHelp)
        if (isShowing(kind) && help.keyword)
            return HelpContextCall(help.context, help.keyword);
    if (const TModuleWindow* window = activeModule(); window && !window->HelpKeyword.isEmpty())
        return HelpContextCall(0, window->HelpKeyword);
    HelpContextCall(HelpContext, HelpKeyword.isEmpty() ? "introduction" : HelpKeyword);
}

QString TMain::GetPCName() {
    return platform::computerName();
}

void TMain::startSecondCopy(const QStringList& arguments) {
    if (const auto started = platform::startSecondCopy(dmLocalStore->freshLogin().password, arguments); !started)
        AppShowError(started.error);
}

bool TMain::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        setStatus(0, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    if (event->type() == QEvent::WindowActivate && currentPanel())
        guarded([this] { currentPanel()->FormActivate(); });
    return QMainWindow::event(event);
}

void TMain::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!dmLocalStore->hasEnded()) {
        if (SavingEdits || !FormCloseQuery())
            return;
        // Work that could not be saved keeps the window open, unless there is no server left to save it on.
        if (!guarded([this] { FormClose(); })) {
            if (serverAnswers())
                return;
            SaveSettings();
        }
    }
    event->accept();
    dmLocalStore->endProgram();
}

bool TMain::FormCloseQuery() {
    return (emailThreads_ == 0 || confirm("Email Processing", {"It appears that email procesing is currently ongoing.",
                                                               "Are you sure you wish to exit?",
                                                               "Processing will be halted if you continue."})) &&
           panelsMayClose();
}

void TMain::FormClose() {
    board().storeColumnWidths();
    dmLocalStore->IB_TransactionJobDetails.commitAndClose();
    dmLocalStore->IB_TransactionComments.commitAndClose();
    ShowWorkPanel(Panel::None);
    dmLocalStore->IB_TransactionJobStatus.commitAndClose();
    dmLocalStore->IB_TransactionAdmin.commitAndClose();
    using enum Module;
    for (const Module id : {JobAudits, JobInvoicing, ContractListing, ClientTypes, InvoiceChecking, ApplicationAdmin,
                            AccntContractorDetails}) {
        closeModule(id);
        // The user chose to stay and finish something in it.
        if (moduleWindow(id))
            throw db::Abort();
    }
    onClose();
    SaveSettings();
}
