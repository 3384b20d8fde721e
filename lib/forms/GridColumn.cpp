// A grid's columns and the tests that their rules are made of.
#include "lib/forms/Grid.h"

#include <algorithm>

namespace forms {
namespace {

db::Decimal numberIn(const db::Row& row, const QString& column) {
    const db::Value& value = row[column];
    return value.isEmpty() ? db::Decimal() : value.decimal();
}

} // namespace

RowTest always() {
    return [](const db::Row&) { return true; };
}

RowTest isYes(const QString& column) {
    return [column](const db::Row& row) { return row[column].isYes(); };
}

RowTest isSet(const QString& column) {
    return [column](const db::Row& row) { return !row[column].isEmpty(); };
}

RowTest nonZero(const QString& column) {
    return [column](const db::Row& row) { return !numberIn(row, column).isZero(); };
}

RowTest positive(const QString& column) {
    return [column](const db::Row& row) { return numberIn(row, column) > 0; };
}

RowTest equals(const QString& column, const db::Value& value) {
    return [column, value](const db::Row& row) { return row[column] == value; };
}

RowTest oneOf(const QString& column, std::vector<db::Value> values) {
    return [column, values = std::move(values)](const db::Row& row) {
        return std::find(values.begin(), values.end(), row[column]) != values.end();
    };
}

RowTest negated(RowTest test) {
    return [test = std::move(test)](const db::Row& row) { return !test(row); };
}

GridColumn& GridColumn::stretch() {
    stretches_ = true;
    return *this;
}

GridColumn& GridColumn::format(const QString& mask) {
    mask_ = mask;
    return *this;
}

GridColumn& GridColumn::align(Qt::Alignment alignment) {
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    return *this;
}

GridColumn& GridColumn::shows(std::function<QString(const db::Row&)> text) {
    shows_ = std::move(text);
    return *this;
}

GridColumn& GridColumn::checkBox() {
    isCheckBox_ = true;
    return *this;
}

GridColumn& GridColumn::tickBox() {
    hasTickBox_ = true;
    return *this;
}

GridColumn& GridColumn::hint(const QString& hint) {
    hint_ = hint;
    return *this;
}

GridColumn& GridColumn::readOnly() {
    readOnly_ = true;
    return *this;
}

GridColumn& GridColumn::upper() {
    upper_ = true;
    return *this;
}

GridColumn& GridColumn::mailAddress() {
    mailAddress_ = true;
    return *this;
}

GridColumn& GridColumn::choices(const QStringList& choices) {
    choices_ = choices;
    return *this;
}

GridColumn& GridColumn::choices(db::DataSet& list, const QString& key, const QString& shown, const QString& stored) {
    listChoice_ = ListChoice{&list, key, shown, stored};
    return *this;
}

GridColumn& GridColumn::colour(const QColor& text, RowTest when) {
    return colour(text, QColor(), std::move(when));
}

GridColumn& GridColumn::background(const QColor& background, RowTest when) {
    return colour(QColor(), background, std::move(when));
}

GridColumn& GridColumn::colour(const QColor& text, const QColor& background, RowTest when) {
    return addRule([=](const db::Row& row, CellLook& look) {
        if (!when(row))
            return;
        if (text.isValid())
            look.text = text;
        if (background.isValid())
            look.background = background;
    });
}

GridColumn& GridColumn::bold(RowTest when) {
    boldWhen_.push_back(when);
    return addRule([=](const db::Row& row, CellLook& look) { look.bold = look.bold || when(row); });
}

GridColumn& GridColumn::bar(Edge edge, int slot, const QColor& colour, RowTest when) {
    int& slotCount = edge == Edge::Left ? leftSlots_ : rightSlots_;
    slotCount = std::max(slotCount, slot + 1);
    return addRule([=](const db::Row& row, CellLook& look) {
        if (!when(row))
            return;
        std::erase_if(look.bars, [&](const CellLook::Bar& bar) { return bar.edge == edge && bar.slot == slot; });
        look.bars.push_back({edge, slot, colour});
    });
}

GridColumn& GridColumn::picture(const QImage& image, RowTest when) {
    isPictured_ = true;
    return addRule([=](const db::Row& row, CellLook& look) {
        if (when(row))
            look.picture = image;
    });
}

GridColumn& GridColumn::rule(std::function<void(const db::Row&, CellLook&)> apply) {
    mayTurnBold_ = true;
    return addRule(std::move(apply));
}

GridColumn& GridColumn::addRule(std::function<void(const db::Row&, CellLook&)> apply) {
    rules_.push_back(std::move(apply));
    return *this;
}

QString GridColumn::textOf(const db::Row& row) const {
    QString text = shows_ ? shows_(row) : mask_.isEmpty() ? row[name_].text() : row[name_].format(mask_);
    return text.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ');
}

CellLook GridColumn::lookOf(const db::Row& row) const {
    CellLook look;
    for (const auto& apply : rules_)
        apply(row, look);
    return look;
}

bool GridColumn::isBoldIn(const db::Row& row) const {
    if (mayTurnBold_)
        return lookOf(row).bold;
    return std::ranges::any_of(boldWhen_, [&](const RowTest& when) { return when(row); });
}

Qt::Alignment GridColumn::alignmentIn(const db::Columns& columns) const {
    if (alignment_)
        return alignment_;
    if (isCheckBox_)
        return Qt::AlignHCenter;
    const int index = columns.find(name_);
    const auto type = index < 0 ? db::Value::Type::Text : columns[index].type;
    const bool isNumber = type == db::Value::Type::Integer || type == db::Value::Type::Decimal;
    return isNumber ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace forms
