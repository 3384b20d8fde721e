// Fills pages with bands: page header and footer, repeated headers, and where each page ends.
#pragma once

#include "lib/report/Layout.h"
#include "lib/report/Report.h"

namespace report {

class Paginator {
public:
    /// `pageDone` returns false to stop the report.
    Paginator(Report& report, Context::Run& run, const Context& row, std::function<bool()> pageDone);

    /// The row that the next page's header and footer show.
    void setRow(const Context& row) { row_ = row; }
    void print(Band& band, const Context& context);
    /// A header stays with what follows it, and until it is closed may repeat on each new page.
    void openHeader(Band& band, const Context& context, bool repeat);
    void closeHeader() { headers_.pop_back(); }

    bool stopped() const { return stopped_; }
    const Document& document() const { return document_; }
    Document finish();

private:
    struct Header {
        Strip strip; ///< empty unless it repeats
        double end;  ///< its place in the queue; once that is 0 or less, it has been printed
    };

    Strip strip(Band& band, const Context& context) const;
    void flush();
    double endOfPage() const;
    void takeFromQueue(double cut);
    void put(Strip strip);
    void startPage();
    void endPage();

    Report& report_;
    Context::Run& run_;
    Context row_;
    std::function<bool()> pageDone_;
    QSizeF paper_;
    Document document_;

    Strip queue_; ///< laid out, but on no page yet
    std::vector<Header> headers_;
    std::optional<Page> page_;
    Strip footer_;
    double y_ = 0;
    double bottom_ = 0;
    bool pageIsFresh_ = true;
    bool stopped_ = false;
};

} // namespace report
