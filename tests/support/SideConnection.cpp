#include "tests/support/SideConnection.h"

namespace test {

db::Connection& SideConnection::connection() {
    if (!connection_.isConnected())
        connection_.connect();
    return connection_;
}

template <class Work>
auto SideConnection::committed(Work work) {
    connection();
    try {
        single_.start();
    } catch (const db::Error&) {
        connection(); // the server may have been restarted since the last call
    }
    decltype(work()) result{};
    single_.atomically([&] { result = work(); });
    return result;
}

int SideConnection::execute(const QString& sql, const db::Params& params) {
    return committed([&] { return single_.execute(sql, params); });
}

db::Value SideConnection::value(const QString& sql, const db::Params& params) {
    return committed([&] { return single_.value(sql, params); });
}

db::Row SideConnection::row(const QString& sql, const db::Params& params) {
    return committed([&] { return single_.row(sql, params); });
}

std::vector<db::Row> SideConnection::rows(const QString& sql, const db::Params& params) {
    return committed([&] { return single_.rows(sql, params); });
}

QStringList SideConnection::lines(const QString& sql, const db::Params& params) {
    QStringList result;
    for (const db::Row& each : rows(sql, params)) {
        QStringList values;
        for (int column = 0; column < each.columns().size(); ++column)
            values << each.at(column).text();
        result << values.join('|');
    }
    return result;
}

qint64 SideConnection::insert(const QString& table, const db::Params& values) {
    return committed([&] { return single_.insert(table, values); });
}

void SideConnection::update(const QString& table, qint64 id, const db::Params& values) {
    if (!committed([&] { return single_.update(table, id, values); }))
        throw std::runtime_error(QString("%1 has no row %2.").arg(table).arg(id).toStdString());
}

db::Transaction& SideConnection::held() {
    connection();
    return held_;
}

} // namespace test
