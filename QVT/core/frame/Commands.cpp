#include "QVT/core/frame/Commands.h"

#include "lib/db/Error.h"
#include "lib/forms/Message.h"

TCommands::Command& TCommands::command(const QString& name) {
    const auto [entry, isNew] = commands_.try_emplace(name);
    Command& command = entry->second;
    if (isNew) {
        command.target = name;
        command.action = std::make_unique<QAction>(name);
        command.action->setObjectName(name);
        command.action->setEnabled(false);
        forms::on(command.action.get(), &QAction::triggered, command.action.get(),
                  [this, &command] { run(command.target); });
    }
    return command;
}

void TCommands::serve(Cmd name, forms::Handler handler, std::function<bool()> available) {
    Command& served = command(name.text());
    served.handler = std::move(handler);
    served.available = std::move(available);
    updateCommands();
}

void TCommands::serveOnJob(Cmd name, std::function<void(qint64)> handler, std::function<bool()> available) {
    serve(
        name,
        [this, handler = std::move(handler)] {
            const qint64 job = currentJob();
            if (job == 0) {
                forms::showMessage("Select Job first");
                throw db::Abort{};
            }
            handler(job);
        },
        std::move(available));
}

bool TCommands::isServed(Cmd name) const {
    return isServed(name.text());
}

bool TCommands::isServed(const QAction* item) const {
    const auto entry = commands_.find(item->objectName());
    return entry != commands_.end() && isServed(entry->second.target);
}

bool TCommands::isServed(const QString& name) const {
    const auto entry = commands_.find(name);
    if (entry == commands_.end() || !entry->second.handler)
        return false;
    return !entry->second.available || entry->second.available();
}

QAction* TCommands::action(Cmd name) {
    return command(name.text()).action.get();
}

void TCommands::allow(Cmd name, bool allowed) {
    command(name.text()).allowed = allowed;
    updateCommands();
}

void TCommands::run(Cmd name) {
    run(name.text());
}

void TCommands::run(const QString& name) {
    // A copy, as a handler may serve its own command anew.
    if (isServed(name))
        forms::Handler(command(name).handler)();
}

void TCommands::redirect(Cmd name, Cmd target) {
    command(name.text()).target = target.text();
    updateCommands();
}

void TCommands::updateCommands() {
    for (const auto& [name, command] : commands_)
        command.action->setEnabled(command.allowed && isServed(command.target));
}
