// From the settings and the command line to a session.
#pragma once

#include <QStringList>

/// Leaves dmLocalStore connected, unconnected (the login failed) or ended (the user gave it up).
void DataModuleCreate(const QStringList& arguments);
