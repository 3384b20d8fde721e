#include "QVT/core/startup/CommandLine.h"

#include "QVT/core/Session.h"

QString loginOf(const QString& userName) {
    return userName.isEmpty() || userName == SystemLogin ? userName : LoginPrefix + userName.toUpper();
}

CommandLine readCommandLine(const QStringList& arguments, Settings& settings) {
    CommandLine result;
    for (const QString& argument : arguments) {
        const qsizetype equals = argument.indexOf('=');
        const QString name = (equals < 0 ? argument : argument.left(equals + 1)).toLower();
        const QString value = argument.mid(equals + 1, 255);
        const auto replace = [](QString& setting, const QString& given) {
            if (!given.isEmpty())
                setting = given;
        };

        if (name == "/p=") {
            replace(result.password, value);
            result.loginPrompt = value.isEmpty();
        } else if (name == "/n") {
            result.newCallout = true;
        } else if (name == "/r=") {
            replace(settings.LastRole, value.toUpper());
        } else if (name == "/f=") {
            settings.UseFax = value == "1";
            settings.UseTestFax = !settings.UseFax;
        } else if (name == "/s=") {
            replace(settings.ServerName, value);
        } else if (name == "/db=") {
            replace(settings.DBName, value);
        } else if (name == "/fs=") {
            replace(settings.FaxServerName, value);
        } else if (name == "/es=" && !value.isEmpty()) {
            settings.SMTPHost = value;
            settings.ZuvideEmail = 2;
        } else if (name == "/us=") {
            settings.SMTPUserID = value;
        } else if (name == "/ps=") {
            settings.SMTPPWord = value;
        } else if (name == "/u=") {
            settings.LastLogin = loginOf(value);
        } else if (name == "/c=") {
            result.forceSmtpCrashReports = value == "1";
        } else if (name == "/l=" && value == "1") {
            result.loginPrompt = true;
        }
    }
    return result;
}
