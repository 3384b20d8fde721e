#include "QVT/dispatch/ManagerReports.h"

#include "QVT/core/Main.h"
#include "QVT/core/board/JobBoard.h"
#include "QVT/dispatch/JobQueries.h"
#include "QVT/dispatch/ReportRun.h"
#include "QVT/dispatch/Statistics.h"
#include "QVT/rptDLL/JobStatements.h"
#include "lib/db/SqlText.h"
#include "lib/report/Listings.h"

using namespace report;

namespace {

const Margins listingMargins{.left = 12, .top = 15, .right = 12, .bottom = 13};
const Margins statisticsMargins{.left = 12, .top = 15, .right = 12, .bottom = 13};

const QString listingColumns =
    "SELECT " + rpt::approvalColumns +
    ",\n    (SELECT MAINPHONE FROM QVTCONTRACTOR WHERE QVTCONTRACTOR.ID=QVTRPTJOBMAIN.FKCONTRACTOR) MAINPHONE,\n    " +
    rpt::followUpColumns("JF", "JOB") + ",\n    " + rpt::followUpColumns("IF", "INV") + "\nFROM QVTRPTJOBMAIN";

db::Value relatedJobsOf(const Context& row) {
    return relatedJobsText(
        reportQuery("SELECT JOBID, DTYPE FROM QVTSELECTPROJECTGROUP(:ID)", {{"ID", row.text("ID").toLongLong()}}));
}

Condition isProject() {
    return [](const Context& row) { return row.number("JOBPERCENT") > db::Decimal(0); };
}

Element siteOf() {
    return words({"FKCLIENTSITE", "NAMESITE"}).boldWhen(isProject());
}

db::Value debtorType(const Context& row) {
    const QString type = row.text("DTYPE");
    return type == "E" ? "External" : type == "I" ? "Internal" : type;
}

Band statisticsFooter() {
    return reportFooter("30", {""});
}

/// Entry and checking: per operator, a line a month, over the last twelve months.
Report operatorStats(const QString& heading, const QString& counted, const QString& sql) {
    Report form = operatorCounts({.title = "Job Audit Statistics Report",
                                  .rows = reportQuery(sql),
                                  .counted = counted,
                                  .countHead = "Invoice Count",
                                  .pageHeader = listingHeader(heading),
                                  .pageFooter = statisticsFooter()});
    form.margins = statisticsMargins;
    return form;
}

Element rate(const QString& days) {
    return field([days](const Context& rows) { return db::Value(perDay(rows.sum("COUNT"), rows.sum(days))); }).right();
}

} // namespace

QString perDay(const db::Decimal& items, const db::Decimal& days) {
    if (days == db::Decimal(0))
        return {};
    return QString::number(items.toDouble() / days.toDouble(), 'f', 2);
}

Report TrptJobDetailsListing(const QString& title, const QStringList& sqlLines) {
    Report form = jobListing({.title = title,
                              .jobs = reportQuery(listingColumns + '\n' + sqlLines.join('\n')),
                              .relatedJobs = relatedJobsOf,
                              .contractorPhone = [](const Context& job) { return job["MAINPHONE"]; },
                              .lines = approvalLines(),
                              .pageHeader = listingHeader(title).name("QRLabel2"),
                              .pageFooter = reportFooter("25", approvalNotes())});
    form.margins = listingMargins;
    return form;
}

Report TrptPreInvoiceJobSummary() {
    const QString title = "Pre-Invoice Report";
    const Table table{
        {"Job No", 18, field("ID").bold()},
        {"Debtor Type/Code/Name", 60, words({"DTYPE", "FKCLIENTDEBTOR", "CLIENTNAME"})},
        {"Site / Client", 0, siteOf()},
        Col("CAT", 12, field("JOBCAT")).under("Job"),
        Col("Checked", 24, field("CHECKDATE").format(dateFormat)).under("Job"),
        moneyCol("Payment", 28, "CONTPAYMENT").under("Contractor"),
        moneyCol("GST", 24, "PROJGST").under("Project"),
        Col("Cost", 28, money("INVCOST").boldWhen(isEmpty("CHECKDATE"))).under("Invoice").total(sum("INVCOST"))};
    return {.title = title,
            .orientation = Orientation::Landscape,
            .margins = listingMargins,
            .data = reportQuery(R"(
                SELECT J.ID, J.JOBCAT, J.WORKORDER, J.JOBPERCENT, J.FKCLIENTSITE,
                       J.FKCLIENT FKCLIENTDEBTOR,
                       (SELECT NAME FROM QVTCLIENT WHERE ID=J.FKCLIENT) CLIENTNAME,
                       COALESCE((SELECT DTYPE FROM QVTCLIENT WHERE ID=J.FKCLIENT), J.DEBTORTYPE) DTYPE,
                       TRIM((SELECT S.NAME || ' ' || COALESCE(B.DESCRIPTION, '') FROM QVTCLIENTSITES S
                             LEFT JOIN QVTBUILDTYPE B ON B.ID=S.FKBUILDTYPE WHERE S.ID=J.FKCLIENTSITE)) NAMESITE,
                       CAST(I.INVAMOUNT AS NUMERIC(18,2)) INVAMOUNT,
                       CAST(J.JOBCOST AS NUMERIC(18,2)) JOBCOST,
                       CAST(CAST(I.INVAMOUNT AS NUMERIC(18,2)) * 0.10 AS NUMERIC(18,2)) GST,
                       CAST(I.INVAMOUNT AS NUMERIC(18,2)) + CAST(CAST(I.INVAMOUNT AS NUMERIC(18,2)) * 0.10 AS NUMERIC(18,2))
                           CONTPAYMENT,
                       IIF(COALESCE((SELECT DTYPE FROM QVTCLIENT WHERE ID=J.FKCLIENT), J.DEBTORTYPE)='E',
                           CAST(CAST(CAST(I.INVAMOUNT AS NUMERIC(18,2)) * (1 + CAST(COALESCE(J.JOBPERCENT, 0) AS NUMERIC(5,2))/100)
                                AS NUMERIC(18,2)) * 0.10 AS NUMERIC(18,2)), 0.00) PROJGST,
                       IIF(COALESCE((SELECT DTYPE FROM QVTCLIENT WHERE ID=J.FKCLIENT), J.DEBTORTYPE)='E',
                           CAST(CAST(I.INVAMOUNT AS NUMERIC(18,2)) * (1 + CAST(COALESCE(J.JOBPERCENT, 0) AS NUMERIC(5,2))/100)
                                AS NUMERIC(18,2))
                           + CAST(CAST(CAST(I.INVAMOUNT AS NUMERIC(18,2)) * (1 + CAST(COALESCE(J.JOBPERCENT, 0) AS NUMERIC(5,2))/100)
                                AS NUMERIC(18,2)) * 0.10 AS NUMERIC(18,2)),
                           CAST(I.INVAMOUNT AS NUMERIC(18,2))) INVCOST,
                       I.USERCREATE, I.CHECKDATE, I.FKBATCH
                FROM QVTJOB J JOIN QVTINVOICE I ON I.FKJOB=J.ID
                WHERE I.FKBATCH IS NOT NULL AND I.PAID IS NULL
                ORDER BY 8, J.WORKORDER, 6, 9, J.ID)"),
            .pageHeader = Band{listingHeader(title), table.heads()},
            .groups = {{.by = "DTYPE",
                        .header = Band{captioned("Debtor:", field(debtorType)).bold().fill(silver).padding(1, 0.6)},
                        .footer = Band{table.totals(captioned("Debtor:", field(debtorType))).fill(silver)}},
                       {.by = "WORKORDER", .footer = Band{table.totals(captioned("WorkOrder:", field("WORKORDER")))}}},
            .detail = Band{table.cells()}.fillWhen(isEmpty("CHECKDATE")),
            .summary = Band{table.totals("Report Totals:").spaceAbove(2)},
            .pageFooter = reportFooter("08", {"Operator is person entering and authorising invoice",
                                              "Invoices checked by user other than invoice operator or DBADMIN",
                                              "See Post-Invoice Report for invoice numbers and finalised dates",
                                              "Bold Payment amount/grey band shows invoice not checked"})};
}

Report TrptInvoiceOperatorStats() {
    return operatorStats("Invoice Entry Statistics - Summary", "INVOICES",
                         db::SqlText(rpt::operatorCountsSql("QVTINVOICE", "RCDCREATE", "USERCREATE", "INVOICES"))
                             .narrowed({rpt::lastTwelveMonths}));
}

Report TrptInvCheckOperatorStats() {
    // The year is the check's own, as its month is.
    return operatorStats("Invoice Checking Statistics - Summary", "CHECKS",
                         db::SqlText(rpt::operatorCountsSql("QVTINVOICE", "CHECKDATE", "USERCHECK", "CHECKS"))
                             .narrowed({"USERCHECK IS NOT NULL", rpt::lastTwelveMonths}));
}

Report TrptProcessingStats() {
    const Table table{{"Batch No", 22, field("FKBATCH")},
                      Col("Dockets", 18, field("COUNT").right()).total(sum("COUNT", "#,##0").right()),
                      {"First Created", 24, field("FIRSTCREATE").format(dateFormat)},
                      {"Last Created", 24, field("LASTCREATE").format(dateFormat)},
                      Col("Days Created", 20, field("CREATEDAYS").right()).total(sum("CREATEDAYS", "#,##0").right()),
                      Col("Days Checked", 20, field("CHECKDAYS").right()).total(sum("CHECKDAYS", "#,##0").right()),
                      {"First Checked", 24, field("FIRSTCHECK").format(dateFormat)},
                      {"Last Checked", 0, field("LASTCHECK").format(dateFormat)}};
    const auto sums = [&](const Element& lead) {
        return Column{table.totals(lead),
                      Row{label("Dockets/Day").width(40), label("D/Day").width(20), rate("CREATEDAYS").width(20),
                          label("D/Day").width(20), rate("CHECKDAYS").width(20), gap()}};
    };
    return {.title = "Job Audit Statistics Report",
            .margins = statisticsMargins,
            .data = reportQuery(R"(
                SELECT FKBATCH, CAST(F_MONTH(RCDCREATE) AS VARCHAR(2))||'.'||CAST(F_YEAR(RCDCREATE) AS VARCHAR(4)) GROUPING,
                       COUNT(*) "COUNT", CAST(MIN(RCDCREATE) AS DATE) FIRSTCREATE, CAST(MAX(RCDCREATE) AS DATE) LASTCREATE,
                       CAST(MAX(RCDCREATE)-MIN(RCDCREATE) AS INTEGER) CREATEDAYS,
                       CAST(MIN(CHECKDATE) AS DATE) FIRSTCHECK, CAST(MAX(CHECKDATE) AS DATE) LASTCHECK,
                       CAST(MAX(CHECKDATE)-MIN(CHECKDATE) AS INTEGER) CHECKDAYS
                FROM QVTINVOICE
                WHERE (SELECT QVTVOUCHERBATCH.PROCESSED FROM QVTVOUCHERBATCH WHERE QVTVOUCHERBATCH.ID=QVTINVOICE.FKBATCH)='Y'
                  AND )" + rpt::lastTwelveMonths +
                                R"(
                GROUP BY 1, 2
                ORDER BY 4, 7)"),
            .pageHeader = Band{listingHeader("Invoice Processing Statistics - Summary"), table.heads()},
            .groups = {{.by = "GROUPING",
                        .header = Band{field("GROUPING").bold().spaceAbove(1.5)},
                        .footer = Band{sums("").ruleAbove(0.1)}}},
            .detail = table.cells(),
            .summary = Band{sums("TOTAL").spaceAbove(3).ruleAbove(0.3)},
            .pageFooter = statisticsFooter()};
}

namespace {

QStringList listingLines(Cmd command) {
    if (command == cmd::Jobsawaitingapproval1Click)
        return {"WHERE (JOBSTATUS='A' OR QUOTEREQ='Y')", "ORDER BY " + rpt::approvalOrder};
    if (command == cmd::Jobsawaitingestimate1Click)
        return {"WHERE (JOBSTATUS='E' OR QUOTEREQ='Y')", "ORDER BY " + rpt::approvalOrder};
    if (command == cmd::JobsRequiringPhotos1Click) {
        QStringList lines{"WHERE (PHOTOREQ='Y')"};
        if (boardData().views.ShowNonFinalisedOnly)
            lines << "AND (FINALDATE IS NULL AND FINALISED IS NULL AND (CANCELLED<>'Y' AND CANCELLED IS NOT NULL) AND "
                     "COMDATE IS NULL)";
        return lines << "ORDER BY " + rpt::approvalOrder;
    }
    const QStringList comments{"AND (SELECT COUNT(*) FROM QVTJOBCOMMENTS",
                               "     WHERE QVTJOBCOMMENTS.FKJOB=QVTRPTJOBMAIN.ID"};
    return QStringList{"WHERE (CURRENT_TIMESTAMP>CALLDATE+5", "AND COMDATE IS NULL", "AND FINALISED IS NULL",
                       "AND (CANCELLED <> 'Y' AND CANCELLED IS NOT NULL)"} +
           comments + QStringList{"     AND (QVTJOBCOMMENTS.CODE='JF' OR QVTJOBCOMMENTS.CODE='IF'))>0"} + comments +
           QStringList{"     AND (QVTJOBCOMMENTS.CODE='JF' OR QVTJOBCOMMENTS.CODE='IF') AND "
                       "CURRENT_TIMESTAMP>QVTJOBCOMMENTS.RCDCREATE+5)>0)",
                       "ORDER BY CALLDATE"};
}

void serveListing(Cmd command, const QString& title) {
    Main->serve(command, [command, title] {
        dmLocalStore->IB_TransactionReport.commit();
        runReport(TrptJobDetailsListing(title, listingLines(command)));
    });
}

void serveReport(Cmd command, Report (*form)(), Output output) {
    Main->serve(command, [form, output] {
        dmLocalStore->IB_TransactionReport.commit();
        runReport(form(), output);
    });
}

} // namespace

void installManagerReports() {
    serveListing(cmd::Jobsawaitingapproval1Click, "Jobs Awaiting Approval");
    serveListing(cmd::Jobsawaitingestimate1Click, "Jobs Awaiting Estimate");
    serveListing(cmd::JobsRequiringPhotos1Click, "Jobs Requiring Photos");
    serveListing(cmd::JobsRequiringFollowup1Click, "Jobs Requiring Followup");
    serveReport(cmd::PreInvoiceReport1Click, TrptPreInvoiceJobSummary, Output::Preview);
    serveReport(cmd::InvoiceStatistics1Click, TrptInvoiceOperatorStats, Output::AsPreferred);
    serveReport(cmd::ChecingStatistics1Click, TrptInvCheckOperatorStats, Output::AsPreferred);
    serveReport(cmd::DocketProcessingStatistics1Click, TrptProcessingStats, Output::AsPreferred);
    Main->serve(cmd::ShowStatistics1Click, [] { (new TQVTStatistics)->showModeless(); });
}
