#include "lib/report/Context.h"

#include "lib/report/Error.h"

namespace report {

Context::Context(const Run& run, RowSource* source) : run_(&run), source_(source), end_(source ? source->count() : 0) {}

Context Context::at(int row) const {
    Context context = *this;
    context.row_ = row;
    return context;
}

Context Context::covering(int begin, int end) const {
    Context context = *this;
    context.begin_ = begin;
    context.end_ = end;
    return context;
}

Context Context::over(const Source& source) const {
    Context context(*run_, source.get());
    context.master_ = this;
    context.seesLookups_ = seesLookups_;
    return context;
}

db::Value Context::operator[](const QString& column) const {
    for (const Context* context = this; context; context = context->master_)
        if (context->source_)
            if (auto value = context->source_->value(context->row_, column))
                return std::move(*value);
    if (seesLookups_)
        for (const Source& lookup : run_->lookups)
            if (auto value = lookup->value(0, column))
                return std::move(*value);
    throw Error(QString("The report's data has no column %1.").arg(column));
}

QString Context::text(const QString& column) const {
    return (*this)[column].text();
}

db::Decimal Context::number(const QString& column) const {
    return (*this)[column].decimal();
}

void Context::forEach(const std::function<void(const Context&)>& visit) const {
    Context row = *this;
    row.seesLookups_ = false;
    for (row.row_ = begin_; row.row_ < end_; ++row.row_)
        visit(row);
}

db::Decimal Context::sum(const Expression& value) const {
    db::Decimal total;
    forEach([&](const Context& row) { total += value(row).decimal(); });
    return total;
}

db::Decimal Context::sum(const QString& column) const {
    return sum([&](const Context& row) { return row[column]; });
}

int Context::count(const Condition& condition) const {
    int matches = 0;
    forEach([&](const Context& row) { matches += condition(row); });
    return matches;
}

db::Value Context::average(const QString& column) const {
    // Enough places that a mask's own rounding is the only one that shows.
    constexpr int places = 10;
    const int values = count([&](const Context& row) { return !row[column].isNull(); });
    return values ? db::Value(sum(column).dividedBy(values, places, db::Rounding::HalfEven)) : db::Value();
}

Condition isEmpty(const QString& column) {
    return [=](const Context& row) { return row.isEmpty(column); };
}

Condition isSet(const QString& column) {
    return [=](const Context& row) { return !row.isEmpty(column); };
}

Condition equals(const QString& column, const db::Value& value) {
    return [=](const Context& row) { return row[column] == value; };
}

Condition isPositive(const QString& column) {
    return [=](const Context& row) { return row.number(column) > 0; };
}

} // namespace report
