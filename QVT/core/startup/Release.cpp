#include "QVT/core/startup/Release.h"

#include "QVT/core/Session.h"
#include "lib/db/Transaction.h"

#include <QCoreApplication>

namespace {

const QString Newer = "Install this program's newer release: Help > Open zorv Updater, or ask your administrator.";
const QString Upgrade = "Bring the database up to date on its server with database/upgrade, as its installation "
                        "guide says.";

/// 0 for a database of the last release that had no version of its own.
int versionOf(db::Connection& connection) {
    db::Transaction transaction(connection, "Schema version", db::Isolation::ReadCommitted, db::Access::ReadOnly);
    const db::Row marked =
        transaction.row("SELECT COUNT(*) MARKED FROM RDB$RELATIONS WHERE RDB$RELATION_NAME='QVTSCHEMA'");
    const int version =
        marked["MARKED"].integer() == 0
            ? 0
            : int(transaction.row("SELECT MAX(VERSION) VERSION FROM QVTSCHEMA WHERE STEP IS NULL")["VERSION"]
                      .integer());
    transaction.commitAndClose();
    return version;
}

/// The database's refusal of a program of another release, in its own words.
bool isOtherRelease(const db::Error& error) {
    return error.exceptionName() == "PROGRAM_OF_ANOTHER_RELEASE";
}

bool isManagerOnly(const db::Error& error) {
    return error.exceptionName() == "PASSWORD_NOT_OWN" || error.exceptionName() == "PASSWORD_EXPIRED";
}

} // namespace

void requireSchemaVersion(db::Connection& connection) {
    const int version = versionOf(connection);
    if (version == SchemaVersion)
        return;
    const QString needed = QString::number(SchemaVersion);
    if (version == 0)
        throw Refused("Database Version", {"This database has no schema version: it is of release 30 or an earlier "
                                           "one, and this program needs schema version " +
                                               needed + ".",
                                           Upgrade});
    if (version < SchemaVersion)
        throw Refused("Database Version", {"This database has schema version " + QString::number(version) +
                                               ", and this program needs version " + needed + ".",
                                           Upgrade});
    throw Refused("Database Version", {"This database has schema version " + QString::number(version) +
                                           ", newer than this program's " + needed + ".",
                                       Newer});
}

void nameThisProgram() {
    db::nameProgram(QCoreApplication::applicationFilePath() + " (release " + QString::number(SchemaVersion) + ")");
}

void connectAsAllowed(db::Connection& connection, QString& refusedRole) {
    refusedRole.clear();
    try {
        connection.connect();
        return;
    } catch (const db::Error& error) {
        if (isOtherRelease(error))
            throw Refused(
                "Program Release",
                {error.message(), "This program is of release " + QString::number(SchemaVersion) + ".", Newer},
                error.code());
        if (!isManagerOnly(error))
            throw;
        refusedRole = connection.login.role;
        connection.login.role = RoleNames[int(Role::Manager)];
        try {
            connection.connect();
        } catch (const db::Error&) {
            connection.login.role = refusedRole;
            refusedRole.clear();
            throw Refused("Login Refused", {error.message()}, error.code());
        }
    }
}
