// The columns of a listing, described once; its heads, its detail line and its totals then stand under each other.
#pragma once

#include "lib/report/Element.h"

namespace report {

class Table {
public:
    struct Col {
        /// A width of 0 shares the free room. The head is aligned as the cell is, and it and the total bear the cell's
        /// name, so that Report::hide() takes the whole column.
        Col(QString head, double width, Element cell) : head(std::move(head)), width(width), cell(std::move(cell)) {}

        /// Neighbours under the same upper head share it.
        Col& under(const QString& text);
        Col& total(Element element);

        QString head;
        double width;
        Element cell;
        QString upperHead;
        std::optional<Element> totalCell;
    };

    Table(std::initializer_list<Col> columns) : columns(columns) {}

    Element heads() const;
    Element cells() const;
    /// Each column's total in bold; `lead` spans the columns before the first of them.
    Element totals(Element lead = "") const;
    /// Any line in these columns: `last` fills the last ones, and `lead` spans the rest.
    Element line(Element lead, std::vector<Element> last) const;

    std::vector<Col> columns;

private:
    Element spanning(Element element, size_t begin, size_t end) const;
    Element placed(Element element, size_t column) const;
};

using Col = Table::Col;

/// A money column with its sum as the total, named after the data column.
Col moneyCol(const QString& head, double width, const QString& column);

} // namespace report
