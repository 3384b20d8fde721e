// The forms that the program's Reports menu and the report library both print: the job listings (jobs awaiting
// approval or an estimate, and the other listings that share their heading and first lines) and the counts per
// operator. Each caller brings its rows, its frame and what it prints under the last row; the statements are the
// callers' own.
#pragma once

#include "lib/report/Report.h"

namespace report {

/// A landscape listing of several lines per job, from the columns of the job view. `jobs` has ID, FKCLIENT,
/// CLIENTNAME, FKCLIENTSITE, NAMESITE, JOBPERCENT, TRADE, WORKTYPE, JOBCAT, CALLDATE, COMDATE, URGENT, FMWEBNO,
/// ORDERNO, CONTACTSITE, CONTACTPHONE and CNAME.
struct JobListing {
    QString title;
    QString description = QStringLiteral("Jobs with their details");
    Source jobs;
    Expression relatedJobs;     ///< the text after "Related Jobs:"
    Expression contractorPhone; ///< the job's contractor's main phone
    /// The dates column shows the allocation (COMMDATE) and the completion reported by text message (COMTIMESMS).
    bool allocationTimes = false;
    bool allocator = false;     ///< the response column shows who allocated (COMOPR)
    std::vector<Element> lines; ///< after the first three
    Band pageHeader;            ///< the listing's own title goes in it
    Band summary;
    Band pageFooter;
};
Report jobListing(JobListing listing);

/// "Last JF:" or "Last IF:" and the latest follow-up comment of that code: `prefix` FOLLOWUP, FOLLOWUSER and
/// FOLLOWUPDATE, as in JOBFOLLOWUP.
Element lastFollowUp(const QString& caption, const QString& prefix);
/// The lines of jobs awaiting approval or an estimate: location with the job's status and quote request (JOBSTATUS,
/// QUOTEREQ), the problem, and the last job and invoice follow-ups (JOB… and INV…, see lastFollowUp()).
std::vector<Element> approvalLines();
/// The notes under jobs awaiting approval or an estimate.
QStringList approvalNotes();

/// Counts per operator: the operator's name over a line per row and the operator's sum, and the sum of all under
/// "TOTAL". `rows` has OPERATOR and the counted column.
struct OperatorCounts {
    QString title;
    Source rows;
    QString counted;   ///< the column of the counts
    QString countHead; ///< under "Total"
    Element operatorName = field("OPERATOR").bold();
    Element line = Row{field("CYEAR").width(20), field("CMONTH")}; ///< what a row counts: by default its year and month
    Band pageHeader;
    Band summary; ///< under the "TOTAL" line
    Band pageFooter;
};
Report operatorCounts(OperatorCounts counts);

} // namespace report
