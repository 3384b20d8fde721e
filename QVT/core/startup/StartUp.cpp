#include "QVT/core/startup/StartUp.h"

#include "QVT/core/LocalStore.h"
#include "QVT/core/startup/CommandLine.h"
#include "QVT/core/startup/Login.h"
#include "QVT/core/startup/LoginChecks.h"
#include "QVT/core/startup/Release.h"
#include "lib/forms/Fields.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Paths.h"
#include "lib/platform/Shell.h"
#include "lib/platform/net/Network.h"
#include "lib/platform/spelling/SpellChecker.h"

namespace {

void prepareAccount() {
    LoadSettings();
    platform::setIdleTimeout(std::chrono::milliseconds(settings.AntiFreezeIdleTimeout));
    if (!QDir().mkpath(platform::applicationDataDir()))
        throw std::runtime_error("Failed to create application data directory");
    dmLocalStore->group<platform::SpellChecker>();
}

CommandLine applyCommandLine(QStringList arguments) {
    if (const auto password = platform::handedOverPassword(arguments))
        arguments.prepend("/p=" + *password);
    const CommandLine commandLine = readCommandLine(arguments, settings);
    dmLocalStore->NewCalloutSession = commandLine.newCallout;
    dmLocalStore->ForceSmtpCrashReports = commandLine.forceSmtpCrashReports;
    if (commandLine.forceSmtpCrashReports)
        settings.ZuvideEmail = 2;
    return commandLine;
}

void chooseServer() {
    const QString standard = platform::deployment("Database/Server");
    QString& server = settings.ServerName;
    if (server.isEmpty()) {
        server = standard;
        forms::showMessage("Default Server set. Please adjust as required.");
    }
    if (dmLocalStore->ForceSmtpCrashReports || server == standard ||
        server == platform::deployment("Database/ApprovedServer"))
        return;
    if (forms::confirm("Server Selection",
                       {"Your current server selection is not advised.",
                        "Click OK to switch to default server (" + standard + "),",
                        "or Cancel to continue unchanged to " + server},
                       forms::Kind::Warning))
        server = standard;
    forms::showMessage("Default Server set to " + server);
}

void correctSettings() {
    if (settings.DataDir == "vqx")
        settings.DataDir = settings.ExportDir;
    settings.UseFaxAuth = true;
    forms::setEditingColour(settings.EditingColor);
}

bool logIn(const CommandLine& commandLine) {
    db::Connection& connection = dmLocalStore->IB_Connection1;
    connection.login = {settings.ServerName, settings.DBName, settings.LastLogin, commandLine.password,
                        settings.LastRole};
    try {
        if (!commandLine.loginPrompt) {
            connectAsAllowed(connection, dmLocalStore->RefusedRole);
        } else if (!connectWithPrompt(connection, dmLocalStore->RefusedRole)) {
            dmLocalStore->endProgram();
            return false;
        }
        requireSchemaVersion(connection);
    } catch (const Refused& refusal) {
        // Unlike a wrong password, nothing that the user typed explains these.
        connection.disconnect();
        forms::showError(refusal.caption, refusal.lines);
        return false;
    } catch (const db::Error&) {
        // The program runs unconnected, so that the preferences can be put right.
        return false;
    }
    return true;
}

} // namespace

void DataModuleCreate(const QStringList& arguments) {
    nameThisProgram();
    prepareAccount();
    const CommandLine commandLine = applyCommandLine(arguments);
    chooseServer();
    correctSettings();
    if (logIn(commandLine))
        enterSession();
}

void enterSession() {
    TdmLocalStore& store = *dmLocalStore;
    store.SessionConnected = store.ConnectionUsable = true;
    settings.LastLogin = store.IB_Connection1.login.user;
    // A login that works as MANAGER until it sets its own password is offered its own role again next time.
    settings.LastRole = store.RefusedRole.isEmpty() ? store.IB_Connection1.login.role : store.RefusedRole;
    SaveSettings();
    store.applyLogin();
    checkPasswordAge();
    settleRoleOfTheDay();
    store.IB_Transaction3.commitAndClose();
}
