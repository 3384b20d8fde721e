#include "tests/desk/Database.h"

namespace test {

void Database::connect() {
    if (!connection_.isConnected())
        connection_.connect();
}

template <class Work>
auto Database::committed(Work work) {
    connect();
    decltype(work()) result{};
    single_.atomically([&] { result = work(); });
    return result;
}

int Database::execute(const QString& sql, const db::Params& params) {
    return committed([&] { return single_.execute(sql, params); });
}

db::Value Database::value(const QString& sql, const db::Params& params) {
    return committed([&] { return single_.value(sql, params); });
}

db::Row Database::row(const QString& sql, const db::Params& params) {
    return committed([&] { return single_.row(sql, params); });
}

std::vector<db::Row> Database::rows(const QString& sql, const db::Params& params) {
    return committed([&] { return single_.rows(sql, params); });
}

QStringList Database::lines(const QString& sql, const db::Params& params) {
    QStringList result;
    for (const db::Row& each : rows(sql, params)) {
        QStringList values;
        for (int column = 0; column < each.columns().size(); ++column)
            values << each.at(column).text();
        result << values.join('|');
    }
    return result;
}

qint64 Database::insert(const QString& table, const db::Params& values) {
    return committed([&] { return single_.insert(table, values); });
}

void Database::update(const QString& table, qint64 id, const db::Params& values) {
    if (!committed([&] { return single_.update(table, id, values); }))
        throw std::runtime_error(QString("%1 has no row %2.").arg(table).arg(id).toStdString());
}

db::Transaction& Database::held() {
    connect();
    return held_;
}

} // namespace test
