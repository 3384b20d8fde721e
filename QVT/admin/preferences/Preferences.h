// "QVT Preferences": the settings by tab, the tests of the connections they describe, and the server's attachments.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"
#include "lib/forms/Fields.h"
#include "lib/forms/Grid.h"

class QSpinBox;
class QTabWidget;

/// A colour box with its buttons.
struct ColourBox {
    QLabel* swatch = nullptr;
    QColor colour;
    void show(const QColor& value);
};

class TPreferences : public TDialog {
public:
    TPreferences();
    ~TPreferences() override;

    /// True when the server answered; used also by Save && Close.
    bool TestFaxServer();
    /// Cleared by a failed database test, which Save && Close then insists on.
    bool tested = true;

private:
    struct Page;
    QWidget* pathsPage();
    QWidget* desktopPage();
    QWidget* savingPage();
    QWidget* errorsPage();
    QWidget* serverPage();
    QWidget* accountsPage();
    QWidget* dunningPage();
    void load();
    void OKBtnClick();
    void CancelBtnClick();
    void FormClose() override;
    void HelpBtnClick();
    /// An objection to what the number boxes hold, or nothing.
    std::optional<QString> badNumber() const;

    // The connection tests.
    void BitBtn1Click();
    void loginAgain(const db::Login& tested);
    /// Says that the test failed, and drops the session for a new login.
    void connectionFailed();
    /// Drops the session for a new login, saying nothing: the caller says why.
    void dropSession();
    void SpeedButton12Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void TabSheet3Show();
    void Refresh1Click();
    void Killthisconnection1Click();

    QTabWidget* tabs_ = nullptr;
    std::vector<int> pages_; ///< the pages shown, by their number among all
    forms::Edit *ImportDir = nullptr, *ExportDir = nullptr, *DataDir = nullptr, *ProgramDir = nullptr;
    forms::Edit *ServerName = nullptr, *DBName = nullptr, *FaxServerName = nullptr, *TestFaxNo = nullptr;
    forms::Check *UseFax = nullptr, *UseTestFax = nullptr, *UseFaxAuth = nullptr;
    forms::RadioGroup* FaxServerType = nullptr;
    ColourBox Std1Color, Std2Color, Std3Color, Std4Color, EditingColor;
    forms::Edit *SessionDir = nullptr, *PreviousJobDays = nullptr, *StatsDate = nullptr;
    forms::Check *ProcessViaPrinter = nullptr, *DirectPrint = nullptr, *Debug = nullptr, *UseLiveSpellCheck = nullptr;
    forms::Check* UseAutoSave = nullptr;
    QSpinBox* MinutesToSaver = nullptr;
    forms::Edit *SMTPHost = nullptr, *SMTPUserID = nullptr, *SMTPPWord = nullptr, *IdleTimeout = nullptr;
    forms::RadioGroup* ZuvideEmail = nullptr;
    forms::Check *ZuvideEmailReports = nullptr, *UseSMTPAuthentication = nullptr;
    forms::Lookup* GWPrefix = nullptr;
    forms::Edit *ProxyServer = nullptr, *ProxyPort = nullptr;
    QLabel *DatabaseVersion = nullptr, *ConnectionCount = nullptr, *CurrentMemory = nullptr, *MaximumMemory = nullptr;
    forms::Edit *SAPExportDir = nullptr, *APTaxCode = nullptr, *ARTaxCode = nullptr;
    forms::Edit *FTPHost = nullptr, *FTPUName = nullptr, *FTPpWord = nullptr, *FTPDestAPDir = nullptr,
                *FTPDestARDir = nullptr;
    forms::Check* LocateLastJob = nullptr;
    forms::Edit *ACContact = nullptr, *ACEmail = nullptr, *ACPhone = nullptr, *ACFax = nullptr;
    forms::Edit *SOAPHost = nullptr, *SOAPUName = nullptr, *SOAPpWord = nullptr;
    forms::Check* UseSOAP = nullptr;

    std::unique_ptr<db::Transaction> monitor_;
    std::unique_ptr<db::DataSet> IB_QAttachments;
    forms::TzorvGrid* attachments_ = nullptr;
};

/// Behind the main window's Preferences.
void ShowPreferences();
