#include "tests/support/Database.h"

namespace test {

RowLock::RowLock(const db::Login& holder, const QString& table, qint64 id)
    : m_connection(holder), m_table(table), m_id(id) {
    m_connection.connect();
    if (!m_transaction.update(table, id, {}))
        throw std::runtime_error("There is no such row to lock");
}

void RowLock::commit(const db::Params& values) {
    m_transaction.update(m_table, m_id, values);
    m_transaction.commitAndClose();
}

Database::Database(const Sandbox& sandbox, const QString& user, const QString& role)
    : m_connection(sandbox.login(user, role)) {}

db::Connection& Database::connection() {
    m_connection.connect();
    return m_connection;
}

template <class Work>
auto Database::committed(Work work) {
    db::Transaction transaction(connection(), "Test");
    try {
        transaction.start();
    } catch (const db::Error&) {
        // The server may have been restarted since the last call.
        m_connection.connect();
    }
    auto result = work(transaction);
    transaction.commitAndClose();
    return result;
}

db::Value Database::value(const QString& sql, const db::Params& params) {
    return row(sql, params).at(0);
}

db::Row Database::row(const QString& sql, const db::Params& params) {
    return committed([&](db::Transaction& transaction) { return transaction.row(sql, params); });
}

std::vector<db::Row> Database::rows(const QString& sql, const db::Params& params) {
    return committed([&](db::Transaction& transaction) { return transaction.rows(sql, params); });
}

QStringList Database::texts(const QString& sql, const db::Params& params) {
    QStringList texts;
    for (const db::Row& row : rows(sql, params))
        texts << row.at(0).text();
    return texts;
}

int Database::execute(const QString& sql, const db::Params& params) {
    return committed([&](db::Transaction& transaction) { return transaction.execute(sql, params); });
}

qint64 Database::insert(const QString& table, const db::Params& values) {
    return committed([&](db::Transaction& transaction) { return transaction.insert(table, values); });
}

bool Database::update(const QString& table, qint64 id, const db::Params& values) {
    return committed([&](db::Transaction& transaction) { return transaction.update(table, id, values); });
}

} // namespace test
