// The login prompt.
#pragma once

#include "lib/db/Connection.h"

/// Asks for user name, password and role and connects with them, three attempts at most. False when the user gives
/// up; throws when the last attempt is rejected, and at once for any other failure.
bool connectWithPrompt(db::Connection& connection, const QString& caption = "QVT Login");
