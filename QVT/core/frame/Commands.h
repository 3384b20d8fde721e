// The main window's commands, each a constant of CommandNames.h. Reached as Main.
//
// The menu bar's are listed in MainMenu.cpp. Any other comes into being when it is first named, which is how a lower
// module offers a command that a higher one serves: {"View Job Details", "F2",
// Main->action(cmd::ViewJobDetails3Click)}.
#pragma once

#include "QVT/core/frame/CommandNames.h"
#include "lib/forms/Guard.h"

#include <QAction>
#include <map>

class TCommands {
public:
    /// Gives a command its handler. Its action is enabled once it is served, while allowed, and if `available`, which
    /// is asked again whenever something is served or registered.
    void serve(Cmd command, forms::Handler handler, std::function<bool()> available = {});
    /// Serves a command on the job that the user is on (currentJob()). With none, it says "Select Job first".
    void serveOnJob(Cmd command, std::function<void(qint64 job)> handler, std::function<bool()> available = {});
    /// Serves it by showing a new T modally.
    template <class T>
    void serveDialog(Cmd command) {
        serve(command, [] { T().showModal(); });
    }
    bool isServed(Cmd command) const;
    /// The menu item is a command's, or stands for one, and that command is served.
    bool isServed(const QAction* item) const;

    /// For menus and buttons. Enable it with allow(), not directly.
    QAction* action(Cmd command);
    /// A rule of the role or of the moment; a command is allowed unless said.
    void allow(Cmd command, bool allowed);
    /// Calls the handler, whatever the state of the action, and lets its exceptions pass. Unserved: nothing.
    void run(Cmd command);

    /// The job that the user is on: that of the work panel that shows (on the board, the focused list's row), or else
    /// that of the module window in front; 0 when there is none.
    virtual qint64 currentJob() const = 0;

protected:
    ~TCommands() = default;
    /// Makes the action of `command` run the handler of `target`.
    void redirect(Cmd command, Cmd target);
    void updateCommands();

private:
    struct Command {
        std::unique_ptr<QAction> action;
        forms::Handler handler;
        std::function<bool()> available;
        QString target;
        bool allowed = true;
    };
    Command& command(const QString& name);
    bool isServed(const QString& name) const;
    void run(const QString& name);

    std::map<QString, Command> commands_;
};
