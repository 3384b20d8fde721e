// The board's reminder to a contractor of when the invoice for a completed job is due.
#pragma once

#include <QDate>
#include <QString>

/// The terms that bind the job's contractor: those of the contract whose normal rate covered the call's day, else the
/// standard conditions (no contract, 14 days).
struct InvoiceTerms {
    QString contract;
    int days = 14;
};
InvoiceTerms invoiceTermsOf(qint64 jobId);

/// The board's "Alert Contractor of Invoice Terms"
void AlertContractorofInvoiceTerms1Click();
