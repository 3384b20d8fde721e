// A document's texts as a grid of cells, for the spreadsheet formats.
#pragma once

#include "lib/report/Document.h"

namespace report {

struct Sheet {
    /// Each cell points at the first line of a text in the document, or is null. All rows are equally long.
    std::vector<std::vector<const TextMark*>> rows;
    std::vector<double> columnWidths; ///< millimetres
};

/// Texts that start at the same height share a row, and those that start at the same left edge a column. A wrapped or
/// shortened text is one cell, whole.
Sheet toSheet(const Document& document);

} // namespace report
