#include "QVT/core/Settings.h"

#include "lib/platform/Deployment.h"
#include "lib/platform/Paths.h"
#include "lib/platform/Secrets.h"
#include "lib/platform/SettingsStore.h"

#include <QDate>
#include <QDir>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <variant>

using platform::deployment;
using platform::SettingsStore;

Settings settings;

namespace {

// The kinds of setting: each knows its variable and its default, and how it is stored.

struct Text {
    QString& value;
    QString fallback;
    qsizetype limit = -1;
    void load(const SettingsStore& store, const QString& key) const { value = store.text(key, fallback).left(limit); }
    void save(SettingsStore& store, const QString& key) const { store.setText(key, value); }
};

Text Text255(QString& value, const QString& fallback = {}) {
    return {value, fallback, 255};
}

/// Written for others to see, and never read back.
struct Fixed : Text {
    void load(const SettingsStore&, const QString&) const { value = fallback; }
};

struct Password : Text {
    QString stored(const QString& key) const { return platform::readSecret(key).value_or(fallback).left(limit); }
    void load(const SettingsStore&, const QString& key) const { value = stored(key); }
    void save(SettingsStore&, const QString& key) const {
        // Only a change is written, so that a locked keychain does not lose its password to the default.
        if (value != stored(key) && !platform::writeSecret(key, value))
            qWarning("Cannot store %s", qPrintable(key));
    }
};

template <class T>
struct Number {
    T& value;
    T fallback;
    void load(const SettingsStore& store, const QString& key) const { value = T(store.integer(key, fallback)); }
    void save(SettingsStore& store, const QString& key) const { store.setInteger(key, value); }
};
using Integer = Number<int>;
using Boolean = Number<bool>;

/// A record's id, which needs all 64 bits.
struct Id {
    qint64& value;
    qint64 fallback;
    void load(const SettingsStore& store, const QString& key) const {
        bool isNumber = false;
        const qint64 number = store.text(key).toLongLong(&isNumber);
        value = isNumber ? number : fallback;
    }
    void save(SettingsStore& store, const QString& key) const { store.setText(key, QString::number(value)); }
};

/// Stored as one number with red in its lowest byte.
struct Colour {
    QColor& value;
    QColor fallback;
    static int number(const QColor& colour) { return colour.red() | colour.green() << 8 | colour.blue() << 16; }
    void load(const SettingsStore& store, const QString& key) const {
        const int bgr = store.integer(key, number(fallback));
        value = QColor(bgr & 0xFF, bgr >> 8 & 0xFF, bgr >> 16 & 0xFF);
    }
    void save(SettingsStore& store, const QString& key) const { store.setInteger(key, number(value)); }
};

struct Entry {
    const char* key;
    std::variant<Text, Fixed, Password, Integer, Boolean, Colour, Id> setting;
};

constexpr int defaultSplitter3 = 390;

QString documentFolder(const QString& name) {
    return platform::documentsDir() + "/QVT/" + name;
}

QString adapterAddress() {
    const QString address = deployment("Adapter/Address");
    return QUrl(address.contains("://") ? address : "http://" + address)
               .toString(QUrl::RemovePath | QUrl::RemoveQuery) +
           "/sap/xi/adapter_plain?namespace=" + deployment("Adapter/Namespace") +
           "&interface=MI_QVT_AR_ABS&service=BSY_QVT&party=&agency=&scheme=&QOS=EO&sap-user=" +
           deployment("Adapter/User") + "&sap-client=400&sap-language=EN";
}

std::vector<Entry> table(const SettingsStore& store) {
    Settings& s = settings;
    const QString exportDir = store.text("FilePaths/ExportDir", documentFolder("ExportData"));
    return {
        {"FilePaths/ExportDir", Text255(s.ExportDir, exportDir)},
        {"FilePaths/DataDir", Text255(s.DataDir, documentFolder("Documents"))},
        {"FilePaths/ImportDir", Text255(s.ImportDir, documentFolder("ImportData"))},
        {"FilePaths/CurrentDir", Text255(s.CurrentDir, documentFolder("Documents"))},
        {"FilePaths/SAPExportDir", Text255(s.SAPExportDir, exportDir)},
        {"FilePaths/APTaxCode", Text{s.APTaxCode, "P1"}},
        {"FilePaths/ARTaxCode", Text{s.ARTaxCode, "S1"}},
        {"FilePaths/BackupDir", Text255(s.BackupDir, platform::homeDir() + "/QVT/BackupData")},
        {"FilePaths/SessionDir", Text255(s.SessionDir, platform::applicationDataDir() + "/Session")},
        {"FilePaths/DBName", Text255(s.DBName, "vqx")},
        {"FilePaths/SMTPHost", Text255(s.SMTPHost, deployment("Mail/Host"))},
        {"FilePaths/SMTPUserID", Text255(s.SMTPUserID, deployment("Mail/User"))},
        {"FilePaths/SMTPPWord", Password{Text255(s.SMTPPWord, deployment("Mail/Password"))}},
        {"FilePaths/GWPrefix", Text255(s.GWPrefix, "NGW")},
        {"FilePaths/UseSMTPAuthentication", Boolean{s.UseSMTPAuthentication, true}},
        {"FilePaths/ZuvideEmail", Integer{s.ZuvideEmail, 2}},
        {"FilePaths/ZuvideEmailReports", Boolean{s.ZuvideEmailReports, false}},
        {"FilePaths/SecPath", Text255(s.SecPath, "security")},
        {"FilePaths/ServerName", Text255(s.ServerName, deployment("Database/Server"))},
        {"FilePaths/FaxServerName", Text255(s.FaxServerName, deployment("Fax/Server"))},
        {"FilePaths/FaxPWord", Password{{s.FaxPWord, deployment("Fax/Password")}}},
        {"FilePaths/MinutesToSaver", Integer{s.MinutesToSaver, 5}},
        {"FilePaths/UseAutoSave", Boolean{s.UseAutoSave, true}},
        {"FilePaths/FTPHost", Text{s.FTPHost, deployment("Ftp/Host")}},
        {"FilePaths/FTPUName", Text{s.FTPUName, deployment("Ftp/User")}},
        {"FilePaths/FTPpWord", Password{{s.FTPpWord, deployment("Ftp/Password")}}},
        {"FilePaths/SOAPHost", Fixed{{s.SOAPHost, adapterAddress()}}},
        {"FilePaths/SOAPUName", Text{s.SOAPUName, deployment("Adapter/User")}},
        {"FilePaths/SOAPpWord", Password{{s.SOAPpWord, deployment("Adapter/Password")}}},
        {"FilePaths/ACContact", Text{s.ACContact, "QVT Accounts"}},
        {"FilePaths/ACEmail", Text{s.ACEmail, deployment("Mail/Accounts")}},
        {"FilePaths/ACPhone", Text{s.ACPhone, deployment("Phone/Accounts")}},
        {"FilePaths/ACFax", Text{s.ACFax, deployment("Phone/AccountsFax")}},
        {"FilePaths/UseSOAP", Boolean{s.UseSOAP, true}},
        {"FilePaths/FTPDestARDir", Text{s.FTPDestARDir, "/in/accounts_receivable"}},
        {"FilePaths/FTPDestAPDir", Text{s.FTPDestAPDir, "/in/accounts_payable"}},
        {"FilePaths/ProxyServer", Text{s.ProxyServer, "proxy"}},
        {"FilePaths/ProxyPort", Integer{s.ProxyPort, 9090}},
        {"FilePaths/DownLoadDir", Text{s.DownLoadDir, documentFolder("ImportData")}},
        {"FilePaths/ProgramDir", Fixed{{s.ProgramDir, platform::programDir() + '/'}}},

        {"Desktop/FaxPrefix", Text{s.FaxPrefix}},
        {"Desktop/Std1Color", Colour{s.Std1Color, 0xEFFDE1}},
        {"Desktop/Std2Color", Colour{s.Std2Color, 0xFFEAEA}},
        {"Desktop/Std3Color", Colour{s.Std3Color, 0xFFFFE8}},
        {"Desktop/Std4Color", Colour{s.Std4Color, 0xB9E6E0}},
        {"Desktop/EditingColor", Colour{s.EditingColor, 0xFFFFCA}},
        {"Desktop/ProvPage", Integer{s.ProvPage, 0}},
        {"Desktop/RACSPage", Integer{s.RACSPage, 0}},
        {"Desktop/StaffPage", Integer{s.StaffPage, 0}},
        {"Desktop/PrefsPage", Integer{s.PrefsPage, 0}},
        {"Desktop/OutComes", Integer{s.OutComes, 1}},
        {"Desktop/Standard", Integer{s.Standard, 1}},
        {"Desktop/Splitter1", Integer{s.Splitter1, 220}},
        {"Desktop/Splitter2", Integer{s.Splitter2, 280}},
        {"Desktop/Splitter3", Integer{s.Splitter3, defaultSplitter3}},
        {"Desktop/Splitter4", Integer{s.Splitter4, 425}},
        {"Desktop/SplitIntent", Integer{s.SplitIntent, 120}},
        {"Desktop/SplitPrompt", Integer{s.SplitPrompt, 350}},
        {"Desktop/PrintInterval", Integer{s.PrintInterval, 2000}},
        {"Desktop/SplitTreeView", Integer{s.SplitTreeView, 220}},
        {"Desktop/lastJobNo", Id{s.lastJobNo, 0}},
        {"Desktop/PreviousJobDays", Integer{s.PreviousJobDays, 7}},
        {"Desktop/ServerCheckSeconds", Integer{s.ServerCheckSeconds, 5}},
        {"Desktop/LocateLastJob", Boolean{s.LocateLastJob, false}},
        {"Desktop/Prompts", Boolean{s.Prompts, true}},
        {"Desktop/InvDate", Text255(s.InvDate, QDate::currentDate().toString(ShortDateFormat))},
        {"Desktop/Grid2Cols", Text255(s.Grid2Cols)},
        {"Desktop/Grid3Cols", Text255(s.Grid3Cols)},
        {"Desktop/Grid4Cols", Text255(s.Grid4Cols)},
        {"Desktop/Grid6Cols", Text255(s.Grid6Cols)},
        {"Desktop/GridSearchCols", Text255(s.GridSearchCols)},
        {"Desktop/GridSearch1Cols", Text255(s.GridSearch1Cols)},
        {"Desktop/GridSearch3Cols", Text255(s.GridSearch3Cols)},
        {"Desktop/GridSite2Cols", Text255(s.GridSite2Cols)},
        {"Desktop/GridSite3Cols", Text255(s.GridSite3Cols)},
        {"Desktop/GridSite4Cols", Text255(s.GridSite4Cols)},
        {"Desktop/StatsDate", Text{s.StatsDate, "16.3.2014"}},
        {"Desktop/Debug", Boolean{s.Debug, false}},
        {"Desktop/AntiFreezeIdleTimeout", Integer{s.AntiFreezeIdleTimeout, 1000}},

        {"FileHandling/BackupVerbose", Boolean{s.BackupVerbose, true}},
        {"FileHandling/DelTempFiles", Boolean{s.DelTempFiles, true}},
        {"FileHandling/AutoEmail", Boolean{s.AutoEmail, true}},
        {"FileHandling/UseFax", Boolean{s.UseFax, false}},
        {"FileHandling/UseRightFax", Boolean{s.UseRightFax, true}},
        {"FileHandling/UseTestFax", Boolean{s.UseTestFax, true}},
        {"FileHandling/UseFaxAuth", Boolean{s.UseFaxAuth, true}},
        {"FileHandling/ProcessViaPrinter", Boolean{s.ProcessViaPrinter, false}},
        {"FileHandling/DirectPrint", Boolean{s.DirectPrint, false}},
        {"FileHandling/UseLiveSpellCheck", Boolean{s.UseLiveSpellCheck, true}},
        {"FileHandling/TestFaxNo", Text255(s.TestFaxNo, deployment("Fax/TestNumber"))},
        {"FileHandling/LastLogin", Text255(s.LastLogin)},
        {"FileHandling/LastRole", Text255(s.LastRole, "OPERATOR")},
        {"FileHandling/UseRemote", Boolean{s.UseRemote, false}},
        {"FileHandling/AutoBackup", Boolean{s.AutoBackup, false}},
        {"FileHandling/BackupWarn", Boolean{s.BackupWarn, true}},
        {"FileHandling/IgnoreBackupCount", Boolean{s.IgnoreBackupCount, false}},
        {"FileHandling/BackupCount", Integer{s.BackupCount, 5}},
        {"FileHandling/PDFExport", Boolean{s.PDFExport, false}},
        {"FileHandling/PDFEmbed", Boolean{s.PDFEmbed, false}},
    };
}

/// Failures are left to the code that later writes into a folder.
void createFolders() {
    for (const char* name : {"ImportData", "Documents", "ExportData"})
        QDir().mkpath(documentFolder(name));
    // A relative folder would leave its traces wherever the program happened to be started.
    if (QDir::isAbsolutePath(settings.DataDir))
        for (const char* name : {"/Accounts", "/CallCentre"})
            QDir().mkpath(settings.DataDir + name);
}

QString placementSection(const QWidget* form) {
    return "Forms/" + form->windowTitle() + '/';
}

int keptOnScreen(int position, int size, int screenStart, int screenSize) {
    const int screenEnd = screenStart + screenSize;
    return std::max(screenStart, position > screenEnd ? screenEnd - size : position);
}

} // namespace

void LoadSettings() {
    const SettingsStore store;
    for (const Entry& entry : table(store))
        std::visit([&](const auto& setting) { setting.load(store, entry.key); }, entry.setting);
    if (settings.Splitter3 == 0)
        settings.Splitter3 = defaultSplitter3;
    createFolders();
}

void SaveSettings() {
    SettingsStore store;
    for (const Entry& entry : table(store))
        std::visit([&](const auto& setting) { setting.save(store, entry.key); }, entry.setting);
}

QString SOAPAddressWithPassword() {
    const QString password = "&sap-password=" + QUrl::toPercentEncoding(settings.SOAPpWord);
    QString address = settings.SOAPHost;
    const auto client = address.indexOf("&sap-client=");
    return address.insert(client < 0 ? address.size() : client, password);
}

void RestoreFormPlacement(QWidget* form) {
    const SettingsStore store;
    const QString section = placementSection(form);
    // A window that was never closed is left for its layout to size and for the desktop to place.
    if (!store.contains(section + "FormLeft"))
        return;
    form->resize(store.integer(section + "FormWidth", form->width()),
                 store.integer(section + "FormHeight", form->height()));
    const QRect screen = form->screen()->virtualGeometry();
    form->move(
        keptOnScreen(store.integer(section + "FormLeft", form->x()), form->width(), screen.x(), screen.width()),
        keptOnScreen(store.integer(section + "FormTop", form->y()), form->height(), screen.y(), screen.height()));
}

void SaveFormPlacement(QWidget* form) {
    SettingsStore store;
    const QString section = placementSection(form);
    store.setInteger(section + "FormLeft", form->x());
    store.setInteger(section + "FormTop", form->y());
    store.setInteger(section + "FormWidth", form->width());
    store.setInteger(section + "FormHeight", form->height());
}
