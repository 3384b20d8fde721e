// A connection beside the program's, for arranging and checking rows. Each call is a transaction of its own.
#pragma once

#include "lib/db/Transaction.h"

namespace test {

class SideConnection {
public:
    /// Connects on first use.
    explicit SideConnection(db::Login login) : connection_(std::move(login)) {}

    int execute(const QString& sql, const db::Params& params = {});
    db::Value value(const QString& sql, const db::Params& params = {});
    db::Row row(const QString& sql, const db::Params& params = {});
    std::vector<db::Row> rows(const QString& sql, const db::Params& params = {});
    /// A line for each row, its values joined by '|'.
    QStringList lines(const QString& sql, const db::Params& params = {});
    /// Returns the new row's ID.
    qint64 insert(const QString& table, const db::Params& values);
    void update(const QString& table, qint64 id, const db::Params& values);

    /// A transaction that stays open until the test ends it: db.held().lock("QVTJOB", job).
    db::Transaction& held();
    db::Connection& connection();

private:
    template <class Work>
    auto committed(Work work);

    db::Connection connection_;
    db::Transaction single_{connection_, "Single"};
    db::Transaction held_{connection_, "Held"};
};

} // namespace test
