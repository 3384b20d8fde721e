// The queries and blocks that the documents about one job have in common.
#pragma once

#include "QVT/dispatch/ReportRun.h"

/// The job, with its site, client, portfolio and response in the words that documents use.
report::Source jobQuery(qint64 jobId);
/// CNAME, the postal address, FAX and the e-mail columns.
report::Source contractorQuery(const db::Value& contractorId);
/// TNAME, INVTERMS and CODE of the contract under which the job's contractor works in its zone and trade on that day.
report::Source contractQuery(const report::Source& job, QDate day);

/// "Standalone", or the numbers of the job's project group. Each row has JOBID and DTYPE.
QString relatedJobsText(const report::Source& projectGroup);
/// "Related Jobs:" and that text.
report::Element relatedJobs(qint64 jobId);

/// "Job No:", or "Project Job No:" for a job with dockets.
QString jobNumberCaption(const report::Source& job);
/// A letterhead's facts: the job's number, commission date and operator, and the phone to ring.
std::vector<report::Element> jobFacts(const QString& numberCaption, const QString& phone);

/// The columns that are not empty, with blanks between them; no line at all when all are.
report::Element words(const QStringList& columns);
/// A bold name over its street and its place, which is a list of columns.
report::Element addressBlock(const QString& name, const QStringList& streets, const QStringList& place);
report::Element contractorAddress();
report::Element siteAddress(const QString& name = "NAMESITE");

/// A caption and a column.
report::Element fact(const QString& caption, const QString& column);
/// The same for a date with its time, to the minute.
report::Element moment(const QString& caption, const QString& column);
/// The job's order number and its event number, each under the name that the portfolio has for it.
report::Element orderNumber();
report::Element eventNumber();
/// Two blocks of equal width, with room below them.
report::Element sideBySide(const report::Element& left, const report::Element& right);
/// A long text in a box of its own.
report::Element memoBox(const QString& heading, const report::Element& text);
