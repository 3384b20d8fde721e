// The portfolio statistics: the jobs counted by response outcome per portfolio (or contractor), with the counts by
// job category and work type or by response code under each, the processing days, and the jobs by call source.
#include "QVT/rptDLL/Catalogue.h"
#include "QVT/rptDLL/StatsForm.h"

namespace rpt {

using namespace report;

namespace {

QString notCancelled(const QString& table) {
    return "(select cancelled from qvtjob where qvtjob.id=" + table + ".id)<>'Y'";
}

const QString counts = QStringLiteral(
    "count(*) JOBCOUNT, CAST(SUM(ONTIME) AS INTEGER) WITHINTIME, CAST(SUM(LATE) AS INTEGER) LATE, "
    "CAST(SUM(other) AS INTEGER) OTHER, CAST(SUM(NOSTATS) AS INTEGER) NOSTATS, CAST(SUM(NOALLOC) AS INTEGER) NOALLOC");

Element count(const QString& column) {
    return field(column).format(countMask).right();
}

Element percent(Expression value) {
    return Row{field(std::move(value)).format(percentMask).right(), label("%").width(3)};
}

} // namespace

/// The job statistics and the processing statistics: one form, which what is counted and how shapes.
struct JobStatistics {
    StatisticsBy by = StatisticsBy::Portfolio;
    StatisticsLines lines = StatisticsLines::None;
    bool processing = false; ///< the days from invoice entry to AP submission, for the jobs without statistics
};

class TrptJobStatistics : public ReportForm {
public:
    TrptJobStatistics(FormArgs& a, JobStatistics kind) {
        const bool byContractor = kind.by == StatisticsBy::Contractor;
        const bool processing = kind.processing;
        const QString table = a.entry.joins == Joins::SmsJobs ? "qvtrptjobmainsms" : "qvtrptjobmain";
        std::vector<WhereItem> where{{notCancelled(table), {}}};
        where.insert(where.end(), a.criteria.where.begin(), a.criteria.where.end());

        // The lines under each portfolio come in one statement for the whole report and follow it in memory.
        std::shared_ptr<MemoryRows> lines;
        if (kind.lines == StatisticsLines::CategoryWorkType)
            lines = openRows(
                a.transaction, "IBOQuery2",
                "SELECT FKCLIENTTYPE, JOBCAT, (SELECT FIRST 1 DESCRIPTION FROM QVTJOBCAT WHERE CODE=S.JOBCAT) "
                "JOBCATDES, WORKTYPE, (SELECT FIRST 1 DESCRIPTION FROM QVTWORKTYPE WHERE CODE=S.WORKTYPE) DESCRIPTION, "
                "JOBCOUNT, WITHINTIME, LATE, OTHER, NOSTATS, NOALLOC FROM (SELECT FKCLIENTTYPE, JOBCAT, WORKTYPE, " +
                    counts + " FROM QVTRPTJOBMAIN %WHERE% GROUP BY 1, 2, 3) S ORDER BY 1, 2, 4",
                where);
        else if (kind.lines == StatisticsLines::Responses)
            lines = openRows(a.transaction, "IBOQuery3",
                             "SELECT FKCLIENTTYPE, URGENT, (SELECT FIRST 1 DESCRIPTION FROM QVTRESPONSE WHERE "
                             "CODE=S.URGENT) DESCRIPTION, JOBCOUNT, WITHINTIME, LATE, OTHER, NOSTATS FROM (SELECT "
                             "FKCLIENTTYPE, URGENT, " +
                                 counts + " FROM QVTRPTJOBMAIN %WHERE% GROUP BY 1, 2) S ORDER BY 1, 2",
                             where);

        const QString sql = byContractor ? "SELECT FKCONTRACTOR, CNAME, " + counts + " FROM " + table.toUpper() +
                                               " %WHERE% GROUP BY 1, 2 ORDER BY 2"
                                         : "SELECT FKCLIENTTYPE, FKCLIENTCODE, FKCLIENTDESCRIPTION, " + counts +
                                               (processing ? ", AVG(CAST(PAID AS DATE)-INVDATE) DAYS" : "") +
                                               " FROM QVTRPTJOBMAIN %WHERE% GROUP BY 1, 2, 3 ORDER BY FKCLIENTCODE";
        const Source data = open(a.transaction, sql, where);
        if (lines)
            lines->link("FKCLIENTTYPE", std::static_pointer_cast<MemoryRows>(data), "FKCLIENTTYPE");

        const QString title = a.entry.title;
        const QString sheetTitle = byContractor ? "Job Statistics Summary - by Contractor" : title;

        const Table columns{{"ID", 14, field(byContractor ? "FKCONTRACTOR" : "FKCLIENTTYPE")},
                            {byContractor ? "Contractor" : "Code", byContractor ? 0.0 : 18.0, label("")},
                            {byContractor ? "" : "Portfolio", byContractor ? 1.0 : 0.0, label("")},
                            Col("Job Count", 17, count("JOBCOUNT")).under("Total"),
                            Col("within time", 17, count("WITHINTIME")).under("Responded"),
                            Col("Response", 17, count("LATE")).under("Late"),
                            Col("not timed", 17, count("OTHER")).under("Response "),
                            processing      ? Col("Days", 15, field("DAYS").format("###,###").right())
                            : a.spreadsheet ? Col("No Statistics", 15, count("NOSTATS"))
                                            : Col("Stats", 15, count("NOSTATS")).under("No"),
                            Col("Alloc", 15, count("NOALLOC")).under("No ")};

        const Element name = byContractor ? Row{field("FKCONTRACTOR").width(14), field("CNAME")}
                                          : Row{field("FKCLIENTTYPE").width(14), field("FKCLIENTCODE").width(18),
                                                field("FKCLIENTDESCRIPTION")};
        const Element portfolioCounts = columns.line(
            "", {count("JOBCOUNT"), count("WITHINTIME"), count("LATE"), count("OTHER"),
                 processing ? field("DAYS").format("###,###").right() : count("NOSTATS"), count("NOALLOC")});
        const auto lateShare = [](const Context& row) {
            return percentage(row.number("LATE"), row.number("JOBCOUNT"));
        };
        const auto allocShare = [](const Context& row) {
            return percentage(row.number("NOALLOC"), row.number("JOBCOUNT"));
        };
        std::vector<Element> shares{percent(lateShare).name("QRLabel21"), "", ""};
        if (!processing)
            shares.push_back(percent(allocShare));

        // The totals of the whole report; the processing days are the average of the portfolios'.
        const auto sumOf = [](const QString& column) {
            return field([column](const Context& rows) { return rows.sum(column); }).format(countMask).right();
        };
        const Element reportCounts =
            columns
                .line(label("Totals").bold(),
                      {sumOf("JOBCOUNT"), sumOf("WITHINTIME"), sumOf("LATE").name("QRExpr3"),
                       sumOf("OTHER").name("QRExpr4"),
                       processing ? average("DAYS", percentMask) : sumOf("NOSTATS").name("QRExpr5"), sumOf("NOALLOC")})
                .bold();
        std::vector<Element> totalShares{percent([](const Context& rows) {
                                             return percentage(rows.sum("LATE"), rows.sum("JOBCOUNT"));
                                         }).name("QRLabel22"),
                                         "", ""};
        if (!processing)
            totalShares.push_back(
                percent([](const Context& rows) { return percentage(rows.sum("NOALLOC"), rows.sum("JOBCOUNT")); }));

        std::vector<SubDetail> subDetails;
        if (kind.lines == StatisticsLines::CategoryWorkType)
            subDetails.push_back({.name = "QRSubDetail1",
                                  .data = lines,
                                  .detail = columns
                                                .line(Row{field("JOBCAT").width(10), field("JOBCATDES").share(1),
                                                          field("WORKTYPE").width(10), field("DESCRIPTION").share(1)},
                                                      {count("JOBCOUNT"), count("WITHINTIME"), count("LATE"),
                                                       count("OTHER"), count("NOSTATS"), count("NOALLOC")})
                                                .size(8),
                                  .printIfEmpty = false});
        else if (kind.lines == StatisticsLines::Responses)
            subDetails.push_back({.name = "QRSubDetail1",
                                  .data = lines,
                                  .detail = columns
                                                .line(Row{field("URGENT").width(14), field("DESCRIPTION")},
                                                      {count("JOBCOUNT"), count("WITHINTIME"), count("LATE"),
                                                       count("OTHER"), count("NOSTATS"), ""})
                                                .size(8),
                                  .printIfEmpty = false});

        QStringList notes{"No stats for jobs not yet attended, quote requested, etc",
                          "Timed for all jobs other than ARR, Q (Quote) and E (Estimate)"};
        if (processing)
            notes << "Days: Number of days from invoice entry to AP submission";
        else
            notes << " or COB tomorrow"
                  << "No Alloc refers to number of responses other than 'Job Allocated'";

        const Element heads = columns.heads();
        form = {.title = title,
                .description = title,
                .margins = a.spreadsheet ? Margins{.left = 0, .top = 0, .right = 12.7, .bottom = 0} : Margins{},
                .data = data,
                .pageHeader = a.spreadsheet ? Band{} : Band{pageHeader(title, a.frame), heads},
                .titleBand = a.spreadsheet ? Band{label(sheetTitle).name("QRLabel23").bold(), heads} : Band{},
                .groups = {{.key = [](const Context& row) { return db::Value(row.rowIndex()); },
                            .header = Element(name).bold().spaceAbove(1.5),
                            .footer = Column{portfolioCounts, columns.line("", shares)}.name("QRBand2")}},
                .detail = Band{},
                .subDetails = std::move(subDetails),
                .summary = Band{Column{Element(reportCounts).ruleAbove(), columns.line("", totalShares).bold()}.name(
                                    "QRBand1"),
                                criteriaLabel(a.criteria.criteria)},
                .pageFooter = a.spreadsheet ? Band{} : pageFooter(a.frame, notes)};
    }
};

class TrptProcStatistics : public TrptJobStatistics {
public:
    using TrptJobStatistics::TrptJobStatistics;
};

/// The jobs of each portfolio by the way the call came in.
class TrptJobSourceStatistics : public ReportForm {
public:
    TrptJobSourceStatistics(FormArgs& a) {
        const Source data = open(a.transaction,
                                 "SELECT FKCLIENTTYPE, FKCLIENTCODE, FKCLIENTDESCRIPTION, count(*) JCOUNT, "
                                 "CAST(SUM(IIF(CALLSOURCE=0, 1, 0)) AS INTEGER) PHCOUNT, "
                                 "CAST(SUM(IIF(CALLSOURCE=1, 1, 0)) AS INTEGER) FXCOUNT, "
                                 "CAST(SUM(IIF(CALLSOURCE=2, 1, 0)) AS INTEGER) FMCOUNT, "
                                 "CAST(SUM(IIF(CALLSOURCE=3, 1, 0)) AS INTEGER) OTCOUNT "
                                 "FROM QVTRPTJOBMAIN %WHERE% GROUP BY 1, 2, 3 ORDER BY 3, 1",
                                 a.criteria.where);
        const QString title = "Job Source Statistics";
        const QString description = "Job Source Statistics - Summary";
        const Table columns{{"ID", 14, field("FKCLIENTTYPE")},
                            {"Code", 18, field("FKCLIENTCODE")},
                            {"Portfolio", 0, field("FKCLIENTDESCRIPTION")},
                            Col("Job Count", 18, count("JCOUNT")).under("Total"),
                            {"Phone", 18, count("PHCOUNT")},
                            {"Fax", 18, count("FXCOUNT")},
                            {"ROZuz", 18, count("FMCOUNT")},
                            {"Other", 18, count("OTCOUNT")}};
        const auto sums = [&](Element lead) {
            std::vector<Element> cells;
            for (const QString column : {"JCOUNT", "PHCOUNT", "FXCOUNT", "FMCOUNT", "OTCOUNT"})
                cells.push_back(
                    field([column](const Context& rows) { return rows.sum(column); }).format(countMask).right());
            return columns.line(std::move(lead), cells).bold();
        };
        const Element heads = columns.heads();
        form = {.title = title,
                .description = description,
                .margins = a.spreadsheet ? Margins{.left = 0, .top = 0, .right = 12.7, .bottom = 0} : Margins{},
                .data = data,
                .pageHeader = a.spreadsheet ? Band{heads} : Band{pageHeader(title, a.frame), heads},
                .groups = {{.by = "FKCLIENTDESCRIPTION",
                            .header = Row{field("FKCLIENTTYPE").width(14), field("FKCLIENTCODE").width(18),
                                          field("FKCLIENTDESCRIPTION")}
                                          .bold()
                                          .spaceAbove(1.5),
                            .footer = sums("")}},
                .detail = columns.line(
                    "", {count("JCOUNT"), count("PHCOUNT"), count("FXCOUNT"), count("FMCOUNT"), count("OTCOUNT")}),
                .summary = Band{sums(label("TOTAL")).ruleAbove(), criteriaLabel(a.criteria.criteria)},
                .pageFooter =
                    a.spreadsheet
                        ? Band{}
                        : pageFooter(a.frame, {"No stats for jobs not yet attended, quote requested, etc",
                                               "No Alloc refers to number of responses other than 'Job Allocated'"})};
    }
};

FormMaker jobStatisticsForm(StatisticsBy by, StatisticsLines lines) {
    return [by, lines](FormArgs& a) {
        return std::make_unique<TrptJobStatistics>(a, JobStatistics{.by = by, .lines = lines});
    };
}
std::unique_ptr<ReportForm> processingStatisticsForm(FormArgs& a) {
    return std::make_unique<TrptProcStatistics>(a, JobStatistics{.processing = true});
}
std::unique_ptr<ReportForm> sourceStatisticsForm(FormArgs& a) {
    return std::make_unique<TrptJobSourceStatistics>(a);
}

} // namespace rpt
