// What every report of the program shares: its queries, its page header and footer, and its way to preview or printer.
//
//     runReport({.title = "Batch Report",
//                .data = reportQuery("SELECT ... WHERE FKBATCH = :ID", {{"ID", batch}}),
//                .pageHeader = listingHeader("Batch Report"),
//                .columnHeader = table.heads(),
//                .detail = table.cells(),
//                .pageFooter = reportFooter("12")});
#pragma once

#include "QVT/dispatch/Outcome.h"
#include "lib/db/Transaction.h"
#include "lib/report/Report.h"

/// The rows of a query in IB_TransactionReport, read at once and as last committed.
report::Source reportQuery(const QString& sql, const db::Params& params = {});
/// The same in another transaction, whose pending work it sees.
report::Source reportQuery(db::Transaction& transaction, const QString& sql, const db::Params& params);
/// A column of a source's first row; NULL when it has no rows.
db::Value firstValue(const report::Source& source, const QString& column);

/// The logo of the program folder, by default 140 by 39 pixels; empty room when there is none.
report::Element reportLogo(int pixelsWide = 140, int pixelsHigh = 39);
/// The operator's first and last name.
QString operatorName();

/// For listings: the title, the product's name, "Printed by:" and "Source:".
report::Band listingHeader(const QString& title);
/// For documents: the logo over the organisation's lines at the left, and at the right the title (named "title") over
/// the facts, which are made by report::captioned(), and "Source:".
report::Band letterhead(const QString& title, const std::vector<report::Element>& facts,
                        const report::Element& logo = reportLogo(), const QString& address = {});
/// "Notes:" if there are any, the logo, the credit line, "Printed: ", "Page n of N" and the form's number. A form with
/// a letterhead passes report::gap() to do without a second logo.
report::Band reportFooter(const QString& formNumber, const QStringList& notes = {},
                          const report::Element& logo = reportLogo());

/// The foot of what goes to contractors under a letterhead: the region and the product's name in place of the logo.
report::Band documentFooter(const QString& formNumber);

enum class Output {
    Preview,
    Print,
    AsPreferred, ///< print when DirectPrint is on, else preview
};

/// Prepares the form, and prints it or previews it until the window is closed. A printer's failure throws.
void runReport(report::Report form, Output output = Output::AsPreferred);
/// The same for pages that are prepared already. Returns whether they were printed, if only from the preview.
bool outputReport(const report::Document& pages, Output output);
/// Prints on the default printer; never throws.
Outcome tryPrint(const report::Document& pages);
