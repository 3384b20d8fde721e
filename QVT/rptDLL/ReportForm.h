// What every form of the report library shares: its frame, its main query with the dialog's conditions, and its
// criteria under the last row.
#pragma once

#include "QVT/rptDLL/Criteria.h"
#include "lib/db/Transaction.h"
#include "lib/report/Report.h"
#include "lib/report/Table.h"

namespace rpt {

/// A statement and the parameters of its conditions.
struct Statement {
    QString sql;
    db::Params params;
};
/// The statement with the dialog's conditions: where it says %WHERE%, or else added to the WHERE of its outermost
/// select, and with another order unless `order` is empty.
Statement withConditions(const QString& sql, const std::vector<WhereItem>& where, const QString& order = {});

struct FormFrame {
    QImage logo;
    QString computer;
    QString reportNumber;
    QString printedBy;
};

class ReportForm {
public:
    virtual ~ReportForm() = default;

    /// The master records of the main query.
    int recordCount() const { return int(records_); }
    report::Document prepare() { return form.prepare(); }

    report::Report form;

protected:
    /// Opens the main query with the dialog's conditions (see withConditions()).
    report::Source open(db::Transaction& transaction, QString sql, const std::vector<WhereItem>& where);
    /// The printed criteria: the dialog's lines and the record count.
    report::Element criteriaLabel(QStringList lines) const;
    report::Band pageHeader(const QString& title, const FormFrame& frame) const;
    report::Band pageFooter(const FormFrame& frame, const QStringList& notes) const;
    /// The form of a spreadsheet: the table's heads once and a row a record, landscape, without the page's bands.
    void sheet(const QString& title, report::Source data, const report::Table& table);

private:
    qsizetype records_ = 0;
};

} // namespace rpt
