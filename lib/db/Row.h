// A row of named values, the description of its columns, and named parameters.
#pragma once

#include "lib/db/Value.h"

#include <QAnyStringView>
#include <memory>
#include <vector>

namespace db {

struct Column {
    QString name;
    Value::Type type = Value::Type::Text; ///< Null for a calculated or scratch column, which takes any value
    int length = 0;                       ///< characters of a text; 0 for a memo, which has no limit
    int places = 0;                       ///< decimals of a number
    bool isMemo = false;
    bool isFloating = false; ///< a number with as many decimals as it needs
    int bytes = 8;           ///< the size of an exact number, which limits its range

    bool operator==(const Column&) const = default;

    /// `value` as this column would store it: typed text is read as the column's type (empty is NULL) and a number
    /// is rounded to its decimals. Throws BadValue when it is malformed, too long, too large or outside ISO8859_1.
    Value accept(const Value& value) const;
};

/// The columns that the rows of one result share. Names match in any case.
class Columns {
public:
    explicit Columns(std::vector<Column> columns);

    int size() const { return int(columns_.size()); }
    const Column& operator[](int index) const { return columns_[index]; }
    const std::vector<Column>& all() const { return columns_; }
    /// -1 when there is no such column.
    int find(QAnyStringView name) const;
    /// Throws Error when there is no such column.
    int indexOf(QAnyStringView name) const;

private:
    std::vector<Column> columns_;
    std::vector<int> byHash_; // open addressing; -1 is a free place
};

struct Param {
    QString name;
    Value value;
};
/// {{"ID", id}, {"CODE", "EA"}}: the values of a statement's :ID and :CODE.
using Params = std::vector<Param>;
/// The last value of that name, in any case; null when there is none.
const Value* findParam(const Params& params, QStringView name);

class Row {
public:
    /// No row: every column reads NULL.
    Row() = default;
    Row(std::shared_ptr<const Columns> columns, std::vector<Value> values);
    /// A row made by hand, for lists in memory and for testing rules.
    static Row of(const Params& values);

    explicit operator bool() const { return columns_ != nullptr; }
    /// Throws Error for a column that the row does not have.
    const Value& operator[](QAnyStringView column) const;
    const Value& at(int index) const;
    bool has(QAnyStringView column) const;
    void set(int index, Value value) { values_[index] = std::move(value); }
    const Columns& columns() const;

private:
    std::shared_ptr<const Columns> columns_;
    std::vector<Value> values_;
};

} // namespace db
