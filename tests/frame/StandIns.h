// Panels and module windows that only note what the frame tells them, in place of the modules' own.
#pragma once

#include "tests/desk/Desk.h"

namespace test {

inline const std::map<Module, QString> ModuleNames{
    {Module::ClientTypes, "portfolios"},   {Module::ContractListing, "contracts"},
    {Module::ApplicationAdmin, "lookups"}, {Module::AccntContractorDetails, "contractors"},
    {Module::InvoiceChecking, "checking"}, {Module::JobInvoicing, "invoicing"},
    {Module::JobAudits, "audits"},
};

class StandIns {
public:
    explicit StandIns(Desk& desk) {
        desk.afterInstall = [this] {
            for (int kind = int(Panel::Callout); kind <= int(Panel::JobDetails); ++kind)
                Main->registerPanel(Panel(kind), [this, kind] { return new NotingPanel(*this, kind); });
            for (const auto& entry : ModuleNames)
                Main->registerModule(entry.first, [this, entry] { return new NotingWindow(*this, entry.second); });
        };
    }

    /// What has been noted since the last call.
    QString notes() { return std::exchange(notes_, {}).join(", "); }

    static QString openWindows() {
        QStringList names;
        for (const auto& [id, name] : ModuleNames)
            if (Main->moduleWindow(id))
                names << (Main->isActive(id) ? '[' + name + ']' : name);
        return names.join(' ');
    }

    /// Runs after each note.
    std::function<void(const QString&)> onNote;

private:
    struct NotingPanel : TWorkPanel {
        NotingPanel(StandIns& owner, int kind) : owner(owner), name(QString::number(kind)) {}
        void FormShow(Panel) override { owner.note("show " + name); }
        void leave() override { owner.note("leave " + name); }
        void save() override { owner.note("save " + name); }
        StandIns& owner;
        QString name;
    };

    struct NotingWindow : TModuleWindow {
        NotingWindow(StandIns& owner, const QString& name) : TModuleWindow(name, name), owner(owner) {}
        void FormShow() override { owner.note("open " + windowTitle()); }
        void save() override { owner.note("save " + windowTitle()); }
        void FormClose() override { owner.note("close " + windowTitle()); }
        StandIns& owner;
    };

    void note(const QString& text) {
        notes_ << text;
        if (onNote)
            onNote(text);
    }

    QStringList notes_;
};

} // namespace test
