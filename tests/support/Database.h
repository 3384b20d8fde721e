// A test's own connection to its sandbox, to arrange rows and to check them. Every call commits at once.
#pragma once

#include "tests/support/Sandbox.h"
#include "tests/support/SideConnection.h"

namespace test {

/// Another user in the middle of editing a row: the row is locked for as long as this lives.
class RowLock {
public:
    RowLock(const db::Login& holder, const QString& table, qint64 id);

    /// Saves these changes to the row, which ends the lock.
    void commit(const db::Params& values = {});

private:
    db::Connection m_connection;
    db::Transaction m_transaction{m_connection, "RowLock"};
    QString m_table;
    qint64 m_id;
};

class Database : public SideConnection {
public:
    explicit Database(const Sandbox& sandbox, const QString& user = "SYSDBA", const QString& role = {})
        : SideConnection(sandbox.login(user, role)) {}

    /// Locks the row as this login, on a connection of its own.
    [[nodiscard]] RowLock lock(const QString& table, qint64 id) { return {connection().login, table, id}; }
};

} // namespace test
