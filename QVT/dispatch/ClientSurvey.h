// The client satisfaction survey that a site receives by fax once its job is done, and its broadcast.
#pragma once

#include "lib/report/Report.h"

report::Report TrptJClientSurvey(qint64 jobId);

/// Faxes the survey of the job to its site, or prints it when the site has no fax number. True only when it was faxed.
/// Without `fax` it is printed or previewed.
bool PrintandFaxSurvey(bool fax, bool unused, qint64 jobId);

/// Reports > Client Survey
void ClientSurvey1Click();
/// Reports > Batch Transmissions > Broadcast Client Surveys
void BroadcastClientSurveys1Click();
void BroadcastSurveys();
