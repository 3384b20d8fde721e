// Which form draws which report. Each family of forms adds its own reports to the one table that the runner reads.
#pragma once

#include "QVT/rptDLL/ReportForm.h"

#include <functional>
#include <map>
#include <memory>

namespace rpt {

/// What a form is made from: the run's transaction, the dialog's conditions and criteria (a copy, which the
/// report may add to), the frame and whether the form is laid out as a plain table for a spreadsheet.
struct FormArgs {
    db::Transaction& transaction;
    Criteria criteria;
    const FormFrame& frame;
    int report;
    bool spreadsheet;
    Filters filters; ///< as the output button found them
};

/// The columns of the job view that the job listings, money reports and schedules all print.
inline const QString jobColumns = QStringLiteral(
    "ID, OPERATOR, JOBCAT, WORKORDER, ONHOLD, FKBATCH, FKCLIENT, CLIENTNAME, DTYPE, CLIENTSAPCODE, "
    "ORDNODESCRIPTION, EVENTNODESCRIPTION, FKCLIENTSITE, NAMESITE, ORDERNO, CLIENTORDNO, FKCONTRACTOR, CNAME, SAPCODE, "
    "CONTINVNUMBER, CALLDATE, COMMDATE, COMDATE, FINALISED, USERCREATE, AUTHORISED, CHECKDATE, PAID, FINALDATE, "
    "COMMINVNUMBER, JOBPERCENT, INVAMOUNT, GST, RCTIVALUE, JOBCOST, JOBCOSTGST, JOBCOSTSELL, JOBCOSTMARGIN");

/// Those of them that a spreadsheet of the job listing or the money reports holds, a row a job.
report::Table jobSheet();

using FormMaker = std::function<std::unique_ptr<ReportForm>(FormArgs&)>;
using Catalogue = std::map<int, FormMaker>;
/// Every report's form, by its number.
const Catalogue& catalogue();

/// A form whose spreadsheet is a comma-separated file of its rows rather than the drawn report.
class CsvExport {
public:
    virtual ~CsvExport() = default;
    virtual void writeCsv(const QString& path) = 0;
};

/// Writes the rows of a statement with "%WHERE%" as a comma-separated file; a non-empty `order` replaces its ORDER BY.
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

// One function per family, each in the family's own file.
void addJobMoneyForms(Catalogue& catalogue);
void addScheduleForms(Catalogue& catalogue);
void addJobListingForms(Catalogue& catalogue);
void addPortfolioStatsForms(Catalogue& catalogue);
void addAuditPerformanceForms(Catalogue& catalogue);
void addOperatorStatsForms(Catalogue& catalogue);
void addCallAndAuditStatistics(Catalogue& catalogue);

} // namespace rpt
