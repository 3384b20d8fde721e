#include "QVT/rptDLL/ReportForm.h"

#include "lib/db/DataSet.h"
#include "lib/db/SqlText.h"
#include "lib/report/Frame.h"

namespace rpt {

using namespace report;

void ReportForm::sheet(const QString& title, Source data, const Table& table) {
    form = {.title = title,
            .orientation = Orientation::Landscape,
            .margins = {.left = 0, .top = 0, .right = 12.7, .bottom = 0},
            .data = std::move(data),
            .titleBand = table.heads(),
            .detail = table.cells()};
}

Table jobSheet() {
    const QString invoiceMask = QStringLiteral("###,###,###.#0"); // a zero docket shows ".00"
    return {{"ID", 16, field("ID")},
            {"WORK ORDER", 26, field("WORKORDER")},
            {"SITE NAME", 0, field("NAMESITE")},
            {"CAT", 10, field("JOBCAT")},
            {"PAID", 22, field("PAID").format(dateFormat)},
            {"INVAMOUNT", 22, field("INVAMOUNT").format(invoiceMask).left()},
            {"GST", 18, money("GST").left()},
            {"RCTIVAL", 22, money("RCTIVALUE").left()},
            {"MARGIN", 20, money("JOBCOSTMARGIN").left()},
            {"GST", 18, money("JOBCOSTGST").left()},
            {"SELLTOTAL", 22, money("JOBCOSTSELL").left()},
            {"CONTID", 14, field("FKCONTRACTOR")},
            {"CONTNAME", 40, field("CNAME")}};
}

Statement withConditions(const QString& sql, const std::vector<WhereItem>& where, const QString& order) {
    const WhereClause clause = whereClause(where);
    if (sql.contains("%WHERE%")) {
        QString placed = sql;
        placed.replace("%WHERE%", clause.sql.isEmpty() ? QString() : "WHERE " + clause.sql);
        return {order.isEmpty() ? placed : db::SqlText(placed).narrowed({}, order), clause.params};
    }
    db::Conditions conditions;
    conditions.add(clause.sql, clause.params);
    return {db::SqlText(sql).narrowed(conditions.all(), order), conditions.params()};
}

Source ReportForm::open(db::Transaction& transaction, QString sql, const std::vector<WhereItem>& where) {
    const Statement statement = withConditions(sql, where);
    QStringList columns;
    Records records;
    db::DataSet query(transaction, "IBOQuery1", statement.sql);
    query.open(statement.params);
    for (int column = 0; column < query.columns().size(); ++column)
        columns << query.columns()[column].name;
    for (const db::Row& row : query.rows()) {
        auto& record = records.emplace_back();
        for (int column = 0; column < columns.size(); ++column)
            record.push_back(row.at(column));
    }
    records_ = qsizetype(records.size());
    return rows(std::move(columns), std::move(records));
}

Element ReportForm::criteriaLabel(QStringList lines) const {
    lines << QString("Record Count: %1").arg(records_);
    return Column{label("Criteria").bold().spaceAbove(3), label(lines.join('\n')).name("QRLabel31")}.size(8);
}

Band ReportForm::pageHeader(const QString& title, const FormFrame& frame) const {
    return listingHeader(title, frame.printedBy, frame.computer);
}

Band ReportForm::pageFooter(const FormFrame& frame, const QStringList& notes) const {
    return reportFooter(frame.reportNumber, notes, logoPicture(frame.logo));
}

} // namespace rpt
