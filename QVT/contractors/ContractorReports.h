// The four lists of contractors: of a zone of a contract, of a contract's panel, of one contractor's current work,
// and of those on hold.
#pragma once

#include "lib/db/Value.h"
#include "lib/report/Report.h"

report::Report TrptZoneConts(qint64 contract, qint64 zone);
report::Report TrptContConts(qint64 contract);
report::Report TrptContCurrentWorkSummary(qint64 contractor);
report::Report TrptContsOnHold();

/// The age of a job as the current-work report prints it: "6 days", "3 weeks", "> 1 Month"; empty for none.
QString jobAgeText(const db::Value& days);
/// The zone codes of a relation's rates, joined by ", ".
QString zoneList(qint64 relation);

/// Sends the contractor's current work: by e-mail when asked and he takes it, else by fax when asked and faxing is on,
/// else on paper. False when a fax could not go, or went to paper for want of a number.
bool PrintandFaxCurrentWork(bool fax, bool email, qint64 batchRow, qint64 contractor);

/// Serves "Contractors OnHold" of the Reports menu.
void installContractorReports();
