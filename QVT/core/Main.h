// The main window: a frame for the modules. They serve its commands (frame/Commands.h), fill it with their panels and
// windows (frame/WorkArea.h) and keep their state in its parts.
#pragma once

#include "QVT/core/Guards.h"
#include "QVT/core/LocalStore.h"
#include "QVT/core/Settings.h"
#include "QVT/core/frame/Commands.h"
#include "QVT/core/frame/WorkArea.h"

#include <QMainWindow>
#include <QProgressBar>
#include <QTimer>

class QLabel;
class TBoardPanel;

class TMain : public QMainWindow, public TCommands, public TWorkArea {
public:
    /// Becomes Main for as long as it lives. The modules are installed next, and then it is started.
    TMain();
    ~TMain() override;
    void FormCreate();
    void FormShow();
    /// Puts the frame in step with the session, connected or not: the role rules of the menus, the status bar, the
    /// board and its events. Runs at start-up and after every new login.
    void startSession();

    /// The one T of this window, default-constructed on first use. Parts outlive the panels and windows.
    template <class T>
    T& part() {
        return parts_.get<T>();
    }
    /// Always there, whether or not it shows or has been opened.
    TBoardPanel& board();
    qint64 currentJob() const override;

    // ---- Saving (frame/SaveEdits.cpp).
    /// Save Edits. A database error is shown here and does not pass.
    void BtnSaveAsClick();
    /// Commits every transaction of the connection and closes its data sets; closes the invoicing window.
    void CloseAllTransactions1Click();
    /// Cancel Edits.
    void acnRollBackExecute();
    void TransactionTimerTimer();
    /// Sets the timer from MinutesToSaver and UseAutoSave.
    void applyAutoSaveSettings();
    bool SavingEdits = false;
    bool ModalDetailShowing = false; ///< see ModalDetail
    /// Save Edits runs from the timer: nobody asked for it, so nothing may stop to ask him a question.
    bool AutoSaving = false;
    QTimer TransactionTimer;

    // ---- Navigation (frame/Navigation.cpp). The other openers are reached by run().
    /// Makes F7 run cmd::AccntsComment1Click in place of cmd::JobComment1Click, or the other way round.
    void useAccountsComment(bool accounts);

    // ---- Status bar.
    void setStatus(int panel, const QString& text);
    QString status(int panel) const;
    /// Fills panels 1 to 5 from the settings and the session.
    void showSessionStatus();
    QProgressBar* MainProgBar; ///< hidden until someone shows it

    // ---- The count of e-mails under way, in status panel 0. Closing asks first while there are any. Main thread only.
    void emailThreadStarted();
    void emailThreadEnded();
    int emailThreads() const { return emailThreads_; }

    // ---- Help.
    static void HelpContextCall(int context, const QString& keyword);
    void setHelp(int context, const QString& keyword);
    int HelpContext = 1000;
    QString HelpKeyword;

    static QString GetPCName();
    /// Starts another copy of the program under this login; with "/n" it serves one call-out.
    void startSecondCopy(const QStringList& arguments = {});

    // ---- Hooks for the modules.
    db::Signal<> afterCreate;    ///< start-up checks, before the window shows
    db::Signal<> afterShow;      ///< once, when the start view is in place
    db::Signal<> beforeSaveJob;  ///< F9, ahead of the panel that shows
    db::Signal<> afterSaveEdits; ///< within Save Edits, after the module windows have saved
    db::Signal<> afterLastEmail; ///< the count has come down to 0
    db::Signal<> onClose;        ///< the window is closing, and the settings are saved next

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend AutoSaveSuspended;
    void suspendAutoSave();
    void resumeAutoSave();
    void saveEdits();
    void closeTransactions(bool keepBoardOpen);

    void buildMenus();
    void buildStatusBar();
    void applyRoleRules();
    void Administration1Click();
    void applyStyle(bool large);
    void serveOwnCommands();
    void serveOpeners();
    void acnSaveJobExecute();
    void GeneralInformationHelpClick();
    bool FormCloseQuery();
    void FormClose();

    TParts parts_;
    QToolBar* ActionToolBar1 = nullptr;
    QMenu* reportsMenu_ = nullptr;
    std::vector<QLabel*> statusPanels_;
    int emailThreads_ = 0;
    int autoSaveSuspensions_ = 0;
};

extern TMain* Main;
