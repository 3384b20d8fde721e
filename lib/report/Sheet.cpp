#include "lib/report/Sheet.h"

#include <set>

namespace report {

namespace {

using Marks = std::vector<const Mark*>;

std::vector<Marks> cellRows(const Document& document) {
    std::vector<Marks> rows;
    for (const Page& page : document.pages)
        for (Marks& row : textRows(page)) {
            std::erase_if(row, [](const Mark* mark) { return mark->text()->whole.isEmpty(); });
            if (!row.empty())
                rows.push_back(std::move(row));
        }
    return rows;
}

/// The left edges of the columns. Edges close together are one, unless some row has a cell at both.
std::vector<double> columnEdges(const std::vector<Marks>& rows) {
    constexpr double close = 2;
    std::map<double, double> neighbourOnTheLeft;
    for (const Marks& row : rows)
        for (size_t i = 0; i < row.size(); ++i) {
            double& nearest = neighbourOnTheLeft.try_emplace(row[i]->rect.left(), -1e9).first->second;
            if (i > 0)
                nearest = std::max(nearest, row[i - 1]->rect.left());
        }
    std::vector<double> edges;
    for (const auto& [left, neighbour] : neighbourOnTheLeft)
        if (edges.empty() || left - edges.back() > close || neighbour >= edges.back())
            edges.push_back(left);
    return edges;
}

} // namespace

Sheet toSheet(const Document& document) {
    const std::vector<Marks> rows = cellRows(document);
    const std::vector<double> edges = columnEdges(rows);
    Sheet sheet;
    sheet.columnWidths.resize(edges.size());
    for (const Marks& row : rows) {
        sheet.rows.emplace_back(edges.size());
        for (const Mark* mark : row) {
            const size_t column = std::ranges::upper_bound(edges, mark->rect.left()) - edges.begin() - 1;
            // Texts laid over each other get a row each.
            if (sheet.rows.back()[column])
                sheet.rows.emplace_back(edges.size());
            sheet.rows.back()[column] = mark->text();
            sheet.columnWidths[column] = std::max(sheet.columnWidths[column], mark->rect.width());
        }
    }
    for (size_t column = 0; column + 1 < edges.size(); ++column)
        sheet.columnWidths[column] = edges[column + 1] - edges[column];
    return sheet;
}

} // namespace report
