#include "lib/report/Listings.h"

namespace report {

Report jobListing(JobListing listing) {
    const Condition margin = isPositive("JOBPERCENT");
    const bool times = listing.allocationTimes;
    const Table table{
        {"Job No", 16, Element(field("ID")).bold().name("QRDBText5")},
        {"Debtor ID/Name", 0,
         Row{field("FKCLIENT").width(12).name("QRDBText2"), field("CLIENTNAME").name("QRDBText4")}},
        {"Site ID/Site Name", 0,
         Row{field("FKCLIENTSITE").width(12).boldWhen(margin).name("QRDBText7"),
             field("NAMESITE").boldWhen(margin).name("QRDBText9")}},
        {"Trade", 16, field("TRADE")},
        {"WorkType", 20, field("WORKTYPE")},
        Col("CAT", 12, field("JOBCAT").name("QRDBText1")).under("Job"),
        {times ? "Call/Comm'n/Complete" : "Call/Complete Date", 30,
         times ? Element(Column{field("CALLDATE").format(dateTimeFormat), field("COMMDATE").format(dateTimeFormat),
                                field("COMTIMESMS").format(dateTimeFormat).name("QRDBText17")})
               : Element(Column{field("CALLDATE").format(dateTimeFormat),
                                field("COMDATE").format(dateFormat).name("QRDBText17")})},
        {"Response", 22,
         listing.allocator ? Element(Column{field("URGENT").name("QRDBText10"), field("COMOPR")})
                           : Element(field("URGENT").name("QRDBText10"))}};
    Column detail{table.cells(),
                  Row{gap(16), captioned("ROZuz #:", field("FMWEBNO")).width(60),
                      captioned("Related Jobs:", field(listing.relatedJobs).bold().name("QRLabel30"))},
                  Row{gap(16), captioned("Event #:", field("ORDERNO").name("QRDBText11")).width(50),
                      captioned("Contact:", field("CONTACTSITE").name("QRDBText14")).width(60),
                      captioned("Phone:", field("CONTACTPHONE").name("QRDBText15")).width(45),
                      captioned("Contractor:", field("CNAME")),
                      captioned("Phone:", field(listing.contractorPhone).name("QRDBText19")).width(45)}};
    for (Element& line : listing.lines)
        detail.add(std::move(line));
    detail.spaceBelow(1.5).ruleBelow(0.1);
    return {.title = listing.title,
            .description = listing.description,
            .orientation = Orientation::Landscape,
            .data = listing.jobs,
            .pageHeader = Band{listing.pageHeader, table.heads()},
            .detail = detail,
            .summary = listing.summary,
            .pageFooter = listing.pageFooter};
}

Element lastFollowUp(const QString& caption, const QString& prefix) {
    return captioned(caption, Row{field(prefix + "FOLLOWUP"), field(prefix + "FOLLOWUSER").width(14),
                                  field(prefix + "FOLLOWUPDATE").format(dateTimeFormat).width(30)});
}

std::vector<Element> approvalLines() {
    const Expression status = [](const Context& job) -> db::Value {
        const QString code = job.text("JOBSTATUS");
        return code == "A" ? "Awaiting Approval" : code == "E" ? "Awaiting Estimate" : "";
    };
    const Expression quote = [](const Context& job) -> db::Value {
        return job.text("QUOTEREQ") == "Y" ? "Quote Requested" : "";
    };
    return {Row{gap(16), captioned(label("Location:").name("QRLabel23"), field("LOCATION").name("QRDBText13")),
                field(status).bold().width(40).name("QRLabel31"), field(quote).bold().width(40).name("QRLabel58")},
            Row{gap(16), captioned(label("Problem:").name("QRLabel9"), field("PROBLEM").name("QRDBText12"))},
            Row{gap(16), lastFollowUp("Last JF:", "JOB")}, Row{gap(16), lastFollowUp("Last IF:", "INV")}};
}

QStringList approvalNotes() {
    return {"Operator is person entering and authorising invoice",
            "Order by Approval, Estimate, Quote Requested, ID ascending"};
}

Report operatorCounts(OperatorCounts counts) {
    const QString counted = counts.counted;
    const Table columns{{"Operator", 40, label("")},
                        {"", 0, label("")},
                        Col(counts.countHead, 30, field(counted).format(countMask).right()).under("Total")};
    const auto sumOf = [counted](Element lead) {
        return Row{
            std::move(lead),
            field([counted](const Context& rows) { return rows.sum(counted); }).format(countMask).right().width(30)}
            .bold();
    };
    return {.title = counts.title,
            .description = counts.title,
            .data = counts.rows,
            .pageHeader = Band{counts.pageHeader, columns.heads()},
            .groups = {{.by = "OPERATOR",
                        .header = Element(counts.operatorName).spaceAbove(1.5),
                        .footer = sumOf(label("Total")).ruleAbove()}},
            .detail = Row{gap(40), counts.line, field(counted).format(countMask).right().width(30)},
            .summary = Band{sumOf(label("TOTAL")).spaceAbove(2), counts.summary},
            .pageFooter = counts.pageFooter};
}

} // namespace report
