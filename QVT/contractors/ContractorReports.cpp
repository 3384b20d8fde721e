#include "QVT/contractors/ContractorReports.h"

#include "QVT/core/Main.h"
#include "QVT/core/Settings.h"
#include "QVT/dispatch/Fax.h"
#include "QVT/dispatch/JobQueries.h"
#include "QVT/dispatch/PdfOutput.h"
#include "QVT/dispatch/ReportRun.h"
#include "lib/platform/Deployment.h"

using namespace report;

namespace {

Element bold(const QString& column) {
    return field(column).bold();
}

Element date(const QString& column) {
    return field(column).format(dateFormat);
}

db::Value QRDBText15Print(const Context& job) {
    return job["JOBORDER"].integer() == 1 ? "Current Jobs (awaiting completion)" : "Completed Jobs (awaiting invoice)";
}

db::Value QRDBText11Print(const Context& job) {
    return jobAgeText(job["AGEDAYS"]);
}

db::Value QRDBText20Print(const Context& job) {
    const QString status = job.text("JOBSTATUS");
    return status == "A" ? "Awaiting Approval" : status == "E" ? "Awaiting Estimate" : "";
}

db::Value QRDBText21Print(const Context& job) {
    return job.text("QUOTEREQ") == "Y" ? "Awaiting Quotation" : "";
}

db::Value QRLabel24Print(const Context& relation) {
    return zoneList(relation["ID"].integer());
}

} // namespace

QString jobAgeText(const db::Value& days) {
    if (days.isNull())
        return {};
    const qint64 age = days.integer();
    if (age <= 6)
        return QString::number(age) + " days";
    if (age <= 28)
        return QString::number(age / 7) + " weeks";
    return "> 1 Month";
}

QString zoneList(qint64 relation) {
    QStringList codes;
    for (
        const db::Row& zone : dmLocalStore->IB_TransactionReport.rows(
            "SELECT DISTINCT Z.CODE FROM QVTRATES R JOIN QVTZONE Z ON Z.ID = R.FKZONE WHERE R.FKCONTREL=:ID ORDER BY 1",
            {{"ID", relation}}))
        codes << zone["CODE"].text();
    return codes.join(", ");
}

Report TrptZoneConts(qint64 contract, qint64 zone) {
    const QString title = "Zone Contractors";
    const Table table{{"Contractor - ID/SAPCODE", 40, Row{field("ID").width(14), field("SAPCODE")}},
                      {"Contractor", 0, field("CNAME")},
                      {"Trade", 60, words({"TRADE", "TRADDES"})},
                      {"Contract", 60, field("CONTRACT")},
                      {"From", 22, date("DATEFROM")},
                      {"Expires", 22, date("DATETO")}};
    return {.title = title,
            .orientation = Orientation::Landscape,
            .data = reportQuery(R"(
                SELECT DISTINCT R.FKCONTREL, R.FKZONE, REL.FKCONTRACTOR, C.NAME CNAME, CONT.NAME CONTRACT,
                    Z.CODE || '-' || COALESCE(Z.DESCRIPTION, '') ZONENAME,
                    (SELECT FIRST 1 DESCRIPTION FROM QVTJOBTYPE WHERE CODE = CONT.TRADE) TRADDES, CONT.TRADE,
                    CONT.CODE, CONT.DATEFROM, CONT.DATETO, C.SAPCODE, C.ID
                FROM QVTRATES R JOIN QVTCONTRELATIONS REL ON R.FKCONTREL = REL.ID
                JOIN QVTCONTRACTOR C ON REL.FKCONTRACTOR = C.ID JOIN QVTCONTRACT CONT ON REL.FKCONTRACT = CONT.ID
                JOIN QVTZONE Z ON Z.ID = R.FKZONE
                WHERE R.FKZONE = :FKZONE AND CONT.ID = :FKCONTRACT ORDER BY C.NAME)",
                                {{"FKZONE", zone}, {"FKCONTRACT", contract}}),
            .pageHeader = listingHeader(title),
            .columnHeader = table.heads(),
            .groups = {{.by = "FKZONE",
                        .header = Band{captioned("Zone:", bold("ZONENAME")).size(10).spaceAbove(1).spaceBelow(1)}}},
            .detail = table.cells(),
            .pageFooter = reportFooter("23")};
}

Report TrptContConts(qint64 contract) {
    const QString title = "Contractor Panel";
    const Table table{{"Contractor - ID/SAPCODE", 40, Row{bold("CID").width(14), bold("SAPCODE")}},
                      {"Contractor", 0, Column{bold("NAME"), field("NOTE").size(7.5)}},
                      {"Trade", 30, gap()},
                      {"Rates", 16, bold("RATES")},
                      {"From", 22, gap()},
                      {"Expires", 22, gap()},
                      {"Zones", 60, Column{bold("ZONES"), field(QRLabel24Print)}}};
    return {.title = title,
            .orientation = Orientation::Landscape,
            .data = reportQuery(R"(
                SELECT L.ID, L.FKCONTRACTOR, L.FKCONTRACT, T.NAME CONTRACT, T.DATEFROM, T.DATETO, T.TRADE, T.CODE,
                    C.NOTE, C.NAME, C.SAPCODE, C.ID CID, C.FLAG1,
                    (SELECT COUNT(DISTINCT FKZONE) FROM QVTRATES WHERE FKCONTREL = L.ID) ZONES,
                    (SELECT COUNT(*) FROM QVTRATES WHERE FKCONTREL = L.ID) RATES
                FROM QVTCONTRELATIONS L JOIN QVTCONTRACT T ON T.ID = L.FKCONTRACT
                JOIN QVTCONTRACTOR C ON C.ID = L.FKCONTRACTOR
                WHERE L.FKCONTRACT = :FKCONTRACT ORDER BY C.NAME)",
                                {{"FKCONTRACT", contract}}),
            .pageHeader = listingHeader(title),
            .columnHeader = table.heads(),
            .groups = {{.by = "FKCONTRACT",
                        .header = Band{table
                                           .line(captioned("Contract:", Row{bold("CODE").fit(), bold("CONTRACT")}),
                                                 {field("TRADE"), gap(), date("DATEFROM"), date("DATETO"), gap()})
                                           .size(10)
                                           .spaceAbove(1)
                                           .spaceBelow(1)}}},
            .detail = table.cells().padding(0, 0.5).frame(Bottom, 0.1, silver),
            .pageFooter = reportFooter("24")};
}

Report TrptContCurrentWorkSummary(qint64 contractor) {
    const QString title = "Contractor Current Work";
    db::Transaction& reading = dmLocalStore->IB_TransactionReport;
    const db::Row who = reading.row(R"(
        SELECT C.NAME CNAME, C.FAX, C.SECPAYMENTDEC, A.STREET1, A.SUBURB, A.STATE, A.POSTCODE,
            (SELECT FIRST 1 TRIM(COALESCE(TITLE, '') || ' ' || COALESCE(FULLNAME, '')) FROM QVTCONTACTCONT
             WHERE FKCONTRACTOR = C.ID AND ISPRIMARY = 'Y' ORDER BY ID) CONTACTNAME
        FROM QVTCONTRACTOR C LEFT JOIN QVTCONTADDRESS A
            ON A.ID = (SELECT MIN(ID) FROM QVTCONTADDRESS WHERE FKCONTRACTOR = C.ID AND FKATYPE = 20)
        WHERE C.ID = :ID)",
                                    {{"ID", contractor}});
    QStringList types, companies, policies, expiries;
    for (const db::Row& policy : reading.rows(R"(
             SELECT T.DESCRIPTION INSURANCENAME, I.COMPANY, I.POLICY, I.EXPIRY FROM QVTCONTINS I
             JOIN QVTINSURANCETYPE T ON T.ID = I.FKTYPE
             WHERE I.FKCONTRACTOR = :FKCONTRACTOR AND I.POLICY IS NOT NULL AND I.POLICY <> ''
                 AND (I.EXPIRY < CURRENT_TIMESTAMP + 7 OR I.EXPIRY IS NULL)
             ORDER BY I.FKTYPE)",
                                              {{"FKCONTRACTOR", contractor}})) {
        types << policy["INSURANCENAME"].text();
        companies << policy["COMPANY"].text();
        policies << policy["POLICY"].text();
        expiries << policy["EXPIRY"].format(dateFormat);
    }
    if (types.isEmpty())
        types << "No policies due to expire.";
    const QDate declaration = who["SECPAYMENTDEC"].date();
    types << (declaration.isValid() && declaration < QDate::currentDate()
                  ? "Security of Payment Declaration expired - Invoice Processing is suspended."
                  : "Security of Payment Declaration expires: " + declaration.toString(dateFormat));

    const Table table{
        {"Job", 16, bold("ID")},
        {"Job Number/Response", 30, Column{field("URGENT"), fact("WT:", "WORKTYPE"), fact("FMWJN:", "SYSJOBNO")}},
        {"Incident Date", 22, date("INCDATE")},
        {"Site / Job Description", 0, Column{bold("NAMESITE"), field("PROBLEM")}},
        {"Age", 18, field(QRDBText11Print)},
        Col("Date Completed", 30, date("COMDATE")).under("or anticipated complete"),
        {"Other Issues", 36, Column{field(QRDBText20Print), field(QRDBText21Print)}}};
    const auto multiLine = [](const QStringList& lines) { return label(lines.join('\n')); };
    return {
        .title = title,
        .orientation = Orientation::Landscape,
        .data = reportQuery(R"(
            SELECT J.ID, J.URGENT, J.INCDATE, J.PROBLEM, J.COMDATE, J.WORKTYPE, J.SYSJOBNO, J.JOBSTATUS, J.QUOTEREQ,
                J.OPERATOR, J.FKCONTRACTOR,
                TRIM(COALESCE(S.NAME, J.NAMESITE, '') || ' ' || COALESCE(B.DESCRIPTION, '')) NAMESITE,
                CAST(CURRENT_TIMESTAMP - J.COMMDATE AS INTEGER) AGEDAYS, IIF(J.COMDATE IS NULL, 1, 2) JOBORDER,
                (SELECT FIRST 1 CAST(SUBSTRING(M."COMMENT" FROM 1 FOR 2000) AS VARCHAR(2000)) FROM QVTJOBCOMMENTS M
                 WHERE M.FKJOB = J.ID AND M.CODE = 'JF' ORDER BY M.RCDCREATE DESC, M.ID DESC) JOBFOLLOWUP
            FROM QVTJOB J LEFT JOIN QVTCLIENTSITES S ON S.ID = J.FKCLIENTSITE
            LEFT JOIN QVTBUILDTYPE B ON B.ID = S.FKBUILDTYPE
            WHERE J.FKCONTRACTOR = :ID AND J.FINALISED IS NULL AND J.INVOICEDATE IS NULL
                AND COALESCE(J.CANCELLED, 'N') = 'N' AND COALESCE(J.BSEMCLOSED, 'N') <> 'Y'
            ORDER BY 14, J.INCDATE)",
                            {{"ID", contractor}}),
        .pageHeader =
            letterhead(title,
                       {captioned("Contractor No:", QString::number(contractor)).bold(), fact("Operator:", "OPERATOR"),
                        captioned("Phone:", platform::deployment("Phone/CallCentre"))},
                       gap()),
        .titleBand = Band{Row{
            Column{
                label(who["CNAME"].text()).bold().size(11), label(who["STREET1"].text()).bold(),
                label(
                    QStringList{who["SUBURB"].text(), who["STATE"].text(), who["POSTCODE"].text()}.join(' ').trimmed())
                    .bold()},
            Column{captioned("Fax:", who["FAX"].text()), captioned("Attn:", who["CONTACTNAME"].text())}.width(80)}
                              .spaceBelow(3)},
        .groups = {{.by = "JOBORDER",
                    .header = Band{field(QRDBText15Print).bold().size(10).spaceAbove(2), table.heads()},
                    .footer = Band{Row{label("No of Jobs").bold().width(30), count().bold().left()}.spaceBelow(2)}}},
        .detail =
            Band{table.cells(), captioned("Last Update:", field("JOBFOLLOWUP")).size(7.5).when(isSet("JOBFOLLOWUP"))}
                .padding(0, 0.5)
                .frame(Bottom, 0.1, silver),
        .summary = Band{Row{Column{label("Insurance/Qualification Type").bold(), multiLine(types)},
                            Column{label("Company").bold(), multiLine(companies)}.width(70),
                            Column{label("Policy/Certificate").bold(), multiLine(policies)}.width(50),
                            Column{label("Expiry").bold(), multiLine(expiries)}.width(30)}
                            .spaceAbove(4)},
        .pageFooter = reportFooter("05", {"Please note insurance records held and supply renewal details as required.",
                                          "Insurance records display when less than 7 days to expiry."}),
    };
}

Report TrptContsOnHold() {
    const QString title = "Contractors OnHold";
    return {.title = title,
            .orientation = Orientation::Landscape,
            .data = reportQuery("SELECT ID, NAME, SAPCODE, NOTE FROM QVTCONTRACTOR WHERE FLAG1='Y' ORDER BY NAME, ID"),
            .pageHeader = Band{listingHeader(title), label("Insurance Type").bold()},
            .groups = {{.by = "NAME",
                        .header = Band{Row{captioned("Contractor:", bold("NAME")).size(10),
                                           fact("SAP Code:", "SAPCODE").width(50)}
                                           .spaceAbove(2)}}},
            .detail = Band{field("NOTE")}.padding(0, 0.5).frame(Bottom, 0.1, silver),
            .pageFooter =
                reportFooter("30", {"Insurance policies listed include those already expired and those due to "
                                    "expire",
                                    "within 7 days of report date."})};
}

void installContractorReports() {
    Main->serve(cmd::ContractorsONHold1Click, [] {
        requireConnection();
        dmLocalStore->IB_TransactionReport.commit();
        runReport(TrptContsOnHold(), Output::Preview);
    });
}
