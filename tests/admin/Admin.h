// What the tests of the users and the preferences share.
#pragma once

#include "tests/desk/Desk.h"

namespace test {

/// Whether a login gets in under a role with that password, tried from outside the program.
inline bool logsIn(const Desk& desk, const QString& login, const QString& password, const QString& role = "MANAGER") {
    try {
        db::Connection connection({desk.site.server, desk.site.database, login, password, role});
        connection.connect();
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

/// The role that a plain SQL connection of the login gets when it asks for one, or the name of the database's
/// exception that refused it.
inline QString connectsAs(const Desk& desk, const QString& login, const QString& password, const QString& role) {
    db::Connection connection({desk.site.server, desk.site.database, login, password, role});
    try {
        connection.connect();
    } catch (const db::Error& error) {
        return error.exceptionName().isEmpty() ? error.message() : error.exceptionName();
    }
    db::Transaction transaction(connection, "Role");
    return transaction.value("SELECT CURRENT_ROLE FROM RDB$DATABASE").text().trimmed();
}

/// The roles that the login holds, in order.
inline QStringList grantsOf(Desk& desk, const QString& login) {
    return desk.db.lines("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES "
                         "WHERE RDB$USER=:LOGIN AND RDB$PRIVILEGE='M' ORDER BY 1",
                         {{"LOGIN", login}});
}

/// Puts the login's last password change so many days back.
inline void agePassword(Desk& desk, const QString& login, int days) {
    desk.db.execute("UPDATE USERAUDIT SET RCDCREATE=DATEADD(DAY, CAST(:DAYS AS INTEGER), CURRENT_TIMESTAMP) "
                    "WHERE USER_NAME=:LOGIN",
                    {{"DAYS", -days}, {"LOGIN", login}});
}

} // namespace test
