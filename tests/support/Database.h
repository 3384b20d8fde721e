// A test's own connection to its sandbox, to arrange rows and to check them. Every call commits at once.
#pragma once

#include "lib/db/Transaction.h"
#include "tests/support/Sandbox.h"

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

class Database {
public:
    explicit Database(const Sandbox& sandbox, const QString& user = "SYSDBA", const QString& role = {});

    db::Value value(const QString& sql, const db::Params& params = {});
    db::Row row(const QString& sql, const db::Params& params = {});
    std::vector<db::Row> rows(const QString& sql, const db::Params& params = {});
    /// The first column of every row, as text.
    QStringList texts(const QString& sql, const db::Params& params = {});
    int execute(const QString& sql, const db::Params& params = {});
    /// Returns the new row's ID.
    qint64 insert(const QString& table, const db::Params& values);
    bool update(const QString& table, qint64 id, const db::Params& values);

    /// Locks the row as this login, on a connection of its own.
    [[nodiscard]] RowLock lock(const QString& table, qint64 id) const { return {m_connection.login, table, id}; }

    db::Connection& connection();

private:
    template <class Work>
    auto committed(Work work);

    db::Connection m_connection;
};

} // namespace test
