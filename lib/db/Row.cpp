#include "lib/db/Row.h"

#include "lib/db/Error.h"

#include <bit>

namespace db {
namespace {

const Value null;

char16_t upper(char16_t c) {
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}
char16_t upper(char c) {
    return upper(char16_t(uchar(c)));
}
char16_t upper(QChar c) {
    return upper(c.unicode());
}

/// The place of the table that holds the name's column, or the free one where it would stand.
template <class View>
size_t placeOf(View name, const std::vector<int>& byHash, const std::vector<Column>& columns) {
    const auto* const begin = name.data();
    const auto* const end = begin + name.size();
    size_t hash = 0;
    for (const auto* c = begin; c != end; ++c)
        hash = hash * 31 + upper(*c);
    for (;; ++hash) {
        const size_t place = hash & (byHash.size() - 1);
        if (byHash[place] < 0)
            return place;
        const QString& other = columns[byHash[place]].name;
        if (std::equal(begin, end, other.begin(), other.end(), [](auto a, QChar b) { return upper(a) == upper(b); }))
            return place;
    }
}

Value acceptText(const Column& column, QString text) {
    toStoredText(text);
    if (column.length == 0 || text.size() <= column.length)
        return text;
    if (!QStringView(text).sliced(column.length).trimmed().isEmpty())
        throw BadValue(QString("The text is too long: this field holds %1 characters, and %2 were entered.")
                           .arg(column.length)
                           .arg(text.size()));
    return text.left(column.length);
}

Value acceptNumber(const Column& column, const Value& value) {
    if (column.isFloating)
        return value.decimal();
    const bool whole = column.type == Value::Type::Integer;
    const Decimal number = whole ? value.integer() : value.decimal();
    if (whole && value.type() == Value::Type::Text && number != value.decimal())
        throw BadValue(QString("'%1' is not a valid integer value").arg(value.text()));
    if (!number.fits(column.places, column.bytes))
        throw outOfRange();
    return whole ? Value(value.integer()) : number.rounded(column.places, Rounding::HalfAwayFromZero);
}

Value acceptMoment(const Column& column, const Value& value) {
    if (column.type == Value::Type::Time)
        return value.time();
    const QDate date = value.date();
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        throw BadValue(QString("'%1' is not a valid date and time").arg(value.text()));
    return column.type == Value::Type::Date ? Value(date) : Value(date, value.time());
}

} // namespace

Value Column::accept(const Value& value) const {
    using Type = Value::Type;
    if (type == Type::Null)
        return value;
    if (value.isEmpty())
        return {};
    if (type == Type::Text)
        return acceptText(*this, value.text());
    if (value.type() == Type::Text && value.text().trimmed().isEmpty())
        return {};
    return type == Type::Integer || type == Type::Decimal ? acceptNumber(*this, value) : acceptMoment(*this, value);
}

Columns::Columns(std::vector<Column> columns)
    : columns_(std::move(columns)), byHash_(std::bit_ceil(columns_.size() * 4 + 1), -1) {
    // Backwards, so that the first of two with one name is the one found.
    for (int index = size() - 1; index >= 0; --index)
        byHash_[placeOf(QStringView(columns_[index].name), byHash_, columns_)] = index;
}

int Columns::find(QAnyStringView name) const {
    return byHash_[name.visit([this](auto view) { return placeOf(view, byHash_, columns_); })];
}

int Columns::indexOf(QAnyStringView name) const {
    const int index = find(name);
    if (index < 0)
        throw Error(QString("There is no column %1").arg(name.toString()));
    return index;
}

const Value* findParam(const Params& params, QStringView name) {
    for (auto param = params.rbegin(); param != params.rend(); ++param)
        if (param->name.size() == name.size() && name.compare(param->name, Qt::CaseInsensitive) == 0)
            return &param->value;
    return nullptr;
}

Row::Row(std::shared_ptr<const Columns> columns, std::vector<Value> values)
    : columns_(std::move(columns)), values_(std::move(values)) {
    values_.resize(this->columns().size());
}

Row Row::of(const Params& values) {
    std::vector<Column> columns;
    std::vector<Value> cells;
    for (const auto& [name, value] : values) {
        const int places = value.type() == Value::Type::Decimal ? value.decimal().places() : 0;
        columns.push_back({.name = name, .type = value.type(), .places = places});
        cells.push_back(value);
    }
    return {std::make_shared<Columns>(std::move(columns)), std::move(cells)};
}

const Value& Row::operator[](QAnyStringView column) const {
    return columns_ ? values_[columns_->indexOf(column)] : null;
}

const Value& Row::at(int index) const {
    return size_t(index) < values_.size() ? values_[index] : null;
}

bool Row::has(QAnyStringView column) const {
    return columns_ && columns_->find(column) >= 0;
}

const Columns& Row::columns() const {
    static const Columns none({});
    return columns_ ? *columns_ : none;
}

} // namespace db
