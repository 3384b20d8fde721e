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

} // namespace test
