#include "QVT/accounts/runs/TaxDocuments.h"

#include "QVT/accounts/Money.h"
#include "QVT/core/Settings.h"
#include "QVT/dispatch/DocumentFiles.h"
#include "QVT/dispatch/JobQueries.h"
#include "lib/platform/Deployment.h"

using namespace report;
using platform::deployment;

namespace {

const QString billingSql = R"(
    SELECT X.*, QVTGST(X.JOBCOST) GST, X.JOBCOST + QVTGST(X.JOBCOST) JOBCOSTSELL
    FROM (SELECT J.ID, I.ID FKINVOICE, J.JOBCOST, J.FKCLIENT, J.FKCLIENTSITE, J.NAMESITE, J.OPERATOR, J.CALLDATE,
                 J.CALLERNAME, J.COMDATE, J.PROBLEM, J.LOCATION, J.COMMDETAILS, J.ORDERNO, J.CLIENTORDNO,
                 C.NAME CNAME, C.SAPCODE, C.EMAIL, C.USEEMAIL, P.ORDNODESCRIPTION, P.EVENTNODESCRIPTION,
                 A.STREET1 CSTREET1, A.STREET2 CSTREET2, A.SUBURB CCITY, A.STATE CSTATE, A.POSTCODE CPOSTCODE,
                 (SELECT FIRST 1 FAX FROM QVTADDRESS WHERE FKCLIENT = C.ID AND FKATYPE = 10 ORDER BY ID + 0) CFAX,
                 (SELECT STATNO FROM QVTCLIENTSITES WHERE ID = J.FKCLIENTSITE) STATNO,
                 COALESCE((SELECT FIRST 1 RCDCREATE FROM QVTARTRAN WHERE FKJOB = J.ID ORDER BY ID + 0),
                          CURRENT_TIMESTAMP) INVOICEDATE
          FROM %1
          LEFT JOIN QVTINVOICE I ON I.FKJOB = J.ID
          LEFT JOIN QVTCLIENT C ON C.ID = J.FKCLIENT
          LEFT JOIN QVTCLIENTTYPE P ON P.ID = C.FKCLIENTTYPE
          LEFT JOIN QVTADDRESS A ON A.ID = (SELECT MIN(ID + 0) FROM QVTADDRESS WHERE FKCLIENT = C.ID AND FKATYPE = 20)
          WHERE %2 = :ID) X
    ORDER BY X.ID)";

const QString totalMask = "$#,##0.00"; // shows a zero too
constexpr Margins printMargins{.left = 12.7, .top = 6, .right = 20, .bottom = 12.7};

QString taxDescription() {
    return "Recipient Created Tax Invoice created by " + deployment("Organisation/Name") +
           " on behalf of the Supplier. This document complies with ATO requirements for Tax Invoices.";
}

QString lines(const char* deploymentKey) {
    return platform::deploymentList(deploymentKey).join('\n');
}

QString aggregatedNumber(qint64 arNumber) {
    return "QVTA" + QString::number(arNumber);
}

Element amountOrNil(const QString& column) {
    return money(column).onText(
        [](const QString& text, const Context&) { return text.trimmed().isEmpty() ? "nil" : text; });
}

Band invoiceHeader(const QString& title, const Element& number, const QString& phone) {
    return letterhead(title,
                      {captioned("Invoice No:", Element(number).bold()).size(11),
                       captioned("Invoice Date:", field("INVOICEDATE").format(dateFormat)),
                       fact("Operator:", "OPERATOR"), captioned("Phone:", phone)},
                      reportLogo(), platform::deploymentList("Organisation/OfficeAddress").join(", "));
}

Band invoiceFooter(const QString& formNumber, const QStringList& notes = {}) {
    return reportFooter(formNumber, notes, gap());
}

Element clientBox() {
    return box("To:", {Row{addressBlock("CNAME", {"CSTREET1", "CSTREET2"}, {"CCITY", "CSTATE", "CPOSTCODE"}),
                           field("FKCLIENT").width(14).right()},
                       fact("Fax No:", "CFAX")});
}

/// What was asked for and what was done; `reference` is a further number of the client's.
Element jobDescription(const Element& reference = gap()) {
    const auto day = [](const QString& caption, const QString& column) {
        return captioned(caption, field(column).format(dateFormat));
    };
    return Column{memoBox("Job Description:",
                          Column{field("PROBLEM").spaceBelow(2),
                                 Row{Column{captioned("Job Number:", field("ID").bold()), fact("Response:", "RESPONSE"),
                                            fact("Contact on Site:", "SITECONTACT"), fact("Called in By:", "CALLER"),
                                            orderNumber(), reference}
                                         .share(1.6),
                                     Column{moment("Call Date:", "CALLDATE"), day("Incident Date:", "INCDATE"),
                                            day("Completed Date:", "COMDATE")}}}),
                  sideBySide(box("Location:", {field("LOCATION")}), box("Work Performed:", {field("COMMDETAILS")}))};
}

Element certification() {
    return Column{
        label("The necessary confirmations have been received that the work detailed above was completed "
              "satisfactorily. Halvic certifies that pursuant to " +
              deployment("Organisation/FinanceStatute") + " that the requirements of Performance of Service are met.")
            .spaceBelow(1),
        label(deployment("Organisation/CertifyingManager")).bold(), label(deployment("Organisation/CertifyingTitle"))}
        .size(8)
        .spaceAbove(2)
        .spaceBelow(3);
}

Element remittance(const QString& number) {
    const Column payment{label("Please make payment by EFT into:"),
                         label(platform::deploymentList("Organisation/BankDetails").join(",  ")).bold(),
                         label("in accordance with our agreement, or alternatively in the absence of EFT agreement, "
                               "payment should be made by cheque to:"),
                         label(deployment("Organisation/Payee")).bold(),
                         captioned("and forwarded to:", lines("Organisation/PayeeAddress"))};
    const Column reference{captioned("Amount:", field("JOBCOSTSELL").format(totalMask).bold()), fact("Job No:", "ID"),
                           fact("Customer SAP No:", "SAPCODE"), captioned("Invoice No:", number)};
    return box("Detach and mail with payment to:", {Row{Element(payment).size(8).share(1.9), reference}.spacing(5)})
        .spaceBelow(3);
}

Element cardPayment(const QString& number, const QString& howToReturn) {
    return box("Payment Details",
               {Row{label("QVT REFERENCE").bold().width(40), captioned("Inv#:", number), fact("SAP#:", "SAPCODE")},
                Row{Column{writeIn("Cardholder's Name"), writeIn("Card Number"), writeIn("Signature")},
                    Column{writeIn("Amount Approved for Payment $"), writeIn("Expiry"), writeIn("Date")}}
                    .spacing(5),
                label(howToReturn).size(8).bold().centre().spaceAbove(2)});
}

} // namespace

QString rctiName(qint64 jobId) {
    return "Accounts/RCTI-" + sevenDigits(jobId);
}

QString taxInvoiceName(qint64 invoiceId) {
    return "Accounts/TaxInvoice-QVT" + sevenDigits(invoiceId);
}

QString aggregatedInvoiceName(qint64 arNumber) {
    return "Accounts/TaxInvoice-QVTA" + sevenDigits(arNumber);
}

Source billedJob(db::Transaction& transaction, qint64 jobId) {
    return reportQuery(transaction, billingSql.arg("QVTJOB J", "J.ID"), {{"ID", jobId}});
}

Source billedJobs(db::Transaction& transaction, qint64 arNumber) {
    return reportQuery(transaction, billingSql.arg("QVTARTRAN T JOIN QVTJOB J ON J.ID = T.FKJOB", "T.INVNUMBER"),
                       {{"ID", arNumber}});
}

Report TrptRCTaxInvoice(const Source& job, const Source& contractor, bool byEmail, bool faxing) {
    const db::Params id{{"ID", firstValue(job, "ID")}};
    const Source invoice = reportQuery(R"(
        SELECT I.ID FKINVOICE, J.INVOICEDATE, I.INVNUMBER, I.NOTE INVNOTE, I.SUBINVAMOUNT, I.INVDATE DOCKETDATE,
               I.INVAMOUNT - I.SUBINVAMOUNT DISCREPANCY
        FROM QVTJOB J LEFT JOIN QVTINVOICE I ON I.FKJOB = J.ID WHERE J.ID = :ID)",
                                       id);
    // The invoice's own lines, which its total and its check are made of.
    const Source items = reportQuery(R"(
        SELECT ITEM, DESCRIPTION, COALESCE(QTY, 1) QTY, UNIT, RATE, QVTLINETOTAL(QTY, RATE, MARKUP) ITEMTOTAL
        FROM QVTJOBITEMS WHERE FKINVOICE = :FKINVOICE ORDER BY ITEMDATE, ID)",
                                     {{"FKINVOICE", firstValue(invoice, "FKINVOICE")}});
    const Table table{{"Item", 18, field("ITEM")}, {"Description", 0, field("DESCRIPTION")},
                      {"Qty", 18, money("QTY")},   {"Unit", 14, field("UNIT").centre()},
                      {"Rate", 24, money("RATE")}, {"Total", 28, money("ITEMTOTAL")}};
    const auto gst = [](const Context& all) { return gstOn(all.sum("ITEMTOTAL")); };
    const Expression total = [=](const Context& all) { return all.sum("ITEMTOTAL") + gst(all); };

    const Element supplier =
        box("From: \"The Supplier\"",
            {contractorAddress(), byEmail ? fact("Email", "EMAIL") : fact("Fax No:", "FAX"), fact("ABN:", "ABNNO")});
    const Element site =
        box("Site:", {siteAddress(), fact("Contract:", "TNAME"), captioned("Reporting Officer:", operatorName())});
    const Element docket =
        memoBox("Invoice Details:", Row{Column{fact("Docket Number:", "INVNUMBER"),
                                               captioned("Docket Date:", field("DOCKETDATE").format(dateFormat))}
                                            .share(1.6),
                                        Column{captioned("Submitted Amount:", money("SUBINVAMOUNT")),
                                               captioned("Discrepancy:", amountOrNil("DISCREPANCY"))}});
    Report form{
        .title = "Recipient Created Tax Invoice",
        .description = taxDescription(),
        .margins = faxing ? Margins{.left = 3, .top = 6, .right = 20, .bottom = 3} : printMargins,
        .lookups = {job, contractor, invoice, contractQuery(job, QDate::currentDate())},
        .pageHeader = invoiceHeader("RECIPIENT CREATED TAX INVOICE", field("FKINVOICE"), deployment("Phone/Accounts")),
        .detail = {sideBySide(supplier, site), jobDescription(),
                   memoBox("Note:", field("INVNOTE")).when(isSet("INVNOTE")), docket},
        .subDetails =
            {{.data = items,
              .header = table.heads(),
              .detail = table.cells(),
              .footer = {table.line(label("GST").right(), {field(gst).format(amountMask).right()}).ruleAbove(),
                         table.line(label("Total incl GST").right(), {field(total).format(totalMask).right()}).bold(),
                         label("Total GST shown in this Recipient Created Tax Invoice is payable by the "
                               "supplier")
                             .italic()
                             .spaceAbove(3)}}},
        .pageFooter = invoiceFooter("03")};
    form["title"].size(14);
    return form;
}

Report TrptTaxInvoice(const Source& billed) {
    const Source job = jobQuery(firstValue(billed, "ID").integer());
    const QString number = "QVT" + firstValue(billed, "FKINVOICE").text();
    const Element site = box("Site:", {siteAddress(), fact("Site No:", "STATNO"), fact("Contract:", "TNAME")});
    const Row amounts{label("Trading Terms are 30 days from Invoice").bottom().share(1.6),
                      Column{captioned("Amount:", money("JOBCOST")), captioned("GST:", money("GST")),
                             captioned("Total Amount Due:", amountOrNil("JOBCOSTSELL").bold()).size(10)}};
    return {.title = "Tax Invoice",
            .description = taxDescription(),
            .margins = printMargins,
            .lookups = {billed, job, contractQuery(job, QDate::currentDate())},
            .pageHeader = invoiceHeader("TAX INVOICE", number, settings.ACPhone),
            .detail = {sideBySide(clientBox(), site), jobDescription(eventNumber()), box("Invoice Details:", {amounts}),
                       certification(), remittance(number),
                       cardPayment(number, "RETURN FORM BY EMAIL TO " + deployment("Mail/Accounts"))},
            .pageFooter = invoiceFooter("10")};
}

Report TrptTaxInvoiceLimited(const Source& billed, qint64 arNumber) {
    const QString number = aggregatedNumber(arNumber);
    const Column references{field("ID").bold(), words({"EVENTNODESCRIPTION", "CLIENTORDNO"}).when(isSet("CLIENTORDNO")),
                            words({"ORDERNO"})};
    const Table table{{"QVT#/SMR#", 32, references},
                      {"Date", 21, field("CALLDATE").format(dateFormat)},
                      {"Site/Work Performed", 0, Column{field("NAMESITE").bold(), field("COMMDETAILS")}},
                      {"Amount", 22, money("JOBCOST")},
                      {"GST", 19, money("GST")},
                      {"Amount Due", 26, money("JOBCOSTSELL")}};
    return {.title = "Tax Invoice",
            .description = taxDescription(),
            .margins = printMargins,
            .lookups = {billed},
            .pageHeader = invoiceHeader("TAX INVOICE", number, settings.ACPhone),
            .detail = {sideBySide(clientBox(), gap()), label("Invoices:").bold().size(10)},
            .subDetails = {{.data = billed,
                            .header = table.heads(),
                            .detail = table.cells().spaceBelow(1),
                            .footer = {table.line(label("GST").right(), {sum("GST", amountMask)}).ruleAbove(),
                                       table.line(label("TOTAL").right(), {sum("JOBCOSTSELL", totalMask)}).bold(),
                                       certification()}}},
            .summary = cardPayment(number, "RETURN FORM VIA FAX TO TENVU SERVICES - FAX NUMBER: " +
                                               deployment("Phone/AccountsFax")),
            .pageFooter =
                invoiceFooter("11", {"Aggregated invoice to be read in conjunction with", "Tax Invoice Job Summary"})};
}

Report TrptTaxInvoiceJobSummary(const Source& billed, qint64 arNumber) {
    const Column job{field("NAMESITE").bold(),
                     field("PROBLEM"),
                     fact("Location:", "LOCATION"),
                     fact("Work Performed:", "COMMDETAILS"),
                     captioned("Completed", field("COMDATE").format(dateFormat)),
                     orderNumber(),
                     eventNumber()};
    const Table table{{"Job No/Site No", 27, Column{field("ID").bold(), field("FKCLIENTSITE")}},
                      {"Call Date/Caller", 34, Column{field("CALLDATE").format(dateFormat), field("CALLERNAME")}},
                      {"Site / Job Description", 0, job}};
    const auto atRight = [](const Column& amounts) { return Row{gap(), Element(amounts).width(58)}; };
    const QString title = "Tax Invoice Job Summary";
    return {
        .title = title,
        .margins = printMargins,
        .data = billed,
        .pageHeader =
            letterhead(title, {captioned("Invoice No:", label(aggregatedNumber(arNumber)).bold()).size(11),
                               fact("SAP Code", "SAPCODE"), captioned("Accounts Contact:", settings.ACPhone)}),
        .columnHeader = table.heads(),
        .detail = Band{table.cells(), atRight({captioned("Amount:", money("JOBCOST")), captioned("GST:", money("GST")),
                                               captioned("Job Total:", money("JOBCOSTSELL").bold())})}
                      .padding(0, 1)
                      .ruleBelow(),
        .summary = atRight({captioned("Total Amount:", sum("JOBCOST", dollarMask)),
                            captioned("Total GST:", sum("GST", dollarMask)),
                            captioned("Invoice Total:", sum("JOBCOSTSELL", dollarMask).bold())})
                       .spaceAbove(2),
        .pageFooter = invoiceFooter("07", {"Job summary report to be read in conjunction with", "aggregated invoice"})};
}
