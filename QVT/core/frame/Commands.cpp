#include "QVT/core/frame/Commands.h"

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

void TCommands::serve(const QString& name, forms::Handler handler, std::function<bool()> available) {
    command(name).handler = std::move(handler);
    command(name).available = std::move(available);
    updateCommands();
}

bool TCommands::isServed(const QString& name) const {
    const auto entry = commands_.find(name);
    if (entry == commands_.end() || !entry->second.handler)
        return false;
    return !entry->second.available || entry->second.available();
}

QAction* TCommands::action(const QString& name) {
    return command(name).action.get();
}

void TCommands::allow(const QString& name, bool allowed) {
    command(name).allowed = allowed;
    updateCommands();
}

void TCommands::run(const QString& name) {
    // A copy, as a handler may serve its own command anew.
    if (isServed(name))
        forms::Handler(command(name).handler)();
}

void TCommands::redirect(const QString& name, const QString& target) {
    command(name).target = target;
    updateCommands();
}

void TCommands::updateCommands() {
    for (const auto& [name, command] : commands_)
        command.action->setEnabled(command.allowed && isServed(command.target));
}
