// The program's switches.
#pragma once

#include "QVT/core/Settings.h"

#include <QStringList>

struct CommandLine {
    QString password;
    bool loginPrompt = true;
    bool newCallout = false;
    bool forceSmtpCrashReports = false;
};

/// Most switches replace a value in `settings`. An argument that is no switch is ignored.
CommandLine readCommandLine(const QStringList& arguments, Settings& settings);

/// The login of what a user types as his name: SYSDBA itself, and any other with the prefix, in upper case.
QString loginOf(const QString& userName);
