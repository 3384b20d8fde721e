#include "QVT/rptDLL/rptMain.h"

#include "QVT/rptDLL/Catalogue.h"

namespace rpt {

using namespace report;

namespace {

const QString mainStatement = "SELECT " + jobColumns + " FROM QVTRPTJOBMAIN %WHERE% ORDER BY CNAME, ID";

const QString invoiceMask = QStringLiteral("###,###,###.#0"); // a zero docket shows ".00"

const QStringList jobNotes{"Operator is person entering and authorising invoice",
                           "Invoices checked by user other than invoice operator or DBADMIN",
                           "See Post-Invoice Report for invoice numbers and finalised dates",
                           "Bold Payment amount/grey band shows invoice not checked"};

} // namespace

TrptJobSummary::TrptJobSummary(db::Transaction& transaction, const Criteria& criteria, const FormFrame& frame,
                               bool spreadsheet) {
    const QString title = "Main Job Report";
    const Source jobs = open(transaction, mainStatement, criteria.where);
    const Condition unchecked = isEmpty("CHECKDATE");
    const Condition margin = isPositive("JOBPERCENT");

    if (spreadsheet) {
        // A plain table: the titles once, a row per job, the contractor at the end.
        sheet(title, jobs, jobSheet());
        return;
    }

    const Table table{
        {"Job No", 16, field("ID")},
        {"Debtor Type/WorkOrder/Client No", 34, Row{field("DTYPE").width(5), field("WORKORDER")}},
        {"Site", 0, Row{field("FKCLIENTSITE").width(14).boldWhen(margin), field("NAMESITE").boldWhen(margin)}},
        Col("CAT", 10, field("JOBCAT")).under("Job"),
        Col("Paid", 20, field("PAID").format(dateFormat)).under("Job"),
        Col("Docket Value", 24, field("INVAMOUNT").format(invoiceMask).right())
            .total(sum("INVAMOUNT", invoiceMask))
            .under("Contractor"),
        moneyCol("GST", 20, "GST").under("Contractor"),
        Col("Payment", 24, money("RCTIVALUE").boldWhen(unchecked)).total(sum("RCTIVALUE")).under("RCTI"),
        moneyCol("Margin", 22, "JOBCOSTMARGIN").under("Sell"),
        moneyCol("GST", 20, "JOBCOSTGST").under("Sell"),
        moneyCol("Invoice", 24, "JOBCOSTSELL").under("Sell Total or Tax"),
    };
    const Element contractor = Row{field("FKCONTRACTOR").width(16), field("CNAME")};
    form = {.title = title,
            .description = "Jobs by contractor with their docket, payment and sell amounts",
            .orientation = Orientation::Landscape,
            .data = jobs,
            .pageHeader = Band{pageHeader(title, frame), table.heads()},
            .groups = {{.by = "CNAME",
                        .header = Row{captioned("Contractor:", contractor).bold(),
                                      captioned("SAP Code:", field("SAPCODE")).width(60)}
                                      .fill(silver)
                                      .padding(0, 0.6)
                                      .spaceAbove(1),
                        .footer = Element(table.totals(contractor)).fill(silver)}},
            .detail = Element(table.cells()).fillWhen(unchecked),
            .summary = Band{table.totals(label("Report Totals:").name("QRLabel9")), criteriaLabel(criteria.criteria)},
            .pageFooter = pageFooter(frame, jobNotes)};
}

std::unique_ptr<ReportForm> jobSummaryForm(FormArgs& a) {
    return std::make_unique<TrptJobSummary>(a.transaction, a.criteria, a.frame, a.spreadsheet);
}

} // namespace rpt
