// Runs the application's event loop on a fiber and hands control back to the test whenever the program waits for its
// user. Modal windows nest their loops on that fiber just as they do in the real program. The stage also stands in
// for the window manager, which the offscreen platform lacks.
#pragma once

#include "tests/support/Fiber.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace test {

class Stage : public QObject {
public:
    /// The process has one event loop, so drivers that live at the same time share a stage.
    static std::shared_ptr<Stage> shared();
    Stage();
    ~Stage() override;

    /// Runs `action`, guarded, in the innermost event loop, and then the program until it has nothing left to do.
    void perform(std::function<void()> action = {});
    /// Cancels the open menus and modal windows, and any that come up as a result.
    void unwind();

    /// The windows that show, the front one last; menus and tool tips are not among them.
    QList<QWidget*> windows() const;
    QWidget* frontWindow() const;
    bool isInsideProgram() const { return fiber_.isRunning(); }
    bool hasQuit() const { return hasQuit_; }

    /// What went wrong since the driver last looked.
    QStringList problems;
    /// Parts of the texts of the exceptions that are to come.
    QStringList announcedExceptions;

private:
    struct Wait {
        QPointer<QDialog> dialog;
        QEventLoop* loop;
        int level;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    void runApplication();
    void aboutToBlock();
    bool waitsForUser() const;
    bool activateFrontWindow();
    void waitUntilHidden(QDialog& dialog);
    void noteException(const std::exception& exception);

    Fiber fiber_{[this] { runApplication(); }};
    std::vector<Wait> waits_;
    QList<QPointer<QWidget>> stackingOrder_;
    QTimer watchdog_;
    int applicationLevel_ = 0;
    int rounds_ = 0;
    int quietRounds_ = 0;
    int refusedDialogs_ = 0;
    bool unwinding_ = false;
    bool ending_ = false;
    bool hasQuit_ = false;
};

} // namespace test
