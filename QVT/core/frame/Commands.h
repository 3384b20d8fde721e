// The main window's commands, each under the name of its handler. Reached as Main.
//
// The menu bar's are listed in MainMenu.cpp. Any other comes into being when it is first named, which is how a lower
// module offers a command that a higher one serves: {"View Job Details", "F2", Main->action("ViewJobDetails3Click")}.
#pragma once

#include "lib/forms/Guard.h"

#include <QAction>
#include <map>

class TCommands {
public:
    /// Gives a command its handler. Its action is enabled once it is served, while allowed, and if `available`, which
    /// is asked again whenever something is served or registered.
    void serve(const QString& name, forms::Handler handler, std::function<bool()> available = {});
    /// Serves it by showing a new T modally.
    template <class T>
    void serveDialog(const QString& name) {
        serve(name, [] { T().showModal(); });
    }
    bool isServed(const QString& name) const;

    /// For menus and buttons. Enable it with allow(), not directly.
    QAction* action(const QString& name);
    /// A rule of the role or of the moment; a command is allowed unless said.
    void allow(const QString& name, bool allowed);
    /// Calls the handler, whatever the state of the action, and lets its exceptions pass. Unserved: nothing.
    void run(const QString& name);

protected:
    /// Makes the action of `name` run the handler of `target`.
    void redirect(const QString& name, const QString& target);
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

    std::map<QString, Command> commands_;
};
