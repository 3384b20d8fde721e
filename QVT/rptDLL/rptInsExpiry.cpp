#include "QVT/rptDLL/rptInsExpiry.h"

#include "QVT/rptDLL/Catalogue.h"

namespace rpt {

using namespace report;

namespace {

QString statement(int report) {
    QStringList sql{
        "SELECT ID ",
        ", FKTYPE ",
        ", FKCONTRACTOR ",
        ", (SELECT NAME FROM QVTCONTRACTOR WHERE QVTCONTRACTOR.ID=QVTCONTINS.FKCONTRACTOR) AS NAME ",
        ", (SELECT SAPCODE FROM QVTCONTRACTOR WHERE QVTCONTRACTOR.ID=QVTCONTINS.FKCONTRACTOR) AS SAPCODE ",
        ", (SELECT DESCRIPTION FROM QVTINSURANCETYPE WHERE QVTINSURANCETYPE.ID=QVTCONTINS.FKTYPE) INSURANCENAME ",
        ", COMPANY ",
        ", EXPIRY ",
        ", POLICY ",
        "FROM QVTCONTINS ",
        "WHERE "};
    // Report 5 keeps the contractors whose deleted flag is empty, report 6 leaves them out.
    sql << (report == 5 ? "(((SELECT FLAG3 FROM QVTCONTRACTOR WHERE QVTCONTRACTOR.ID=FKCONTRACTOR)<>'Y') OR (SELECT "
                          "FLAG3 FROM QVTCONTRACTOR WHERE QVTCONTRACTOR.ID=FKCONTRACTOR) IS NULL) "
                        : "(SELECT FLAG3 FROM QVTCONTRACTOR WHERE QVTCONTRACTOR.ID=FKCONTRACTOR)<>'Y' ");
    sql << "AND "
        << "FKCONTRACTOR IN "
        << "(SELECT FKCONTRACTOR FROM QVTCONTRELATIONS WHERE QVTCONTRELATIONS.FKCONTRACT "
        << "IN (SELECT TID FROM QVTCURRENTCONTRACTS)) ";
    if (report == 5)
        sql << "AND "
            << "(((POLICY IS NOT NULL OR POLICY<>'') AND EXPIRY <(CURRENT_TIMESTAMP+7)) "
            << "OR "
            << "((POLICY IS NOT NULL OR POLICY<>'') AND EXPIRY IS NULL)) ";
    sql << "ORDER BY 4, FKTYPE ";
    return sql.join('\n');
}

} // namespace

TrptInsExpiry::TrptInsExpiry(db::Transaction& transaction, const Criteria&, const FormFrame& frame, int report,
                             bool spreadsheet) {
    const QString title =
        report == 5 ? "Contractor Insurance Report - (expiries)" : "Contractor Insurance Report - (all)";
    // The dialog's filters do not reach this query, so they are not printed under it either.
    const Source insurances = open(transaction, statement(report), {});
    const Table table{{"Insurance Type", 70, field("INSURANCENAME")},
                      {"Policy", 60, field("POLICY")},
                      {"Company", 0, field("COMPANY")},
                      {"Expiry", 26, field("EXPIRY").format(dateFormat)}};

    if (spreadsheet) {
        const Table columns{{"Insurance Type", 60, field("INSURANCENAME")},
                            {"Policy", 45, field("POLICY")},
                            {"Company", 0, field("COMPANY")},
                            {"Expiry", 24, field("EXPIRY").format(dateFormat)},
                            {"CONTID", 16, field("FKCONTRACTOR")},
                            {"NAME", 60, field("NAME")}};
        sheet(title, insurances, columns);
        return;
    }

    QStringList notes;
    if (report == 5)
        notes << "Insurance policies listed include those already expired and those due to expire"
              << "within 7 days of report date.";
    form = {
        .title = title,
        .description = report == 5 ? "Insurances expired or expiring within 7 days" : "All insurances",
        .orientation = Orientation::Landscape,
        .data = insurances,
        .pageHeader = Band{pageHeader(title, frame), table.heads()},
        .groups = {{.by = "NAME",
                    .header = Row{captioned("Contractor:", Row{field("FKCONTRACTOR").width(16), field("NAME")}).bold(),
                                  captioned("SAP Code:", field("SAPCODE")).width(60)}
                                  .fill(silver)
                                  .padding(0, 0.6)
                                  .spaceAbove(1)}},
        .detail = table.cells(),
        .summary = criteriaLabel({}),
        .pageFooter = pageFooter(frame, notes)};
}

std::unique_ptr<ReportForm> insuranceForm(FormArgs& a) {
    return std::make_unique<TrptInsExpiry>(a.transaction, a.criteria, a.frame, a.report, a.spreadsheet);
}

} // namespace rpt
