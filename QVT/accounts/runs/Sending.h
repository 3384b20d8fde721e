// How a tax document leaves. Each waits for the real outcome, except that a marker file makes its output count as done.
#pragma once

#include "QVT/dispatch/Email.h"
#include "QVT/dispatch/Fax.h"
#include "lib/report/Document.h"

Outcome mailTaxDocument(DocumentMail mail);
Outcome faxTaxDocument(const FaxDocument& fax);
Outcome printTaxDocument(const report::Document& pages);
