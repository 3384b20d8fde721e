#include "QVT/dispatch/JobReports.h"

#include "QVT/dispatch/JobQueries.h"
#include "lib/platform/Deployment.h"

using namespace report;

namespace {

const Margins jobMargins{.left = 17, .right = 9};
constexpr int portfolioWithExclusions = 160;

db::Value exclusionsText(const Context& site) {
    static const std::pair<const char*, const char*> exclusions[] = {
        {"EADFLAG", "          - Ease and Adjust Doors"},
        {"RGCFLAG", "          - Roof and Gutter Cleaning"},
        {"SPGDFLAG", "          - Stormwater Pits and Grated Drains"},
        {"PWSTFLAG", "          - Potable Water Storage Tanks"}};
    QStringList lines{"Reactive Maintenance Exclusions for this site:"};
    for (const auto& [flag, line] : exclusions)
        if (site[flag].isYes())
            lines << line;
    if (lines.size() == 1)
        lines << "          - None";
    return lines.join('\n');
}

Source completedInvoices(BatchKind kind, qint64 batchId) {
    const QString batch = kind == BatchKind::Voucher    ? "V.ID"
                          : kind == BatchKind::APExport ? "I.APEXPORTLOG"
                                                        : "V.FKAREXPORTLOG";
    return reportQuery(QString(R"(
        SELECT J.FKCONTRACTOR, C.NAME CNAME, C.SAPCODE, A.STREET1, A.STREET2, A.SUBURB, A.POSTCODE,
               J.ID, J.FKCLIENTSITE, J.JOBCAT, J.COMDATE, S.NAME || ' ' || COALESCE(B.DESCRIPTION, '') NAMESITE,
               I.FKBATCH, I.ID INVNUMBER, QVTITEMTOTAL(I.ID) JOBCOST
        FROM QVTVOUCHERBATCH V JOIN QVTINVOICE I ON I.FKBATCH = V.ID JOIN QVTJOB J ON J.ID = I.FKJOB
        LEFT JOIN QVTCONTRACTOR C ON C.ID = J.FKCONTRACTOR
        LEFT JOIN QVTCONTADDRESS A
               ON A.ID = (SELECT MIN(ID) FROM QVTCONTADDRESS WHERE FKCONTRACTOR = C.ID AND FKATYPE = 20)
        LEFT JOIN QVTCLIENTSITES S ON S.ID = J.FKCLIENTSITE
        LEFT JOIN QVTBUILDTYPE B ON B.ID = S.FKBUILDTYPE
        WHERE I.INVTYPE<>2 AND %1=:FKBATCH
        ORDER BY J.FKCONTRACTOR, J.WORKORDER, J.ID)")
                           .arg(batch),
                       {{"FKBATCH", batchId}});
}

db::Value gst(const Context& invoice) {
    return (invoice.number("JOBCOST") * 0.10_dec).rounded(2, db::Rounding::HalfAwayFromZero);
}

db::Value payment(const Context& invoice) {
    return invoice.number("JOBCOST") + gst(invoice).decimal();
}

Col computedMoneyCol(const QString& head, const Expression& amount) {
    return Col(head, 25, money(amount)).total(money([amount](const Context& rows) { return rows.sum(amount); }));
}

} // namespace

Element jobDetails(qint64 jobId, const std::vector<Element>& more, bool systemIds) {
    const Column left{fact("Response:", "RESPONSE"),
                      fact("Contact on Site:", "SITECONTACT"),
                      fact("Called in By:", "CALLER"),
                      fact("Zone:", "ZONE"),
                      captioned("Trade:", words({"TRADE", "TRADEDESCRIPTION"})),
                      captioned("WorkType:", words({"WORKTYPE", "WORKDESCRIPTION"})),
                      orderNumber(),
                      eventNumber(),
                      fact("Work Order:", "WORKORDER")};
    Column right{moment("Call Date:", "CALLDATE"), fact("Incident Date:", "INCDATE"), fact("Completed:", "COMDATE"),
                 fact("Job Cat:", "JOBCAT"), fact("Job Status:", "JOBSTATUS")};
    if (systemIds) {
        right.add(fact("Job ID:", "SYSJOBNO"));
        right.add(fact("Call ID:", "SYSCALLNO"));
    } else {
        right.add(fact("ROZuz No:", "FMWEBNO"));
    }
    for (const Element& line : more)
        right.add(line);
    return memoBox("Job Details:", Column{relatedJobs(jobId).spaceBelow(1), Row{Element(left).share(1.5), right}});
}

Element jobTexts() {
    return Column{memoBox("Job Description:", field("PROBLEM").bold()),
                  memoBox("Location:", field("LOCATION").bold()).when(isSet("LOCATION")),
                  memoBox("Completion Details:", field("COMMDETAILS").bold()).when(isSet("COMMDETAILS"))};
}

Element jobSiteBlock() {
    return memoBox("Site Details:",
                   Column{siteAddress("NAMESITEATCALL"), fact("Contact on Site:", "SITECONTACT")}.share(1.2));
}

Element contractorBlock() {
    return memoBox("Contractor Allocated to Job:",
                   Row{contractorAddress().share(1.2),
                       Column{fact("Purchasing Officer:", "COMMOPR"), fact("Fax No:", "FAX"), fact("Zone:", "ZONE")}});
}

Report TrptJobCommentSummary(qint64 jobId) {
    const QString title = "Job Comment Report";
    const Source job = jobQuery(jobId);
    const Table comments{{"Date & Time", 30, field("RCDCREATE").format("dd.MM.yy hh:mmap")},
                         {"Operator", 20, field("USERCREATE")},
                         {"Code", 18, field("CODE")},
                         {"Comment", 0, field("COMMENT")}};
    return {.title = title,
            .margins = jobMargins,
            .data = job,
            .lookups = {contractorQuery(firstValue(job, "FKCONTRACTOR")), contractQuery(job, QDate::currentDate())},
            .pageHeader =
                letterhead(title, jobFacts(jobNumberCaption(job), platform::deployment("Phone/CallCentre")), gap()),
            .detail = {sideBySide(box("Contractor:", {contractorAddress(), fact("Contract:", "TNAME")}),
                                  box("Site:", {siteAddress(), captioned("Reporting Officer:", operatorName())})),
                       jobDetails(jobId, {}, true), jobTexts()},
            .subDetails = {{.data = reportQuery(R"(SELECT RCDCREATE, USERCREATE, CODE, "COMMENT" FROM QVTJOBCOMMENTS
                                                   WHERE FKJOB=:ID ORDER BY RCDCREATE DESC, ID DESC)",
                                                {{"ID", jobId}}),
                            .header = {label("Comments:").size(10).bold(), comments.heads()},
                            .detail = comments.cells().padding(0, 0.5).frame(Bottom, 0.1, silver)}},
            .pageFooter = reportFooter("04")};
}

Report TrptJCallDetails(qint64 jobId) {
    const QString title = "Job Call Details Report";
    const Source job = jobQuery(jobId);
    const bool hasExclusions = firstValue(job, "FKCLIENTTYPE").integer() == portfolioWithExclusions;
    const Row site{Column{siteAddress("NAMESITEATCALL"), fact("Contact on Site:", "SITECONTACT")}.share(1.2),
                   field(exclusionsText).show(hasExclusions)};
    const Row contractor{contractorAddress().share(1.2),
                         Column{fact("Purchasing Officer:", "COMMOPR"), fact("Fax No:", "FAX"), fact("Zone:", "ZONE")}};
    return {.title = title,
            .margins = jobMargins,
            .data = job,
            .lookups = {contractorQuery(firstValue(job, "FKCONTRACTOR"))},
            .pageHeader = letterhead(
                title, {captioned(jobNumberCaption(job), field("ID").bold()).size(11), fact("Operator:", "OPERATOR")},
                gap()),
            .detail = {memoBox("Site Details:", site), jobDetails(jobId, {fact("Finalised Officer:", "INVOPR")}, true),
                       jobTexts(), memoBox("Contractor Allocated to Job:", contractor)},
            .pageFooter = reportFooter("06")};
}

Report TrptContractorCompletion(BatchKind kind, qint64 batchId) {
    const QString title = "Contractor Completion Report";
    const Table table{{"Job No", 18, field("ID")},
                      {"Voucher", 18, field("FKBATCH")},
                      {"Invoice No", 21, field("INVNUMBER")},
                      {"Site", 0, words({"FKCLIENTSITE", "NAMESITE"})},
                      Col("CAT", 14, field("JOBCAT")).under("Job"),
                      Col("Completed", 22, field("COMDATE").format(dateFormat)).under("Job"),
                      moneyCol("Docket Value", 27, "JOBCOST").under("Contractor"),
                      computedMoneyCol("GST", gst).under("RCTI"),
                      computedMoneyCol("Payment", payment).under("RCTI")};
    const Element contractor = words({"FKCONTRACTOR", "CNAME"});
    const Row head{captioned("Contractor:",
                             Column{Element(contractor).bold(), words({"STREET1", "STREET2", "SUBURB", "POSTCODE"})}),
                   fact("SAP Code:", "SAPCODE").width(50)};
    return {.title = title,
            .orientation = Orientation::Landscape,
            .data = completedInvoices(kind, batchId),
            .pageHeader = listingHeader(title),
            .groups = {{.by = "FKCONTRACTOR",
                        .header = {Element(head).fill(paleGrey).padding(0, 0.6).spaceAbove(1), table.heads()},
                        .footer = table.totals(contractor),
                        .repeatHeader = true}},
            .detail = table.cells(),
            .summary = Band{table.heads(), table.totals("Report Totals:")}.newPage(),
            .pageFooter = reportFooter("14", {""})};
}

void PrintJobComments(bool preview, qint64 jobId) {
    runReport(TrptJobCommentSummary(jobId), preview ? Output::AsPreferred : Output::Print);
}

void PrintJobDetails(qint64 jobId, Output output) {
    runReport(TrptJCallDetails(jobId), output);
}

void PrintCompletionReport(BatchKind kind, qint64 batchId) {
    runReport(TrptContractorCompletion(kind, batchId), Output::Preview);
}
