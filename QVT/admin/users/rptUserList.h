// "QVT System Users and DB Roles": the logins with their names, password ages and roles.
#pragma once

#include "lib/report/Report.h"

class TUserAdmin;

/// All users, or with `role` only those that hold it.
report::Report TrptUserList(TUserAdmin& admin, const std::optional<QString>& role);
