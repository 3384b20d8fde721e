// The user's settings, each under the name it is stored by, and the remembered places of windows.
#pragma once

#include <QColor>
#include <QString>

class QWidget;

/// How dates are shown and typed, in Qt's notation.
inline const QString ShortDateFormat = QStringLiteral("dd.MM.yyyy");

/// Empty until LoadSettings() has run; the defaults stand in its table. Folders have no trailing slash.
struct Settings {
    // Folders
    QString ExportDir, DataDir, ImportDir, CurrentDir, SAPExportDir, BackupDir, SessionDir, DownLoadDir;
    QString ProgramDir; ///< this one does end in a slash

    // Database
    QString ServerName, DBName, SecPath, LastLogin, LastRole;
    int MinutesToSaver = 0;
    bool UseAutoSave = false, UseRemote = false;

    // Mail and crash reports
    QString SMTPHost, SMTPUserID, SMTPPWord, GWPrefix;
    bool UseSMTPAuthentication = false, AutoEmail = false, ZuvideEmailReports = false, Debug = false;
    int ZuvideEmail = 0; ///< crash reports: 0 none, 1 through the mail client, 2 by SMTP

    // Fax
    QString FaxServerName, FaxPWord, FaxPrefix, TestFaxNo;
    bool UseFax = false, UseRightFax = false, UseTestFax = false, UseFaxAuth = false;

    // Accounts and the finance system
    QString APTaxCode, ARTaxCode, ACContact, ACEmail, ACPhone, ACFax;
    QString FTPHost, FTPUName, FTPpWord, FTPDestARDir, FTPDestAPDir;
    QString SOAPHost; ///< without the password, and so fit to be shown; send to SOAPAddressWithPassword()
    QString SOAPUName, SOAPpWord;
    bool UseSOAP = false;

    // Network
    QString ProxyServer;
    int ProxyPort = 0, AntiFreezeIdleTimeout = 0;

    // Printing
    bool ProcessViaPrinter = false, DirectPrint = false, PDFExport = false, PDFEmbed = false;
    int PrintInterval = 0;

    // Backups
    bool AutoBackup = false, BackupWarn = false, BackupVerbose = false, IgnoreBackupCount = false, DelTempFiles = false;
    int BackupCount = 0;

    // Windows
    QColor Std1Color, Std2Color, Std3Color, Std4Color, EditingColor;
    int ProvPage = 0, RACSPage = 0, StaffPage = 0, PrefsPage = 0, OutComes = 0, Standard = 0;
    int Splitter1 = 0, Splitter2 = 0, Splitter3 = 0, Splitter4 = 0, SplitIntent = 0, SplitPrompt = 0, SplitTreeView = 0;
    QString Grid2Cols, Grid3Cols, Grid4Cols, Grid6Cols;
    QString GridSearchCols, GridSearch1Cols, GridSearch3Cols, GridSite2Cols, GridSite3Cols, GridSite4Cols;
    QString InvDate, StatsDate;
    qint64 lastJobNo = 0;
    int PreviousJobDays = 0;
    /// While the board only watches, it asks the server this often whether it is still there.
    int ServerCheckSeconds = 0;
    bool LocateLastJob = false, Prompts = false, UseLiveSpellCheck = false;

    bool operator==(const Settings&) const = default;
};

extern Settings settings;

/// Reads every setting, and creates the user's document folders.
void LoadSettings();

/// Writes every setting; passwords go to the secret store.
void SaveSettings();

/// The adapter's address for the moment of sending. Never show or store it.
QString SOAPAddressWithPassword();

/// Puts a window where one with its caption was last closed, but not off the screen.
void RestoreFormPlacement(QWidget* form);
void SaveFormPlacement(QWidget* form);
