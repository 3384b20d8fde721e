// The whole program with all its modules, from the login to the end of the session.
#pragma once

#include "lib/forms/Guard.h"

#include <QStringList>
#include <memory>

class TdmLocalStore;
class TMain;

class TProgram {
public:
    /// The arguments without the program's name.
    explicit TProgram(QStringList arguments);
    /// Frees the main window and then the data module.
    ~TProgram();

    /// Logs in and, unless that is given up, shows the main window.
    void start();
    /// The splash, start() and the event loop.
    int run();

    /// Runs after the modules have been installed and before the main window starts; tests add their own here.
    forms::Handler afterInstall;

private:
    QStringList arguments_;
    Qt::WindowState windowState_ = Qt::WindowNoState;
    forms::ExceptionHandler formerHandler_;
    std::unique_ptr<TdmLocalStore> store_;
    std::unique_ptr<TMain> main_;
};
