// The login prompt.
#pragma once

#include "lib/db/Connection.h"

/// Asks for user name, password and role and connects with them, three attempts at most, as MANAGER where the server
/// lets the login in only so (connectAsAllowed). False when the user gives up; throws when the last attempt is
/// rejected, and at once for any other failure.
bool connectWithPrompt(db::Connection& connection, QString& refusedRole, const QString& caption = "QVT Login");
