#include "QVT/dispatch/rptPurchaseOrder.h"

#include "lib/platform/Deployment.h"

using namespace report;
using platform::deployment;

namespace {

/// The organisation's own crews, whose orders are internal requests without a contract.
const QSet<qint64> worksRequestContractors{1181, 1201, 1221, 1241, 1261, 1301, 1311,
                                           1331, 1341, 1371, 1381, 1551, 1561, 1571};
const QString worksOrderCode = QStringLiteral("0715348");

Element parties() {
    const Element contractor = box("The Contractor", {contractorAddress(), fact("Fax No:", "FAX")});
    const Element site =
        box("Deliver to:", {addressBlock("NAMESITE", {"SITESTREET1", "SITESTREET2"}, {"SITECITY", "SITEPOSTCODE"}),
                            fact("Yarlo Facility Code No:", "SUFFIX").when(isSet("SUFFIX"))});
    const Element invoiceAddress =
        box("Invoice Address", {Row{platform::deploymentList("Organisation/InvoiceAddress").join('\n'),
                                    Column{captioned("Ordering Officer:", deployment("Organisation/OrderingOfficer")),
                                           captioned("Purchasing Officer:", operatorName())}}
                                    .spacing(4.6)});
    return Column{sideBySide(contractor, site), Element(invoiceAddress).spaceBelow(3)};
}

Element work() {
    return Column{
        sideBySide(box("Response Time", {captioned("Job Must be attended:", field("RESPONSE").bold())}),
                   box("Work Type", {field("WORKDESCRIPTION")})),
        memoBox("Job Description", field("PROBLEM").size(10).height(20)),
        memoBox("Job Location", field("LOCATION").size(10).height(9)),
        memoBox("Contact Details", Row{Column{fact("Contact on Site:", "SITECONTACT"), fact("Called in By:", "CALLER"),
                                              orderNumber(), eventNumber()}
                                           .share(1.5),
                                       Column{moment("Call Date:", "CALLDATE"), fact("Incident Date:", "INCDATE"),
                                              moment("Commission Date:", "COMMDATE")}})};
}

Element supply(bool worksRequest) {
    const Expression days = [](const Context& row) { return db::Value(row.text("INVTERMS") + " days"); };
    const Row terms{Column{fact("Contract:", "TNAME").show(!worksRequest), fact("Zone:", "ZONE")}.share(1.5),
                    captioned("Invoice Terms", field(days)).show(!worksRequest)};
    return box("Supply", {field(worksRequest ? "ORDERNOTES" : "SUPPLY").spaceBelow(2), terms});
}

} // namespace

TrptPurchaseOrder::TrptPurchaseOrder(qint64 jobId)
    : job(jobQuery(jobId)),
      contractor(contractorQuery(firstValue(job, "FKCONTRACTOR"))),
      contract(contractQuery(job, firstValue(job, "COMMDATE").date())),
      standardTexts(reportQuery("SELECT ORDERNOTES, SUPPLY FROM QVTPURCHASEORDER WHERE ID=10")) {}

Report TrptPurchaseOrder::form(const Margins& margins, const QString& numberCaption) const {
    const bool worksRequest = worksRequestContractors.contains(firstValue(job, "FKCONTRACTOR").integer());
    const bool worksOrder = firstValue(contract, "CODE").text().contains(worksOrderCode);
    const QString title = worksRequest ? "Works Request" : worksOrder ? "Works Order" : "Purchase Order";
    return {.title = "Purchase Order",
            .description = "Purchase Order Document - Used for Faxing via RightFax or Printing and faxing manually. "
                           "Faxing requires conversion to Adobe Acrobat (PDF) document in the first instance.",
            .margins = margins,
            .lookups = {job, contractor, contract, standardTexts},
            .pageHeader =
                letterhead(title, jobFacts(numberCaption, deployment("Phone/CallCentre")), reportLogo(180, 50)),
            .detail = {parties(), work(), supply(worksRequest)},
            .pageFooter = documentFooter("01")};
}
