// From the settings and the command line to a session.
#pragma once

#include <QStringList>

/// Leaves dmLocalStore connected, unconnected (the login failed) or ended (the user gave it up).
void DataModuleCreate(const QStringList& arguments);

/// What follows every login of the session connection, at start-up and after the preferences' connection test: the
/// session counts as connected, its login is saved, a MANAGER's transactions become read-only, the names are read,
/// the password's age is checked and the role of the day settled.
void enterSession();
