// Where a report's rows come from: a query, or rows held in memory.
#pragma once

#include "lib/db/Row.h"
#include "lib/db/Value.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class DataSet;
class Transaction;
} // namespace db

namespace report {

class RowSource {
public:
    virtual ~RowSource() = default;

    virtual int count() = 0;
    /// A value of any row, without moving. Null for a row that does not exist, nothing for an unknown column.
    virtual std::optional<db::Value> value(int row, const QString& column) = 0;
    /// The report has reached this row: sources linked to this one follow it.
    virtual void moveTo(int /*row*/) {}
};

using Source = std::shared_ptr<RowSource>;
using Records = std::vector<std::vector<db::Value>>;

/// Rows in memory.
class MemoryRows : public RowSource {
public:
    MemoryRows(QStringList columns, Records records);

    /// Makes these rows a detail: only those show whose `column` equals `masterColumn` of the master's current row.
    void link(const QString& column, std::shared_ptr<MemoryRows> master, const QString& masterColumn);

    int count() override { return int(shown().size()); }
    std::optional<db::Value> value(int row, const QString& column) override;
    void moveTo(int row) override { current_ = row; }

private:
    const std::vector<int>& shown();

    QStringList columns_;
    Records records_;
    std::vector<int> shown_;
    int current_ = 0;

    std::shared_ptr<MemoryRows> master_;
    qsizetype linkColumn_ = 0;
    QString masterColumn_;
    std::optional<db::Value> shownFor_;
};

std::shared_ptr<MemoryRows> rows(QStringList columns, Records records);
/// All the rows of a statement, read now and held in memory, so that a detail can be linked to its master and no data
/// set has to outlive the report.
std::shared_ptr<MemoryRows> readRows(db::Transaction& transaction, const QString& name, const QString& sql,
                                     const db::Params& params = {});

/// The rows of a query, opened when first needed. The data set must outlive the report's preparation, which moves
/// its current row; a data set linked to it as a detail follows.
Source rows(db::DataSet& query);

} // namespace report
