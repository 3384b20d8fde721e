// The managers' reports of the Reports menu: job listings, the pre-invoice summary and the invoice statistics.
#pragma once

#include "lib/report/Report.h"

/// Four commands list jobs with it, each with its title and the SQL lines that follow the base query.
report::Report TrptJobDetailsListing(const QString& title, const QStringList& sqlLines);
report::Report TrptPreInvoiceJobSummary();
report::Report TrptInvoiceOperatorStats();
report::Report TrptInvCheckOperatorStats();
report::Report TrptProcessingStats();

/// A rate of items per day as the statistics print it; blank when no day has passed.
QString perDay(const db::Decimal& items, const db::Decimal& days);

void installManagerReports();
