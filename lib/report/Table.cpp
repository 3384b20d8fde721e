#include "lib/report/Table.h"

#include "lib/report/Error.h"

namespace report {

Col& Col::under(const QString& text) {
    upperHead = text;
    return *this;
}

Col& Col::total(Element element) {
    totalCell = std::move(element);
    return *this;
}

Col moneyCol(const QString& head, double width, const QString& column) {
    return Col(head, width, money(column).name(column)).total(sum(column));
}

Element Table::spanning(Element element, size_t begin, size_t end) const {
    double width = 0;
    double shares = 0;
    for (size_t i = begin; i < end; ++i) {
        width += columns[i].width;
        shares += columns[i].width == 0;
    }
    return element.width(width).share(shares);
}

Element Table::placed(Element element, size_t column) const {
    const auto& cell = columns[column].cell.properties();
    auto& own = element.properties();
    if (!own.align)
        own.align = cell.align;
    if (own.name.isEmpty())
        own.name = cell.name;
    own.visible = own.visible && cell.visible;
    return spanning(std::move(element), column, column + 1);
}

Element Table::heads() const {
    Row upper, lower;
    for (size_t i = 0; i < columns.size(); ++i)
        lower.add(placed(label(columns[i].head).bottom(), i));
    for (size_t begin = 0, end = 0; begin < columns.size(); begin = end) {
        const QString& text = columns[begin].upperHead;
        while (end < columns.size() && columns[end].upperHead == text)
            ++end;
        Element head = label(text).collapseIfEmpty().bottom();
        if (end - begin == 1 || text.isEmpty())
            upper.add(end - begin == 1 ? placed(head, begin) : spanning(head, begin, end));
        else
            upper.add(spanning(Column{head.centre().ruleBelow(0.1)}.padding(0.8, 0).bottom(), begin, end));
    }
    return Column{upper, lower}.bold().ruleBelow(0.3).spaceBelow(0.6);
}

Element Table::cells() const {
    Row row;
    for (size_t i = 0; i < columns.size(); ++i)
        row.add(placed(columns[i].cell, i));
    return row;
}

Element Table::totals(Element lead) const {
    std::vector<Element> last;
    for (const Col& column : columns)
        if (column.totalCell || !last.empty())
            last.push_back(column.totalCell.value_or(gap()));
    return line(std::move(lead), std::move(last)).bold().ruleAbove(0.15).spaceBelow(1.5);
}

Element Table::line(Element lead, std::vector<Element> last) const {
    if (last.size() > columns.size())
        throw Error("A line has more cells than its table has columns.");
    const size_t first = columns.size() - last.size();
    Row row;
    if (first > 0)
        row.add(spanning(std::move(lead), 0, first));
    for (size_t i = first; i < columns.size(); ++i)
        row.add(placed(std::move(last[i - first]), i));
    return row;
}

} // namespace report
