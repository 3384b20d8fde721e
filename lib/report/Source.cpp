#include "lib/report/Source.h"

#include "lib/db/DataSet.h"
#include "lib/report/Error.h"

#include <numeric>

namespace report {

MemoryRows::MemoryRows(QStringList columns, Records records)
    : columns_(std::move(columns)), records_(std::move(records)), shown_(records_.size()) {
    for (const auto& record : records_)
        if (std::ssize(record) != columns_.size())
            throw Error(QString("A row does not match the columns %1.").arg(columns_.join(", ")));
    std::iota(shown_.begin(), shown_.end(), 0);
}

void MemoryRows::link(const QString& column, std::shared_ptr<MemoryRows> master, const QString& masterColumn) {
    linkColumn_ = columns_.indexOf(column);
    if (linkColumn_ < 0 || !master->value(0, masterColumn))
        throw Error(QString("Cannot link %1 to %2.").arg(column, masterColumn));
    master_ = std::move(master);
    masterColumn_ = masterColumn;
    shownFor_.reset();
}

const std::vector<int>& MemoryRows::shown() {
    if (!master_)
        return shown_;
    const db::Value key = *master_->value(master_->current_, masterColumn_);
    if (!shownFor_ || *shownFor_ != key) {
        shownFor_ = key;
        shown_.clear();
        for (int row = 0; row < std::ssize(records_) && !key.isNull(); ++row)
            if (records_[row][linkColumn_] == key)
                shown_.push_back(row);
    }
    return shown_;
}

std::optional<db::Value> MemoryRows::value(int row, const QString& column) {
    const qsizetype index = columns_.indexOf(column);
    if (index < 0)
        return {};
    return row >= 0 && row < count() ? records_[shown_[row]][index] : db::Value();
}

std::shared_ptr<MemoryRows> rows(QStringList columns, Records records) {
    return std::make_shared<MemoryRows>(std::move(columns), std::move(records));
}

std::shared_ptr<MemoryRows> readRows(db::Transaction& transaction, const QString& name, const QString& sql,
                                     const db::Params& params) {
    db::DataSet query(transaction, name, sql);
    query.open(params);
    QStringList columns;
    for (int column = 0; column < query.columns().size(); ++column)
        columns << query.columns()[column].name;
    Records records;
    for (const db::Row& row : query.rows()) {
        auto& record = records.emplace_back();
        for (int column = 0; column < columns.size(); ++column)
            record.push_back(row.at(column));
    }
    return rows(std::move(columns), std::move(records));
}

} // namespace report
