// The users and their roles, one's own logon, and the preferences.
#pragma once

/// Serves the module's commands. Must not reach the database.
void installAdmin();
