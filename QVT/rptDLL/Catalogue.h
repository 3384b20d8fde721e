// The reports of the library, one entry each: what the dialog calls it, which form draws it and how, how its
// spreadsheet is written, whether it warns before a long printout and what its query joins. The runner, the criteria
// and the dialog all read this one table.
#pragma once

#include "QVT/rptDLL/ReportForm.h"

#include <functional>
#include <map>
#include <memory>

namespace rpt {

struct ReportEntry;

/// What a form is made from: the run's transaction, the dialog's conditions and criteria (a copy, which the
/// report may add to), the frame and whether the form is laid out as a plain table for a spreadsheet.
struct FormArgs {
    db::Transaction& transaction;
    Criteria criteria;
    const FormFrame& frame;
    bool spreadsheet;
    Filters filters; ///< as the output button found them
    const ReportEntry& entry;
};

using FormMaker = std::function<std::unique_ptr<ReportForm>(FormArgs&)>;

/// How the spreadsheet button writes a report. Both drawn kinds are named ".xls"; a report without a writer is a
/// mistake in the table, which the runner refuses rather than guess.
enum class SpreadsheetWriter { None, Workbook, Dif, Csv, Print };

/// Where a report's query finds the columns that the dialog's conditions name.
enum class Joins {
    Jobs,      ///< the job view
    SmsJobs,   ///< the job view whose completions are those reported by text message
    Comments,  ///< the job view, dated by each job's comments
    Audits,    ///< audits with their jobs, which the query calls J
    Surveys,   ///< the same, dated by the audit's survey
    AuditRows, ///< the same, one row an audit, which the dialog's audit type and state also select
};

struct ReportEntry {
    int number = 0;
    /// As the dialog lists it, from "NN: ".
    QString name;
    FormMaker form;
    SpreadsheetWriter sheet = SpreadsheetWriter::None;
    /// The estimate of printed pages per master record, for the reports that warn before a long printout.
    std::optional<double> pagesPerRecord = {};
    Joins joins = Joins::Jobs;
    /// What the report changes in a form that it shares: the title, and what it adds to the dialog's conditions and
    /// to the printed criteria.
    QString title = {};
    std::vector<WhereItem> where = {};
    QStringList criteria = {};
    bool busyCursor = true;
    QString pdfTitle = QStringLiteral("Save Report as PDF");
    /// The name goes on with the installation's client, which the report is for alone.
    bool namesClient = false;

    /// The name, with the client where it has one.
    QString caption() const;
};

/// Every report, in the order of its number, from 0.
const std::vector<ReportEntry>& reports();
/// The report of that number; nothing for one the library does not have.
const ReportEntry* reportEntry(int number);
/// The captions of every report, in the order of its number, as the dialog lists them.
QStringList reportNames();

/// The columns of the job view that the job listings, money reports and schedules all print.
inline const QString jobColumns = QStringLiteral(
    "ID, OPERATOR, JOBCAT, WORKORDER, ONHOLD, FKBATCH, FKCLIENT, CLIENTNAME, DTYPE, CLIENTSAPCODE, "
    "ORDNODESCRIPTION, EVENTNODESCRIPTION, FKCLIENTSITE, NAMESITE, ORDERNO, CLIENTORDNO, FKCONTRACTOR, CNAME, SAPCODE, "
    "CONTINVNUMBER, CALLDATE, COMMDATE, COMDATE, FINALISED, USERCREATE, AUTHORISED, CHECKDATE, PAID, FINALDATE, "
    "COMMINVNUMBER, JOBPERCENT, INVAMOUNT, GST, RCTIVALUE, JOBCOST, JOBCOSTGST, JOBCOSTSELL, JOBCOSTMARGIN");

/// Those of them that a spreadsheet of the job listing or the money reports holds, a row a job.
report::Table jobSheet();

/// A form whose spreadsheet is a comma-separated file of its rows rather than the drawn report.
class CsvExport {
public:
    virtual ~CsvExport() = default;
    virtual void writeCsv(const QString& path) = 0;
};

/// Writes the rows of a statement with the conditions (see withConditions()) as a comma-separated file, with its
/// column schema beside it; a non-empty `order` replaces the statement's own.
void exportCsv(db::Transaction& transaction, QString sql, const QString& order, const std::vector<WhereItem>& where,
               const QString& path);

/// The text next to "Related Jobs:" for every job of the main statement's rows that the conditions select, read in
/// one statement: job id to text.
std::map<qint64, QString> relatedJobs(db::Transaction& transaction, const std::vector<WhereItem>& where,
                                      const QString& jobs = "SELECT ID FROM QVTRPTJOBMAIN");
/// Each contractor's main phone, "P:" and the number.
std::map<qint64, QString> contractorPhones(db::Transaction& transaction);
/// The contract of normal hours of the job's contractor, zone and trade on a day; both its first and last days count.
class Contracts {
public:
    explicit Contracts(db::Transaction& transaction);
    QString on(qint64 contractor, qint64 zone, const QString& trade, QDate day) const;

private:
    std::map<std::tuple<qint64, qint64, QString>, std::vector<std::tuple<QDate, QDate, QString>>> contracts_;
};

// The forms, each in its family's own file. A family's maker takes what sets its reports apart, so that an entry says
// all that a report prints.
std::unique_ptr<ReportForm> jobSummaryForm(FormArgs& args);
/// The contractors' insurances: those expired or expiring within a week, or all.
enum class Insurances { Expiring, All };
FormMaker insuranceForm(Insurances insurances);
/// The job money listings: the work-order journals, the post-invoice report, the job revenue, the invoice
/// non-compliance (its measure in the entry's conditions) and the monthly invoices.
enum class Money { WorkOrders, PostInvoice, Revenue, NonCompliance, Monthly };
struct MoneyOptions {
    bool summaryOnly = false; ///< the group totals without the jobs
};
FormMaker jobMoneyForm(Money money, MoneyOptions options = {});
/// The schedules; Schedule 3 of an entry that names the client is for the installation's client alone.
enum class Schedule { One, ProjectJobs, Standalone, Three };
FormMaker scheduleForm(Schedule schedule);
enum class Listing { Details, Wildcard, Approvals, Audits, Comments };
FormMaker jobListingForm(Listing listing);
/// The job statistics by portfolio or by contractor, with lines under each portfolio where asked. An entry whose
/// jobs are those completed by text message counts those.
enum class StatisticsBy { Portfolio, Contractor };
enum class StatisticsLines { None, CategoryWorkType, Responses };
FormMaker jobStatisticsForm(StatisticsBy by, StatisticsLines lines = StatisticsLines::None);
std::unique_ptr<ReportForm> processingStatisticsForm(FormArgs& args);
std::unique_ptr<ReportForm> sourceStatisticsForm(FormArgs& args);
/// The audit performance: the service audits' merit, the safe work method statement, or a safety checklist, per
/// contractor or per client.
enum class Performance { Merit, Swms, Safety74, Safety97 };
enum class PerformanceBy { Contractor, Client };
FormMaker performanceForm(Performance performance, PerformanceBy by);
/// The counts per operator and month: invoices entered, invoices checked, or job comments written.
enum class OperatorCount { Invoices, Checks, Comments };
FormMaker operatorStatsForm(OperatorCount counted);
std::unique_ptr<ReportForm> callTimeStatisticsForm(FormArgs& args);
std::unique_ptr<ReportForm> auditStatisticsForm(FormArgs& args);

} // namespace rpt
