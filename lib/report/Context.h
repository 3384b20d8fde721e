// What a form's expressions see while a band prints: the current row, and the rows that its totals cover.
#pragma once

#include "lib/db/Decimal.h"
#include "lib/report/Source.h"

#include <QDateTime>

namespace report {

class Context;
using Expression = std::function<db::Value(const Context&)>;
using Condition = std::function<bool(const Context&)>;

class Context {
public:
    /// A column of the current row. It is looked for in the band's own source, then in those it is a detail of, then
    /// in the report's lookups; a name that none of them has is an Error.
    db::Value operator[](const QString& column) const;
    QString text(const QString& column) const;
    db::Decimal number(const QString& column) const; ///< zero for null
    bool isEmpty(const QString& column) const { return text(column).trimmed().isEmpty(); }

    // Totals cover the group in a group's bands, the detail rows in a sub-detail's, and else the whole report.
    // Their expressions see each row and its masters, but not the lookups, which follow only the printing row.
    db::Decimal sum(const QString& column) const;
    db::Decimal sum(const Expression& value) const;
    db::Value average(const QString& column) const; ///< of the values that are not null; null if there are none
    int count() const { return end_ - begin_; }
    int count(const Condition& condition) const;
    void forEach(const std::function<void(const Context&)>& visit) const;

    /// Another source, standing on its first row, with totals over all its rows.
    Context over(const Source& source) const;

    int rowIndex() const { return row_; }
    /// The number of the page being filled, with the report's offset.
    int page() const { return run_->page; }

    /// What all contexts of one preparation share.
    struct Run {
        std::vector<Source> lookups;
        int page = 1;
        QDateTime started = QDateTime::currentDateTime();
    };
    Context(const Run& run, RowSource* source);
    const Run& run() const { return *run_; }
    Context at(int row) const;
    Context covering(int begin, int end) const;

private:
    const Run* run_;
    const Context* master_ = nullptr;
    RowSource* source_;
    int row_ = 0;
    int begin_ = 0;
    int end_ = 0;
    bool seesLookups_ = true;
};

// Conditions that forms often need.
Condition isEmpty(const QString& column);
Condition isSet(const QString& column);
Condition equals(const QString& column, const db::Value& value);
Condition isPositive(const QString& column);

} // namespace report
