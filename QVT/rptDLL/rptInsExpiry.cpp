#include "QVT/rptDLL/rptInsExpiry.h"

#include "QVT/rptDLL/Catalogue.h"

namespace rpt {

using namespace report;

namespace {

QString statement(Insurances insurances) {
    const bool expiring = insurances == Insurances::Expiring;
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
    // The expiries keep the contractors whose deleted flag is empty, the list of all leaves them out.
    sql << (expiring ? "(((SELECT FLAG3 FROM QVTCONTRACTOR WHERE QVTCONTRACTOR.ID=FKCONTRACTOR)<>'Y') OR (SELECT "
                       "FLAG3 FROM QVTCONTRACTOR WHERE QVTCONTRACTOR.ID=FKCONTRACTOR) IS NULL) "
                     : "(SELECT FLAG3 FROM QVTCONTRACTOR WHERE QVTCONTRACTOR.ID=FKCONTRACTOR)<>'Y' ");
    sql << "AND "
        << "FKCONTRACTOR IN "
        << "(SELECT FKCONTRACTOR FROM QVTCONTRELATIONS WHERE QVTCONTRELATIONS.FKCONTRACT "
        << "IN (SELECT TID FROM QVTCURRENTCONTRACTS)) ";
    if (expiring)
        sql << "AND "
            << "(((POLICY IS NOT NULL OR POLICY<>'') AND EXPIRY <(CURRENT_TIMESTAMP+7)) "
            << "OR "
            << "((POLICY IS NOT NULL OR POLICY<>'') AND EXPIRY IS NULL)) ";
    sql << "ORDER BY 4, FKTYPE ";
    return sql.join('\n');
}

} // namespace

TrptInsExpiry::TrptInsExpiry(db::Transaction& transaction, const Criteria&, const FormFrame& frame,
                             Insurances insurances, bool spreadsheet) {
    const bool expiring = insurances == Insurances::Expiring;
    const QString title = expiring ? "Contractor Insurance Report - (expiries)" : "Contractor Insurance Report - (all)";
    // The dialog's filters do not reach this query, so they are not printed under it either.
    const Source rows = open(transaction, statement(insurances), {});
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
        sheet(title, rows, columns);
        return;
    }

    QStringList notes;
    if (expiring)
        notes << "Insurance policies listed include those already expired and those due to expire"
              << "within 7 days of report date.";
    form = {
        .title = title,
        .description = expiring ? "Insurances expired or expiring within 7 days" : "All insurances",
        .orientation = Orientation::Landscape,
        .data = rows,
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

FormMaker insuranceForm(Insurances insurances) {
    return [insurances](FormArgs& a) {
        return std::make_unique<TrptInsExpiry>(a.transaction, a.criteria, a.frame, insurances, a.spreadsheet);
    };
}

} // namespace rpt
