#include "QVT/admin/preferences/Preferences.h"

#include "QVT/core/Main.h"
#include "QVT/core/board/JobBoard.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Paths.h"
#include "lib/platform/net/Mail.h"
#include "lib/platform/net/Network.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QSpinBox>

using namespace forms;

namespace {

struct PageHelp {
    const char* caption;
    int context;
    const char* keyword;
};

// In the order of the tabs; the roles decide which of them show.
constexpr PageHelp pageHelp[] = {
    {"Paths && Settings", 1070, "Paths__Settings"},
    {"Desktop", 1080, "Desktop"},
    {"Saving && Backup", 1090, "Saving"},
    {"Error Reporting", 0, "Error_Reporting"},
    {"Server Info", 1289, "Server_Info"},
    {"Accounts", 1290, "Accounts"},
    {"Dunning", 1296, "Dunning"},
};
enum PageNumber { PathsPage, DesktopPage, SavingPage, ErrorsPage, ServerPage, AccountsPage, DunningPage };

const QList<int> idleTimeouts{250, 500, 1000, 2000, 5000};

/// An edit that also offers a list: F2, a double click or its button opens it.
Control<Edit> listEdit(const QString& caption, const QStringList& entries) {
    Control<Edit> control = edit(caption);
    Edit* box = control.get();
    return control.picker([box, entries] {
        QMenu list(box);
        for (const QString& entry : entries)
            list.addAction(entry, box, [box, entry] { box->setText(entry); });
        list.setMinimumWidth(box->width());
        list.exec(box->mapToGlobal(QPoint(0, box->height())));
    });
}

QStringList listOf(const QStringList& first, const QString& key) {
    QStringList entries = first + platform::deploymentList(key);
    entries.removeAll(QString());
    entries.removeDuplicates();
    return entries;
}

/// A folder box whose "..." writes the chosen folder at once into the setting and the box.
Item folderBox(const QString& caption, Edit*& box, QString* setting, const QString& dialogCaption,
               const QString& title) {
    Control<Edit> control = edit(caption).as(box);
    Edit* target = box;
    if (!setting)
        return control;
    Control<QPushButton> browse = button("...", [=] {
        QFileDialog dialog(target->window(), dialogCaption + " - " + title, target->text());
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        *setting = QDir::cleanPath(dialog.selectedFiles().constFirst());
        target->setText(*setting);
    });
    browse.get()->setFixedWidth(32);
    return Row{control, browse};
}

Item colourBox(const QString& caption, ColourBox& box, const QColor& standard, std::function<void()> onDefault = {}) {
    box.swatch = new QLabel;
    box.swatch->setMinimumSize(90, 20);
    box.swatch->setFrameShape(QFrame::Box);
    box.swatch->setAutoFillBackground(true);
    ColourBox* target = &box;
    Control<QPushButton> choose = button("...", [target] {
        QColorDialog dialog(target->colour, target->swatch->window());
        dialog.setOptions(QColorDialog::DontUseNativeDialog);
        const QRgb presets[] = {0xB9E6E0, 0xFFEAEA, 0xFFFFE8, 0xD2FFE9, 0xFFFF80, 0xEFFDE1};
        for (int index = 0; index < 6; ++index)
            QColorDialog::setCustomColor(index, QColor(presets[index]));
        if (runModal(dialog) == QDialog::Accepted)
            target->show(dialog.currentColor());
    });
    choose.get()->setFixedWidth(32);
    return Row{labelled(caption, box.swatch), choose,
               button("Default",
                      [target, standard, onDefault] {
                          target->show(standard);
                          if (onDefault)
                              onDefault();
                      }),
               stretch()};
}

/// The stored colours are the other way round: blue, green, red.
QColor fromStored(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

bool isWholeNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

void ColourBox::show(const QColor& value) {
    colour = value;
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, value);
    swatch->setPalette(palette);
}

TPreferences::TPreferences() : TDialog("QVT Preferences") {
    const TSession& session = *dmLocalStore;
    pages_ = {PathsPage, DesktopPage, SavingPage, ErrorsPage};
    if (session.isAdmin())
        pages_.push_back(ServerPage);
    if (session.roleIs(Role::Accounts))
        pages_.insert(pages_.end(), {AccountsPage, DunningPage});
    std::vector<forms::Page> shown;
    for (const int number : pages_) {
        QWidget* content = std::array<std::function<QWidget*()>, 7>{
            [this] { return pathsPage(); },  [this] { return desktopPage(); }, [this] { return savingPage(); },
            [this] { return errorsPage(); }, [this] { return serverPage(); },  [this] { return accountsPage(); },
            [this] { return dunningPage(); }}[number]();
        shown.push_back({pageHelp[number].caption, labelled({}, content)});
    }
    Column{
        Tabs(shown).as(tabs_),
        Row{stretch(), button("Save && Close", [this] { OKBtnClick(); }).isDefault(),
            button("Cancel", [this] { CancelBtnClick(); }), button("&Help", [this] { HelpBtnClick(); })},
    }
        .attachTo(this);
    const auto stored = std::ranges::find(pages_, settings.PrefsPage);
    tabs_->setCurrentIndex(stored == pages_.end() ? 0 : int(stored - pages_.begin()));
    QObject::connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && pages_[size_t(index)] == ServerPage)
            guarded([this] { TabSheet3Show(); });
    });
    setMinimumWidth(780);
    load();
}

TPreferences::~TPreferences() = default;

QWidget* TPreferences::pathsPage() {
    auto* page = new QWidget;
    Column{
        Form{
            folderBox("Import Directory:", ImportDir, &settings.ImportDir, "Import Directory",
                      "Select shared import directory"),
            folderBox("Export Directory:", ExportDir, &settings.ExportDir, "Export Directory",
                      "Select shared export directory"),
            folderBox("Document Directory:", DataDir, &settings.DataDir, "Document Directory",
                      "Select shared document directory"),
            edit("Program Directory:").as(ProgramDir).readOnly().enabled(false),
            Row{listEdit("Server Name:", listOf({platform::deployment("Database/Server"),
                                                 platform::deployment("Database/ApprovedServer")},
                                                "Database/OtherServers"))
                    .as(ServerName),
                button("Test Connection", [this] { BitBtn1Click(); })},
            listEdit("Remote Database Path && Filename:", {"vqx", "testdata"}).as(DBName),
            Row{listEdit("Fax Server Name:", listOf({platform::deployment("Fax/Server")}, "Fax/OtherServers"))
                    .as(FaxServerName),
                button("Test Fax", [this] { TestFaxServer(); })},
        },
        Row{check("Use Fax").as(UseFax), check("Test Fax ONLY").as(UseTestFax), check("Use Auth").as(UseFaxAuth),
            stretch()},
        Form{edit("Test Fax Number:").chars(16).as(TestFaxNo)},
        Group("Fax Server Type", radios({}, {}, {{"Use MSFax"}, {"Use RightFax"}}).as(FaxServerType)),
        stretch(),
    }
        .attachTo(page);
    return page;
}

QWidget* TPreferences::desktopPage() {
    auto* page = new QWidget;
    const auto contractorDefault = [] {
        settings.Splitter3 = 390;
        Main->board().restoreSplitters();
    };
    Column{
        Group("Colours",
              Form{
                  colourBox("Contractor", Std1Color, fromStored(14810607), contractorDefault),
                  colourBox("Job", Std2Color, fromStored(15395583)),
                  colourBox("Client", Std3Color, fromStored(15269887)),
                  colourBox("Accounts", Std4Color, fromStored(14739129)),
                  colourBox("EditColour", EditingColor, fromStored(13303807)),
              }),
        Form{folderBox("Session Settings Save Directory", SessionDir, &settings.SessionDir,
                       "Session Settings Directory", "Select session settings directory")},
        check("Process batches via printer when fax fails").as(ProcessViaPrinter),
        check("Print directly (no preview)").as(DirectPrint),
        check("Debug Transaction Control").as(Debug),
        check("Use Live Spell Check").as(UseLiveSpellCheck),
        Form{edit("Days - Previous Jobs").chars(6).as(PreviousJobDays),
             dateEdit("Statistics Start Date").as(StatsDate)},
        stretch(),
    }
        .attachTo(page);
    return page;
}

QWidget* TPreferences::savingPage() {
    auto* page = new QWidget;
    MinutesToSaver = new QSpinBox;
    MinutesToSaver->setRange(1, 20);
    Column{check("Use Auto-Save Timer").as(UseAutoSave), Form{labelled("Minutes between Saves:", MinutesToSaver)},
           stretch()}
        .attachTo(page);
    return page;
}

QWidget* TPreferences::errorsPage() {
    auto* page = new QWidget;
    std::vector<Option> prefixes;
    for (const char* prefix : {"NGW", "SMTP", "MAILTO", "INTERNET"})
        prefixes.push_back({prefix, prefix});
    QStringList timeouts;
    for (const int timeout : idleTimeouts)
        timeouts << QString::number(timeout);
    Column{
        paragraph("These settings apply to error/exception reporting. The default settings should apply. It is, "
                  "however, possible to turn off email reporting completely. Additionally, you may be requested to "
                  "make changes to these settings from time to time."),
        Form{
            Row{edit("SMTP Host:").as(SMTPHost), button("Test Send", [this] { SpeedButton12Click(); })},
            edit("User ID:").as(SMTPUserID),
            edit("Password:").password().as(SMTPPWord),
        },
        Group("Email Settings",
              radios({}, {}, {{"Do not Send"}, {"Use Email Client"}, {"Use SMTP Client"}}).as(ZuvideEmail)),
        check("Ask before sending error reports").as(ZuvideEmailReports),
        Form{lookup("Email Prefix:", {}, prefixes).as(GWPrefix),
             listEdit("Idle Timeout:", timeouts).chars(8).as(IdleTimeout)},
        check("Use SMTP Authentication").as(UseSMTPAuthentication),
        stretch(),
    }
        .attachTo(page);
    return page;
}

QWidget* TPreferences::serverPage() {
    auto* page = new QWidget;
    monitor_ = std::make_unique<db::Transaction>(dmLocalStore->IB_Connection1, "IB_TransactionMonitor",
                                                 db::Isolation::Concurrency, db::Access::ReadOnly);
    // The row keeps the login itself, which the caption shortens.
    IB_QAttachments = std::make_unique<db::DataSet>(
        *monitor_, "IB_QAttachments",
        "SELECT MON$ATTACHMENT_ID, TRIM(MON$USER) MON$USER FROM MON$ATTACHMENTS "
        "WHERE MON$USER IS NOT NULL AND MON$SYSTEM_FLAG = 0 ORDER BY MON$USER, MON$ATTACHMENT_ID");
    IB_QAttachments->key({"MON$ATTACHMENT_ID"}).calculated("USERNAME", [](const db::Row& row) {
        const QString login = row["MON$USER"].text();
        if (login == "SYSDBA" || login == "REPL")
            return login;
        if (login.startsWith("0Q0"))
            return login.mid(3);
        if (login.startsWith("0H0"))
            return login.mid(3) + " (HYQ)";
        if (login.startsWith("0V0"))
            return login.mid(3) + " (VQX)";
        if (login.startsWith("01"))
            return login.mid(2, 32) + " (DHJ)";
        return login;
    });
    attachments_ = new TzorvGrid(*IB_QAttachments);
    attachments_->setObjectName("IB_QAttachments");
    attachments_->column("USERNAME", "User Name").stretch();
    setPopup(attachments_, {{"Refresh", [this] { Refresh1Click(); }},
                            {"Kill this connection", [this] { Killthisconnection1Click(); }}});
    Column{
        Form{Row{edit("Proxy Server / Port  :").as(ProxyServer), edit({}).chars(6).as(ProxyPort)}},
        Form{
            labelled("Database Version:", new QLabel).as(DatabaseVersion),
            labelled("Connection Count:", new QLabel).as(ConnectionCount),
            labelled("Current Memory:", new QLabel).as(CurrentMemory),
            labelled("Maximum Memory:", new QLabel).as(MaximumMemory),
        },
        Item(attachments_).grow(),
    }
        .attachTo(page);
    return page;
}

QWidget* TPreferences::accountsPage() {
    auto* page = new QWidget;
    Column{
        Form{Row{edit("SAP Export Folder").as(SAPExportDir), button("Test Export Folder", [this] { BitBtn3Click(); })}},
        Group("Tax Codes", Form{Row{edit("AP:").chars(6).as(APTaxCode), edit("AR:").chars(6).as(ARTaxCode)}}),
        Group("FTP Server Settings",
              Form{
                  edit("Host:").as(FTPHost),
                  edit("Username:").as(FTPUName),
                  edit("Password:").password().as(FTPpWord),
                  edit("AP Dir:").as(FTPDestAPDir),
                  edit("AR Dir:").as(FTPDestARDir),
                  Row{stretch(), button("Test FTP Settings", [this] { BitBtn4Click(); })},
              }),
        check("Remember JobNo between sessions").as(LocateLastJob),
        stretch(),
    }
        .attachTo(page);
    return page;
}

QWidget* TPreferences::dunningPage() {
    auto* page = new QWidget;
    Column{
        Form{
            edit("Accounts Contact").as(ACContact),
            edit("Accounts Email").as(ACEmail),
            edit("Accounts Phone").as(ACPhone),
            edit("Accounts Fax").as(ACFax),
        },
        Group("SOAP Server Settings",
              Form{
                  edit("Host:").as(SOAPHost),
                  edit("Username:").as(SOAPUName),
                  edit("Password:").password().as(SOAPpWord),
              }),
        check("Use SOAP for Dunning").as(UseSOAP),
        stretch(),
    }
        .attachTo(page);
    return page;
}

void TPreferences::load() {
    const Settings& s = settings;
    ImportDir->setText(s.ImportDir);
    ExportDir->setText(s.ExportDir);
    DataDir->setText(s.DataDir);
    ProgramDir->setText(platform::programDir());
    ServerName->setText(s.ServerName);
    DBName->setText(s.DBName);
    FaxServerName->setText(s.FaxServerName);
    UseFax->setChecked(s.UseFax);
    UseTestFax->setChecked(s.UseTestFax);
    TestFaxNo->setText(s.TestFaxNo);
    FaxServerType->setIndex(s.UseRightFax ? 1 : 0);
    UseFaxAuth->setChecked(s.UseFaxAuth);

    Std1Color.show(s.Std1Color);
    Std2Color.show(s.Std2Color);
    Std3Color.show(s.Std3Color);
    Std4Color.show(s.Std4Color);
    EditingColor.show(s.EditingColor);
    SessionDir->setText(s.SessionDir);
    ProcessViaPrinter->setChecked(s.ProcessViaPrinter);
    DirectPrint->setChecked(s.DirectPrint);
    Debug->setChecked(s.Debug);
    UseLiveSpellCheck->setChecked(s.UseLiveSpellCheck);
    PreviousJobDays->setText(QString::number(s.PreviousJobDays));
    settings.StatsDate.replace('/', '.');
    StatsDate->setDate(QDate::fromString(settings.StatsDate, ShortDateFormat));

    UseAutoSave->setChecked(s.UseAutoSave);
    MinutesToSaver->setValue(s.MinutesToSaver);

    SMTPHost->setText(s.SMTPHost);
    SMTPUserID->setText(s.SMTPUserID);
    SMTPPWord->setText(s.SMTPPWord);
    ZuvideEmail->setIndex(std::clamp(s.ZuvideEmail, 0, 2));
    ZuvideEmailReports->setChecked(s.ZuvideEmailReports);
    GWPrefix->setValue(s.GWPrefix);
    IdleTimeout->setText(QString::number(s.AntiFreezeIdleTimeout));
    UseSMTPAuthentication->setChecked(s.UseSMTPAuthentication);

    if (ProxyServer) {
        ProxyServer->setText(s.ProxyServer);
        ProxyPort->setText(QString::number(s.ProxyPort));
    }
    if (SAPExportDir) {
        SAPExportDir->setText(s.SAPExportDir);
        APTaxCode->setText(s.APTaxCode);
        ARTaxCode->setText(s.ARTaxCode);
        FTPHost->setText(s.FTPHost);
        FTPUName->setText(s.FTPUName);
        FTPpWord->setText(s.FTPpWord);
        FTPDestAPDir->setText(s.FTPDestAPDir);
        FTPDestARDir->setText(s.FTPDestARDir);
        LocateLastJob->setChecked(s.LocateLastJob);
        ACContact->setText(s.ACContact);
        ACEmail->setText(s.ACEmail);
        ACPhone->setText(s.ACPhone);
        ACFax->setText(s.ACFax);
        SOAPHost->setText(s.SOAPHost);
        SOAPUName->setText(s.SOAPUName);
        SOAPpWord->setText(s.SOAPpWord);
        UseSOAP->setChecked(s.UseSOAP);
    }
}

std::optional<QString> TPreferences::badNumber() const {
    if (!isWholeNumber(PreviousJobDays->text()))
        return "Days - Previous Jobs";
    if (!isWholeNumber(IdleTimeout->text()) || IdleTimeout->text().toInt() <= 0)
        return "Idle Timeout";
    if (ProxyPort && !ProxyPort->text().trimmed().isEmpty() &&
        (!isWholeNumber(ProxyPort->text()) || ProxyPort->text().toInt() < 0 || ProxyPort->text().toInt() > 65535))
        return "Proxy Server / Port";
    return std::nullopt;
}

void TPreferences::OKBtnClick() {
    Settings& s = settings;
    if (!tested && ServerName->text().trimmed() != s.ServerName)
        return warn("Server Setting Changed", {"You have changed the server settings but you",
                                               "have not tested the connection.", "Please test before proceeding."});
    // Checked before anything is taken, so that a typing error keeps the window open with nothing written.
    if (const auto field = badNumber())
        return showError("Invalid Number", {'"' + *field + "\" must be a whole number.", "Nothing has been saved."});
    if (ACEmail && !ACEmail->text().trimmed().isEmpty() && !platform::isMailAddress(ACEmail->text())) {
        showError("Invalid Data",
                  {"Accounts Email: " + platform::notAMailAddress(ACEmail->text()), "Nothing has been saved."});
        forms::focus(ACEmail);
        return;
    }

    s.ImportDir = ImportDir->text().trimmed();
    s.ExportDir = ExportDir->text().trimmed();
    s.DataDir = DataDir->text().trimmed();
    if (SAPExportDir) {
        s.SAPExportDir = SAPExportDir->text().trimmed();
        s.APTaxCode = APTaxCode->text().trimmed();
        s.ARTaxCode = ARTaxCode->text().trimmed();
    }
    for (const char* folder : {"Accounts", "CallCentre"})
        if (!s.DataDir.isEmpty())
            QDir().mkpath(s.DataDir + '/' + folder);
    s.SessionDir = SessionDir->text().trimmed();

    s.UseFax = UseFax->isChecked();
    s.UseRightFax = FaxServerType->index() == 1;
    s.UseTestFax = UseTestFax->isChecked();
    s.UseFaxAuth = UseFaxAuth->isChecked();
    s.TestFaxNo = TestFaxNo->text().trimmed();
    s.ServerName = ServerName->text().trimmed();
    s.DBName = DBName->text().trimmed();
    s.ProgramDir = platform::programDir();

    s.Std1Color = Std1Color.colour;
    s.Std2Color = Std2Color.colour;
    s.Std3Color = Std3Color.colour;
    s.Std4Color = Std4Color.colour;
    s.EditingColor = EditingColor.colour;
    setEditingColour(s.EditingColor);

    s.UseAutoSave = UseAutoSave->isChecked();
    s.Debug = Debug->isChecked();
    s.ProcessViaPrinter = ProcessViaPrinter->isChecked();
    s.DirectPrint = DirectPrint->isChecked();
    s.UseLiveSpellCheck = UseLiveSpellCheck->isChecked();
    s.MinutesToSaver = MinutesToSaver->value();
    Main->applyAutoSaveSettings();

    s.SMTPHost = SMTPHost->text().trimmed();
    s.SMTPUserID = SMTPUserID->text().trimmed();
    s.SMTPPWord = SMTPPWord->text();
    if (FTPHost) {
        s.FTPHost = FTPHost->text().trimmed();
        s.FTPUName = FTPUName->text().trimmed();
        s.FTPpWord = FTPpWord->text();
        s.FTPDestAPDir = FTPDestAPDir->text().trimmed();
        s.FTPDestARDir = FTPDestARDir->text().trimmed();
        s.SOAPHost = SOAPHost->text().trimmed();
        s.SOAPUName = SOAPUName->text().trimmed();
        s.SOAPpWord = SOAPpWord->text();
        s.ACContact = ACContact->text().trimmed();
        s.ACEmail = ACEmail->text().trimmed();
        s.ACPhone = ACPhone->text().trimmed();
        s.ACFax = ACFax->text().trimmed();
        s.UseSOAP = UseSOAP->isChecked();
        s.LocateLastJob = LocateLastJob->isChecked();
    }
    s.PreviousJobDays = PreviousJobDays->text().trimmed().toInt();
    s.ZuvideEmail = ZuvideEmail->index();
    s.ZuvideEmailReports = ZuvideEmailReports->isChecked();

    if (s.UseFax && FaxServerName->text().trimmed() != s.FaxServerName && !TestFaxServer())
        return;

    s.FaxServerName = FaxServerName->text().trimmed();
    s.GWPrefix = GWPrefix->value().text();
    s.AntiFreezeIdleTimeout = IdleTimeout->text().trimmed().toInt();
    platform::setIdleTimeout(std::chrono::milliseconds(s.AntiFreezeIdleTimeout));
    s.UseSMTPAuthentication = UseSMTPAuthentication->isChecked();
    if (StatsDate->date().isValid())
        s.StatsDate = StatsDate->date().toString(ShortDateFormat);
    if (ProxyServer) {
        s.ProxyServer = ProxyServer->text().trimmed();
        s.ProxyPort = ProxyPort->text().trimmed().toInt();
    }
    SaveSettings();
    Main->setStatus(1, "D:" + s.ServerName);
    Main->setStatus(2, s.UseFax ? "F:" + s.FaxServerName : "Fax not in use");
    closeWith(mrOk);
}

void TPreferences::CancelBtnClick() {
    closeWith(mrCancel);
}

void TPreferences::FormClose() {
    settings.PrefsPage = pages_[size_t(std::max(0, tabs_->currentIndex()))];
    if (modalResult() != mrCancel)
        Main->BtnSaveAsClick();
}

void TPreferences::HelpBtnClick() {
    const PageHelp& help = pageHelp[pages_[size_t(std::max(0, tabs_->currentIndex()))]];
    TMain::HelpContextCall(help.context, help.keyword);
}

void ShowPreferences() {
    TPreferences window;
    window.showModal();
}
