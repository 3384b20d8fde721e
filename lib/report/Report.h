// A report form: its paper, its rows and its bands. prepare() turns it into pages.
#pragma once

#include "lib/report/Table.h"

namespace report {

enum class Orientation { Portrait, Landscape };

struct Margins {
    double left = 12.7;
    double top = 12.7;
    double right = 12.7;
    double bottom = 12.7;
};

/// Consecutive rows with the same value in a column, or of an expression. With neither, all rows are one group.
struct Group {
    QString by;
    Expression key;
    Band header;
    Band footer;
    bool repeatHeader = false; ///< on every page that the group runs on to
};

/// Rows that print after each row of the master. A header that is a table's heads usually repeats.
struct SubDetail {
    QString name; ///< for Report::subDetail()
    Source data;
    Band header;
    Band detail;
    Band footer;
    bool repeatHeader = true;
    bool printIfEmpty = true; ///< the header and footer, when there are no rows
    bool enabled = true;
    std::vector<SubDetail> subDetails;
};

/// Told of each finished page, whose total still reads "?". Returning false ends the report there.
using Progress = std::function<bool(const Document& soFar, int percent)>;

/// Declared with designated initialisers, in this order. Bands that are left out print nothing.
struct Report {
    QString title;
    QString description;
    Orientation orientation = Orientation::Portrait; ///< of A4
    Margins margins;
    Font font;
    Source data;                 ///< without one, the detail band prints once
    std::vector<Source> lookups; ///< secondary queries, whose first row any field may name

    Band pageHeader;
    Band titleBand;            ///< once, under the first page's header
    Band columnHeader;         ///< on every page
    std::vector<Group> groups; ///< outermost first
    Band detail;
    std::vector<SubDetail> subDetails;
    Band summary;
    Band pageFooter;

    bool printIfEmpty = true; ///< else a report without rows has no pages
    int pageOffset = 0;       ///< pages that come before this report: added to its numbers and its total
    int pagesAfter = 0;       ///< pages that follow it: added to its total

    /// The first element of that name in any band; an Error if there is none.
    Element& find(const QString& name);
    Element& operator[](const QString& name) { return find(name); }
    /// Every element of that name; an Error if there is none.
    void each(const QString& name, const std::function<void(Element&)>& change);
    void hide(const QStringList& names);
    void show(const QStringList& names);
    SubDetail& subDetail(const QString& name);

    /// One pass is enough: "of N" is filled in at the end.
    Document prepare(const Progress& progress = {});
};

/// Several reports as one document, numbered through, under the first one's title.
Document prepareTogether(const std::vector<Report*>& reports);

} // namespace report
