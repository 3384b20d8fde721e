#include "QVT/core/tools/Tools.h"

#include "QVT/core/Dialog.h"
#include "QVT/core/Guards.h"
#include "QVT/core/LocalStore.h"
#include "QVT/core/Main.h"
#include "QVT/core/Settings.h"
#include "QVT/core/tools/Roles.h"
#include "QVT/core/tools/Tips.h"
#include "lib/forms/About.h"
#include "lib/forms/Guard.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Paths.h"
#include "lib/platform/Shell.h"
#include "lib/platform/Updates.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace forms;

namespace {

QString web(const QString& site) {
    return platform::deployment("Web/" + site);
}

void AboutClick() {
    showAbout(
        {.caption = "About QVT",
         .logo = platform::programFile("QVTLogo.gif"),
         .version = QApplication::applicationVersion().size() > 1 ? QApplication::applicationVersion() : "2.0.0",
         .copyright = "Copyright (c) zorv. All rights reserved.",
         .linkText = QUrl(web("Maker")).host(),
         .linkHint = "click for the zorv wesbite",
         .site = QUrl(web("Maker")),
         .info = "Parts of this software are copyright of their respective holders. Its use is governed by the "
                 "licence agreement that came with it.",
         .warning = "Warning: this computer program is protected by copyright law and international treaties. "
                    "Unauthorised reproduction or distribution of this program, or any portion of it, may "
                    "result in severe civil and criminal penalties.",
         .pictures = {{platform::programFile("ServicesLogo.gif"), "zorv", "click for zorv Website", QUrl(web("Maker"))},
                      {{}, "Database library", "click for IBObjects website", QUrl(web("DatabaseLibrary"))},
                      {{}, "Firebird", "click for Firebird website", QUrl(web("DatabaseServer"))}}},
        Main);
}

/// What's This: the next click on a control opens the help page of the window that holds it.
class WhatsThis : public QObject {
public:
    static void start() {
        static WhatsThis filter;
        qApp->installEventFilter(&filter);
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            stop();
            return true;
        }
        if (event->type() != QEvent::MouseButtonPress || !target->isWidgetType())
            return false;
        stop();
        const QWidget* window = static_cast<QWidget*>(target)->window();
        if (window == Main)
            Main->run(cmd::GeneralInformationHelpClick);
        else if (const auto* dialog = dynamic_cast<const TDialog*>(window); dialog && !dialog->HelpKeyword.isEmpty())
            TMain::HelpContextCall(0, dialog->HelpKeyword);
        else
            Main->run(cmd::GeneralInformationHelpClick);
        return true;
    }

private:
    void stop() {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
};

/// A window of rows from the monitoring tables, as this session's connection sees them.
class MonitorWindow : public QDialog {
public:
    MonitorWindow(const QString& caption, QString sql) : QDialog(Main), sql_(std::move(sql)) {
        setWindowTitle(caption);
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowFlag(Qt::WindowStaysOnTopHint);
        resize(720, 360);
        auto* column = new QVBoxLayout(this);
        table_ = new QTableWidget;
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->horizontalHeader()->setStretchLastSection(true);
        column->addWidget(table_);
        auto* refresh = new QPushButton("Refresh");
        connect(refresh, &QPushButton::clicked, this, [this] { guarded([this] { fill(); }); });
        column->addWidget(refresh, 0, Qt::AlignRight);
        fill();
    }

private:
    void fill() {
        db::Transaction& reading = dmLocalStore->IB_Transaction2;
        const auto rows = reading.rows(sql_);
        reading.commit();
        table_->clear();
        table_->setRowCount(int(rows.size()));
        if (rows.empty())
            return;
        const db::Columns& columns = rows.front().columns();
        table_->setColumnCount(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            table_->setHorizontalHeaderItem(c, new QTableWidgetItem(columns[c].name));
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < columns.size(); ++c)
                table_->setItem(r, c, new QTableWidgetItem(rows[size_t(r)].at(c).text().trimmed()));
        table_->resizeColumnsToContents();
    }

    QString sql_;
    QTableWidget* table_;
};

void acnServerStatusExecute() {
    requireConnection();
    (new MonitorWindow(
         "Application/Interbase Status Information",
         "SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') SERVER_VERSION, D.MON$DATABASE_NAME DATABASE_NAME, "
         "D.MON$PAGE_SIZE PAGE_SIZE, D.MON$ODS_MAJOR || '.' || D.MON$ODS_MINOR ODS, D.MON$OLDEST_TRANSACTION OLDEST, "
         "D.MON$NEXT_TRANSACTION NEXT_TRANSACTION, A.MON$USER LOGIN, A.MON$ROLE SQL_ROLE, "
         "A.MON$REMOTE_ADDRESS ADDRESS, A.MON$TIMESTAMP CONNECTED, "
         "(SELECT COUNT(*) FROM MON$ATTACHMENTS) ATTACHMENTS_SEEN, "
         "(SELECT COUNT(*) FROM MON$TRANSACTIONS T WHERE T.MON$ATTACHMENT_ID = CURRENT_CONNECTION) OPEN_TRANSACTIONS "
         "FROM MON$DATABASE D JOIN MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
        ->show();
}

void SQLMonitor1Click() {
    requireConnection();
    (new MonitorWindow("QVT Monitor",
                       "SELECT S.MON$STATEMENT_ID STATEMENT_ID, S.MON$TRANSACTION_ID TRANSACTION_ID, "
                       "IIF(S.MON$STATE = 1, 'running', IIF(S.MON$STATE = 2, 'stalled', 'idle')) STATE, "
                       "S.MON$TIMESTAMP STARTED, CAST(SUBSTRING(S.MON$SQL_TEXT FROM 1 FOR 2000) AS VARCHAR(2000)) "
                       "SQL_TEXT FROM MON$STATEMENTS S WHERE S.MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                       "AND S.MON$SQL_TEXT IS NOT NULL ORDER BY S.MON$STATEMENT_ID"))
        ->show();
}

void acnPrintSetupExecute() {
    QPrinter printer;
    QPageSetupDialog setup(&printer, Main);
    runModal(setup);
}

QString documentsFolder(bool callCentre) {
    return settings.DataDir + (callCentre ? "/CallCentre" : "/Accounts");
}

void OpenDataExecute() {
    const auto chosen = promptOpenFile("Open QVT Document", documentsFolder(dmLocalStore->roleIs(Role::Operator)),
                                       "QVT document files (*.pdf)");
    if (chosen)
        platform::openFile(*chosen);
}

void ExploreDocumentsDirectory1Click() {
    platform::exploreFolder(documentsFolder(!dmLocalStore->roleIs(Role::Accounts)));
}

void QuickSupport1Click() {
    const QString client = platform::programFile(platform::deployment("Updates/SupportClient"));
    if (!QFileInfo(client).isFile())
        return showError("File Not Found", {"Quick Support application missing."});
    if (const auto started = platform::startProgram(client); !started)
        AppShowError(started.error);
}

void OpenmUpdater1Click() {
    // The updater lies beside this program, wherever it was started from.
    const QString updater = platform::programFile("updater");
    if (!QFileInfo(updater).isFile())
        return showError("File Not Found", {"zorv Updater application missing."});
    if (!confirm("Update QVT", {"QVT Must terminate to update.", "OK to continue?."}))
        return;
    if (const auto started = platform::startProgram(updater); !started)
        return AppShowError(started.error);
    Main->close();
}

void UpdatezorvUpdater1Click() {
    platform::UpdateRequest request{"updater", settings.DownLoadDir};
    platform::useConfiguredProxy(request, settings.ProxyServer, settings.ProxyPort);
    QProgressBar* bar = Main->MainProgBar;
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->show();
    const auto hide = qScopeGuard([bar] { bar->hide(); });
    request.progress = [bar](int percent) { bar->setValue(percent); };
    platform::downloadRelease(request);
    if (const auto installed = platform::installRelease("updater", settings.DownLoadDir); !installed)
        return showError("zorv Updater", {"The updater was not updated: " + installed.failure + "."});
    inform("zorv Updater", {"The updater has been updated."});
}

// ---- The tip of the day. The texts are the installation's, in the file that Folders/Tips names (startuptips.ini
// beside the program), section TIPS, one value per tip; which tip comes next and whether it shows at start are the
// user's, in startuptips.ini in the session folder.

namespace {

/// The main window's one tip component.
struct MainTips {
    std::unique_ptr<TTips> Tips1;
};

std::unique_ptr<TTips>& Tips1() {
    return Main->part<MainTips>().Tips1;
}

} // namespace

QString tipsTexts() {
    const QString file = platform::deployment("Folders/Tips");
    return QFileInfo(file).isAbsolute() ? file : platform::programFile(file);
}

QString tipsState() {
    return settings.SessionDir + "/startuptips.ini";
}

void saveTipsState() {
    QSettings state(tipsState(), QSettings::IniFormat);
    state.setValue("TIPS/NextTip", Tips1()->CurrentTip() + 1);
    state.setValue("TIPS/ShowOnStartup", Tips1()->ShowOnStartup ? 1 : 0);
    state.sync();
    Main->action(cmd::ShowStartupTips1Click)->setChecked(Tips1()->ShowOnStartup);
}

void startTips(bool atStart);

void ShowTipoftheDay1Click() {
    if (!Tips1())
        startTips(false);
    // With no tips the window cannot be made, and nothing shows.
    Tips1()->ShowTip();
}

void startTips(bool atStart) {
    Tips1() = std::make_unique<TTips>();
    Tips1()->UseRegistry = true;
    Tips1()->RegParentKey = tipsTexts();
    Tips1()->RegSubKey = "TIPS";
    Tips1()->loaded();
    Tips1()->OnCloseDialog = saveTipsState;
    const QSettings state(tipsState(), QSettings::IniFormat);
    Tips1()->setCurrentTip(state.value("TIPS/NextTip", 0).toInt());
    Tips1()->ShowOnStartup = state.value("TIPS/ShowOnStartup", 0).toInt() == 1;
    QAction* onStartup = Main->action(cmd::ShowStartupTips1Click);
    onStartup->setCheckable(true);
    onStartup->setChecked(Tips1()->ShowOnStartup);
    if (atStart && Tips1()->ShowOnStartup)
        ShowTipoftheDay1Click();
}

void ShowStartupTips1Click() {
    if (!Tips1())
        startTips(false);
    Tips1()->ShowOnStartup = !Tips1()->ShowOnStartup;
    if (QDialog* shown = Tips1()->dialog())
        if (auto* check = shown->findChild<QCheckBox*>("CheckBox"))
            check->setChecked(Tips1()->ShowOnStartup);
    QSettings state(tipsState(), QSettings::IniFormat);
    state.setValue("TIPS/ShowOnStartup", Tips1()->ShowOnStartup ? 1 : 0);
    state.sync();
    Main->action(cmd::ShowStartupTips1Click)->setChecked(Tips1()->ShowOnStartup);
}

} // namespace

void FinaliseDODEClosedJobs1Click() {
    if (!dmLocalStore->roleIs(Role::DbAdmin, Role::RdbAdmin))
        return showError("Permissions Error", {"DBADMIN role required for this function."});
    db::Transaction& admin = dmLocalStore->IB_TransactionAdmin;
    const qint64 count = admin
                             .value("SELECT COUNT(*) JCOUNT FROM QVTJOB WHERE QVTJOB.BSEMCLOSED='Y' "
                                    "    AND QVTJOB.CANCELLED<>'Y' "
                                    "    AND QVTJOB.FINALISED IS NULL "
                                    "    AND (SELECT FKBATCH FROM QVTINVOICE WHERE QVTINVOICE.FKJOB=QVTJOB.ID) IS NULL")
                             .integer();
    const bool go =
        confirm("Finalise Jobs", {"There are " + QString::number(count) + " jobs currently marked DODE closed but.",
                                  "not finalised. This operation will finalise these jobs.", "Continue?"});
    if (go && count > 0)
        admin.execute("EXECUTE PROCEDURE QVTBSEMFINALISE;");
    admin.commit();
}

void installTools() {
    Main->serve(cmd::AboutClick, AboutClick);
    Main->serve(cmd::HelpContentsWebhelp1Click,
                [] { platform::openUrl(QUrl(web("Help") + "/apphelp/qvt/index.html")); });
    Main->serve(cmd::SearchforHelponClick,
                [] { platform::openUrl(QUrl(web("Help") + "/apphelp/qvt/index.html?search.htm")); });
    Main->serve(cmd::WhatsThis2Click, WhatsThis::start);
    Main->serve(cmd::acnWhatsThis, WhatsThis::start);
    Main->serve(cmd::acnServerStatusExecute, acnServerStatusExecute);
    Main->serve(cmd::SQLMonitor1Click, SQLMonitor1Click);
    Main->serve(cmd::acnMonitorExecute, SQLMonitor1Click);
    Main->serve(cmd::acnPrintSetupExecute, acnPrintSetupExecute);
    Main->serve(cmd::OpenDataExecute, OpenDataExecute);
    Main->serve(cmd::ExploreDocumentsDirectory1Click, ExploreDocumentsDirectory1Click);
    Main->serve(cmd::QuickSupport1Click, QuickSupport1Click);
    Main->serve(cmd::acnzorvTrackerExecute,
                [] { platform::openUrl(QUrl(web("Tracker") + "/index.php?do=index&project=3")); });
    Main->serve(cmd::FinaliseDODEClosedJobs1Click, FinaliseDODEClosedJobs1Click);
    Main->serve(cmd::OpenmUpdater1Click, OpenmUpdater1Click);
    Main->serve(cmd::UpdatezorvUpdater1Click, UpdatezorvUpdater1Click);
    Main->serve(cmd::RoleAudit1Click, TRoleAudit::RoleAudit1Click);
    Main->serve(cmd::RoleCommentProfiles1Click, TRoleProfiles::RoleCommentProfiles1Click);
    Main->serve(cmd::ShowTipoftheDay1Click, ShowTipoftheDay1Click);
    Main->serve(cmd::ShowStartupTips1Click, ShowStartupTips1Click);
    Main->afterShow.connect(Main, [] { guarded([] { startTips(true); }); });
    Main->onClose.connect(Main, [] { Tips1().reset(); });
}
