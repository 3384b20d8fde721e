#include "QVT/accounts/batching/VoucherBatch.h"

#include "QVT/core/Settings.h"
#include "QVT/dispatch/JobQueries.h"
#include "QVT/dispatch/ReportRun.h"
#include "lib/platform/Deployment.h"

using namespace report;

namespace {

Source batchedInvoices(qint64 batchId) {
    return reportQuery(R"(
        SELECT X.*, QVTGST(JOBCOST) GST, JOBCOST + QVTGST(JOBCOST) JOBCOSTSELL
        FROM (SELECT J.ID, J.JOBCAT, J.WORKORDER, J.FKCLIENTSITE, J.JOBPERCENT,
                     C.ID DEBTORCLIENTID, C.NAME DEBTORCLIENTNAME, C.DTYPE,
                     S.NAME || ' ' || COALESCE(B.DESCRIPTION, '') NAMESITE,
                     I.USERCREATE, I.CHECKDATE, I.FKBATCH, I.INVTYPE,
                     IIF(I.INVTYPE = 2, 0, I.INVAMOUNT) JOBCOST, IIF(I.INVTYPE = 2, I.INVAMOUNT, 0) JOBCOSTONHOLD
              FROM QVTINVOICE I JOIN QVTJOB J ON J.ID = I.FKJOB
              LEFT JOIN QVTCLIENT C ON C.ID = J.FKCLIENT
              LEFT JOIN QVTCLIENTSITES S ON S.ID = J.FKCLIENTSITE
              LEFT JOIN QVTBUILDTYPE B ON B.ID = S.FKBUILDTYPE
              WHERE I.FKBATCH = :FKBATCH) X
        ORDER BY USERCREATE, WORKORDER, DEBTORCLIENTID, NAMESITE, ID)",
                       {{"FKBATCH", batchId}});
}

Element signingBlock(const QString& heading, const QString& statement, const Element& name, const QString& signature,
                     const QString& date) {
    return box(heading, {label(statement).height(12), name, writeIn(signature), writeIn(date)});
}

Element signatures() {
    return Row{
        signingBlock("Certification:", "Invoice Certified in accordance with Treasurer's Directions 180.01 (9)- (c):",
                     writeIn("Certifying Officer's Name: "), "Certifying Officer's Signature:", "Certifying Date:"),
        signingBlock("Approval:",
                     "Goods Received/Service satisfactorily completed, GST categorization of purchase has been "
                     "validated. Costing details  checked and are correct, as such. Payment is APPROVED under " +
                         platform::deployment("Organisation/FinanceStatute"),
                     captioned("Approving Officer's Name:", settings.ACContact),
                     "Approving Officer's Signature:", "Approval Date:")}
        .spacing(4);
}

Report TrptBatchReport(qint64 batchId) {
    const Condition held = equals("INVTYPE", 2);
    const Condition unchecked = isEmpty("CHECKDATE");
    const Condition internal = equals("DTYPE", "I");
    const Condition external = equals("DTYPE", "E");
    const auto unlessHeld = [held](const QString& text, const Context& row) { return held(row) ? "ONHOLD" : text; };
    const Table table{{"Job No", 18, field("ID")},
                      {"Debtor Type/Code/Name", 0,
                       Row{field("DTYPE").width(5), words({"DEBTORCLIENTID", "DEBTORCLIENTNAME"}).boldWhen(held)}},
                      {"Site / Client", 0, words({"FKCLIENTSITE", "NAMESITE"}).boldWhen(isPositive("JOBPERCENT"))},
                      Col("CAT", 14, field("JOBCAT")).under("Job"),
                      Col("Checked", 22, field("CHECKDATE").format(dateFormat).fillWhen(unchecked)).under("Job"),
                      moneyCol("Docket Value", 27, "JOBCOST").under("Contractor"),
                      Col("GST", 22, money("GST").onText(unlessHeld)).total(sum("GST")).under("RCTI"),
                      Col("Payment", 26, money("JOBCOSTSELL").onText(unlessHeld).boldWhen(unchecked))
                          .total(sum("JOBCOSTSELL"))
                          .under("RCTI")};

    const Row voucher{fact("Operator:", "USERCREATE").width(50), fact("Voucher Number:", "FKBATCH")};
    const Element workOrder = fact("WorkOrder:", "WORKORDER");
    const auto counted = [](Element lead, const Condition& which = {}) {
        return Row{lead.width(60), count(which).width(12), label(" Invoices")};
    };
    const auto tally = [](const QString& caption, const Condition& which) {
        return Row{label(caption).width(60), count(which).width(12)};
    };
    return {.title = "Batch Report",
            .orientation = Orientation::Landscape,
            .data = batchedInvoices(batchId),
            .pageHeader = listingHeader("Batch Report"),
            .columnHeader = table.heads(),
            .groups = {{.by = "USERCREATE",
                        .header = Element(voucher).fill(paleGrey).padding(0, 0.6).spaceAbove(1),
                        .footer = table.totals(voucher)},
                       {.by = "WORKORDER", .header = workOrder, .footer = table.totals(counted(workOrder))}},
            .detail = table.cells(),
            .summary =
                Band{table.totals(counted("Report Totals:")),
                     table.line(counted("Excluded", held), {sum("JOBCOSTONHOLD"), gap(), gap()}),
                     Column{tally("Invoices to Internal Clients:", internal),
                            tally("Invoices to External Clients:", external), tally("AP Processing Withheld:", held),
                            tally("Total Invoices:", [=](const Context& row) { return internal(row) || external(row); })
                                .bold()},
                     signatures()}
                    .spacing(2),
            .pageFooter = reportFooter("13",
                                       {"Operator is person entering and authorising invoice",
                                        "Invoices checked by user other than invoice operator or DBADMIN",
                                        "Debtor name in bold shows invoice ONHOLD from AP Processing",
                                        "Bold Payment amount/grey check date shows invoice not checked"},
                                       reportLogo(180, 50))};
}

} // namespace

void PrintBatchReport(bool preview, qint64 batchId) {
    runReport(TrptBatchReport(batchId), preview ? Output::Preview : Output::Print);
}
