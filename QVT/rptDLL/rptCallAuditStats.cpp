// Two counts: the calls of each day in normal and after hours (report 22), and the audits of each auditor by
// portfolio and type (report 30).
#include "QVT/rptDLL/Catalogue.h"

namespace rpt {

using namespace report;

namespace {

class TrptJobCallTimeStatistics : public ReportForm {
public:
    explicit TrptJobCallTimeStatistics(FormArgs& args) {
        Criteria& criteria = args.criteria;
        criteria.where.push_back({"CANCELLED<>'Y'", {}});
        const QString title = "Job Call Time Statistics";
        const Source days =
            open(args.transaction,
                 "SELECT CAST(QVTRPTJOBMAIN.CALLDATE AS DATE) CALLDATE, F_DAYOFMONTH(CALLDATE) DAYNUMBER, "
                 "F_CDOWLONG(CALLDATE) DAYNAME, COUNT(*) JOBCOUNT, CAST(SUM(AFTERHCALL) AS INTEGER) "
                 "AHCALLS, CAST(SUM(NORMALCALL) AS INTEGER) NORMALCALLS FROM QVTRPTJOBMAIN %WHERE% "
                 "GROUP BY 1, 2, 3 ORDER BY 1",
                 criteria.where);
        const auto whole = [](const QString& column) { return sum(column, "#,##0"); };
        const Table table{{"Call Date", 30, field("CALLDATE").format(dateFormat)},
                          {"Day", 12, field("DAYNUMBER").right()},
                          {"", 0, field("DAYNAME")},
                          Col("Job Count", 24, field("JOBCOUNT").right()).total(whole("JOBCOUNT")).under("Total"),
                          Col("Hours", 24, field("NORMALCALLS").right()).total(whole("NORMALCALLS")).under("Normal"),
                          Col("Hours", 24, field("AHCALLS").right()).total(whole("AHCALLS")).under("After")};
        if (args.spreadsheet) {
            const Table sheet{{"Call Date", 30, field("CALLDATE").format(dateFormat)},
                              {"Day", 12, field("DAYNUMBER")},
                              {"", 0, field("DAYNAME")},
                              {"Total", 24, field("JOBCOUNT")},
                              {"Normal", 24, field("NORMALCALLS")},
                              {"AHours", 24, field("AHCALLS")}};
            form = {.title = title,
                    .data = days,
                    .titleBand = Band{label(title).bold().name("QRLabel23"), sheet.heads()},
                    .detail = sheet.cells()};
            return;
        }
        form = {.title = title,
                .description = "Calls per day in normal and after hours",
                .data = days,
                .pageHeader = Band{pageHeader(title, args.frame), table.heads()},
                .groups = {{.footer = table.totals(label("Totals:"))}},
                .detail = table.cells(),
                .summary = Band{criteriaLabel(criteria.criteria)},
                .pageFooter =
                    pageFooter(args.frame, {"Jobs call between 8AM and 4PM Monday to Friday are Normal hours",
                                            "Jobs called before 8AM and after 4PM and weekends are after hours",
                                            "No allowance for public holidays"})};
    }
};

class TrptJobAuditStatistics : public ReportForm {
public:
    explicit TrptJobAuditStatistics(FormArgs& args) {
        const Criteria& criteria = args.criteria;
        // The runner's title in place of the form's own, "Job Audit Statistics - Summary".
        const QString title = args.entry.title.isEmpty() ? "Job Audit Statistics - Summary" : args.entry.title;
        QString counts;
        const QStringList names{"QOSCOUNT", "WIPCOUNT", "COMPCOUNT", "INVCOUNT", "SWMSCOUNT", "WIP97COUNT"};
        for (int type = 0; type < names.size(); ++type)
            counts += QString(", CAST(SUM(IIF(ATYPE=%1, 1, 0)) AS INTEGER) %2").arg(type).arg(names[type]);
        // The audits A with their jobs J, as the dialog's audit and job conditions name them.
        const Source rows =
            open(args.transaction,
                 "SELECT COALESCE(CAST(SUBSTRING(F_LRTRIM(AUDITOR) FROM 1 FOR 50) AS VARCHAR(50)), "
                 "'NO AUDITOR') AUDITOR, FKCLIENTTYPE, FKCLIENTCODE, FKCLIENTDESCRIPTION, COUNT(*) "
                 "AUDITCOUNT" +
                     counts +
                     " FROM (SELECT FKJOB AFKJOB, ATYPE, AUDITOR, NONCONFORMANCE, CLOSED, SURVEYDATE FROM "
                     "QVTAUDIT) A JOIN QVTRPTJOBMAIN J ON J.ID=A.AFKJOB %WHERE% "
                     "GROUP BY 1, 2, 3, 4 ORDER BY 4, 1",
                 criteria.where);
        const auto whole = [](const QString& column) { return sum(column, "#,##0"); };
        const auto countCol = [&](const QString& head, const QString& column) {
            return Col(head, 16, field(column).right()).total(whole(column));
        };
        const Element auditor = field("AUDITOR").onText([](const QString& text, const Context&) {
            return text.trimmed().isEmpty() ? QString("No Auditor Recorded") : text;
        });
        const Table table{{"Auditor", 0, auditor},       countCol("Audit Count", "AUDITCOUNT").under("Total"),
                          countCol("QOS", "QOSCOUNT"),   countCol("WIP 74", "WIPCOUNT"),
                          countCol("COMP", "COMPCOUNT"), countCol("Inv", "INVCOUNT"),
                          countCol("SWMS", "SWMSCOUNT"), countCol("WIP 97", "WIP97COUNT")};
        const Element portfolio =
            Row{field("FKCLIENTTYPE").width(14), field("FKCLIENTCODE").width(24), field("FKCLIENTDESCRIPTION")}.bold();
        if (args.spreadsheet) {
            const Table sheet{{"Auditor", 0, auditor},          {"Audit Count", 20, field("AUDITCOUNT")},
                              {"QOS", 16, field("QOSCOUNT")},   {"WIP 74", 16, field("WIPCOUNT")},
                              {"COMP", 16, field("COMPCOUNT")}, {"Inv", 16, field("INVCOUNT")},
                              {"SWMS", 16, field("SWMSCOUNT")}, {"WIP 97", 16, field("WIP97COUNT")}};
            form = {.title = title,
                    .margins = {.left = 0, .top = 0, .right = 12.7, .bottom = 0},
                    .data = rows,
                    .titleBand = Element(sheet.heads()).singleLine(),
                    .groups = {{.by = "FKCLIENTDESCRIPTION", .header = portfolio}},
                    .detail = sheet.cells()};
            return;
        }
        const Element heads =
            Column{Row{label("ID").width(14), label("Code").width(24), label("Portfolio")}.bold(), table.heads()};
        form = {.title = title,
                .description = "Audits by auditor, portfolio and type",
                .data = rows,
                .pageHeader = Band{pageHeader(title, args.frame), heads},
                .groups = {{.by = "FKCLIENTDESCRIPTION",
                            .header = Element(portfolio).fill(silver).padding(0, 0.6),
                            .footer = table.totals()}},
                .detail = table.cells(),
                .summary = Band{table.totals(label("TOTAL")), criteriaLabel(criteria.criteria)},
                .pageFooter =
                    pageFooter(args.frame, {"No stats for jobs not yet attended, quote requested, etc",
                                            "No Alloc refers to number of responses other than 'Job Allocated'"})};
    }
};

} // namespace

std::unique_ptr<ReportForm> callTimeStatisticsForm(FormArgs& args) {
    return std::make_unique<TrptJobCallTimeStatistics>(args);
}
std::unique_ptr<ReportForm> auditStatisticsForm(FormArgs& args) {
    return std::make_unique<TrptJobAuditStatistics>(args);
}

} // namespace rpt
