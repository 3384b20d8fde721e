#include "QVT/admin/audits/AuditReports.h"

#include "QVT/admin/audits/Checklists.h"
#include "QVT/core/Main.h"
#include "QVT/dispatch/JobQueries.h"
#include "QVT/dispatch/JobReports.h"

using namespace report;

namespace {

const Margins jobMargins{.left = 17, .right = 9};

/// A square to tick by hand.
Element emptyBox() {
    return tick([](const Context&) { return false; });
}

Element boxed(const QString& caption) {
    return Row{emptyBox(), gap(2), label(caption)};
}

/// A caption and four boxes under the heads -1 to 2.
Element ratingLine(const QString& caption) {
    Row line{label(caption).width(32)};
    for (int column = 0; column < 4; ++column)
        line.add(Row{gap(3), emptyBox(), gap(4)});
    return line;
}

Element ratingGroup(const QStringList& captions) {
    Column group{Row{gap(32), label("-1").width(10), label("0").width(10), label("1").width(10), label("2").width(10)}};
    for (const QString& caption : captions)
        group.add(ratingLine(caption));
    return group;
}

Element auditResults() {
    return box(label("Audit Results").bold(),
               {Row{label("Audit Type").bold().width(32), boxed("QOS"), gap(10), boxed("Completed")}.spaceAbove(1),
                Row{label("Characteristics:").bold()}.spaceAbove(2),
                Row{ratingGroup({"Response", "Communication", "Administration"}).share(1),
                    ratingGroup({"Quality", "OH&S", "Service"}).share(1)},
                Row{boxed("Non-Conformance")}.spaceAbove(2)});
}

Band header(const QString& title, const Source& job, const QString& thirdCaption, const Element& thirdValue) {
    return letterhead(title,
                      {captioned(jobNumberCaption(job), field("ID").bold()).size(11),
                       fact("Commission Date:", "COMMDATE"), captioned(thirdCaption, thirdValue)},
                      gap());
}

} // namespace

Report TrptJAuditSheet(qint64 jobId) {
    const QString title = "Job Audit Sheet";
    const Source job = jobQuery(jobId);
    return {.title = title,
            .margins = jobMargins,
            .data = job,
            .lookups = {contractorQuery(firstValue(job, "FKCONTRACTOR"))},
            .pageHeader = header(title, job, "Operator:", field("OPERATOR")),
            .detail = {jobSiteBlock(), jobDetails(jobId, {}, false), jobTexts(), contractorBlock(), auditResults()},
            .pageFooter = reportFooter(
                "29", {"-1 - Unsatisfactory (demerit)", "0 - Acceptable", "1 - Good", "2 - Excellent"}, gap())};
}

Report TrptJAuditDetails(qint64 jobId, qint64 auditId) {
    const QString title = "Job Audit Details Report";
    const Source job = jobQuery(jobId);
    const Source audit = reportQuery("SELECT ID, AUDIT1,\nAUDIT2,\nACTIONTAKEN,\nCUSTOMERCOMMENTS,\n"
                                     "CUSTOMERSUGGESTIONS,\nOTHER,\nCONTRESPONSE,\nAUDITOR,\nCLOSED,\n"
                                     "NONCONFORMANCE,\nATYPE\nFROM QVTAUDIT\nWHERE ID=:ID",
                                     {{"ID", auditId}});
    const auto isYesIn = [audit](const QString& column) {
        return [audit, column](const Context&) { return firstValue(audit, column).isYes(); };
    };
    const auto text = [audit](const QString& heading, const QString& column) {
        return memoBox(heading, field(audit, column));
    };
    const Element auditBand = memoBox(
        "Audit Notes", Column{field(audit, "AUDIT1"),
                              Row{captioned("Audit Type:", field([audit](const Context&) {
                                                return audits::typeText(firstValue(audit, "ATYPE"));
                                            })),
                                  gap(10), label("Non-Conformance:").bold(), gap(2), tick(isYesIn("NONCONFORMANCE")),
                                  gap(10), label("Closed:").bold(), gap(2), tick(isYesIn("CLOSED"))}
                                  .spaceAbove(2)});
    return {.title = title,
            .margins = jobMargins,
            .data = job,
            .lookups = {contractorQuery(firstValue(job, "FKCONTRACTOR"))},
            .pageHeader = header(title, job, "Auditor", field(audit, "AUDITOR")),
            .detail = {jobSiteBlock(), jobDetails(jobId, {}, true), jobTexts(), contractorBlock(), auditBand,
                       text("Customer Comments", "CUSTOMERCOMMENTS"),
                       text("Customer Suggestions", "CUSTOMERSUGGESTIONS"), text("Action Taken", "ACTIONTAKEN"),
                       text("Contractor Response", "CONTRESPONSE")},
            .pageFooter = reportFooter("34", {}, gap())};
}

void PrintAuditSheet(qint64 jobId) {
    runReport(TrptJAuditSheet(jobId), Output::AsPreferred);
}

void PrintAuditDetails(qint64 jobId, qint64 auditId) {
    runReport(TrptJAuditDetails(jobId, auditId), Output::AsPreferred);
}
