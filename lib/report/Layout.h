// Lays one band out for one row, as a strip of any height that the paginator then cuts into pages.
#pragma once

#include "lib/report/Element.h"

namespace report {

struct Strip {
    /// A stretch inside which a page should not end.
    struct Span {
        double top;
        double bottom;
    };

    double height = 0;
    std::vector<Mark> marks;
    std::vector<Span> keeps;
    std::vector<double> pageStarts; ///< ascending

    void append(Strip below);
    void moveDown(double distance);
};

/// Runs the band's hooks and expressions, once each. The strip's top is 0.
Strip layOut(Element& band, const Context& context, const Font& font, double left, double width);

} // namespace report
