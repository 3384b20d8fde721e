#include "QVT/dispatch/JobQueries.h"

using namespace report;

namespace {

constexpr double blockSpacing = 3;

Element underPortfoliosCaption(const QString& captionColumn, const QString& column) {
    const auto withColon = [](const QString& text, const Context&) {
        const QString caption = text.trimmed();
        return caption.isEmpty() || caption.endsWith(':') ? caption : caption + ':';
    };
    return captioned(field(captionColumn).onText(withColon), field(column));
}

} // namespace

Source jobQuery(qint64 jobId) {
    return reportQuery(R"(
        SELECT J.ID, J.CALLDATE, J.INCDATE, J.COMMDATE, J.COMDATE, J.PROBLEM, J.LOCATION, J.COMMDETAILS, J.OPERATOR,
               J.COMMOPR, J.INVOPR, J.URGENT, J.TRADE, J.TRADEDESCRIPTION, J.WORKTYPE, J.WORKDESCRIPTION,
               J.WORKSUBTYPE, J.WORKORDER, J.JOBCAT, J.JOBSTATUS, J.ORDERNO, J.CLIENTORDNO, J.FMWEBNO, J.SYSJOBNO,
               J.SYSCALLNO, J.FKCONTRACTOR, J.NAMECLIENT, J.NAMESITE NAMESITEATCALL,
               COALESCE(J.CALLERNAME, '') || ' - ' || COALESCE(J.CALLERPHONE, '') "CALLER",
               COALESCE(J.CONTACTSITE, '') || ' - ' || COALESCE(J.CONTACTPHONE, '') SITECONTACT,
               TRIM(S.NAME || ' ' || COALESCE(B.DESCRIPTION, '')) NAMESITE,
               S.FKZONE, S.EADFLAG, S.RGCFLAG, S.SPGDFLAG, S.PWSTFLAG,
               Z.CODE || ' ' || COALESCE(Z.DESCRIPTION, '') ZONE,
               SA.STREET1 SITESTREET1, SA.STREET2 SITESTREET2, SA.SUBURB SITECITY, SA.STATE SITESTATE,
               SA.POSTCODE SITEPOSTCODE,
               CA.STREET1 CLIENTSTREET1, CA.SUBURB CLIENTSUBURB, CA.STATE CLIENTSTATE, CA.POSTCODE CLIENTPOSTCODE,
               C.FKCLIENTTYPE, P.ORDNODESCRIPTION, P.EVENTNODESCRIPTION, IIF(C.FKCLIENTTYPE = 160, S.CITY, '') SUFFIX,
               (SELECT FIRST 1 R.DESCRIPTION FROM QVTRESPONSE R WHERE R.CODE = J.URGENT) RESPONSE,
               (SELECT COUNT(*) FROM QVTPROJECTS D WHERE D.FKJOB = J.ID) DOCKETCOUNT
        FROM QVTJOB J
        LEFT JOIN QVTCLIENTSITES S ON S.ID = J.FKCLIENTSITE
        LEFT JOIN QVTBUILDTYPE B ON B.ID = S.FKBUILDTYPE
        LEFT JOIN QVTZONE Z ON Z.ID = S.FKZONE
        LEFT JOIN QVTADDRESSSITE SA ON SA.FKCLIENT = S.ID AND SA.FKATYPE = 10
        LEFT JOIN QVTCLIENT C ON C.ID = J.FKCLIENT
        LEFT JOIN QVTADDRESS CA ON CA.FKCLIENT = C.ID AND CA.FKATYPE = 20
        LEFT JOIN QVTCLIENTTYPE P ON P.ID = C.FKCLIENTTYPE
        WHERE J.ID = :ID)",
                       {{"ID", jobId}});
}

Source contractorQuery(const db::Value& contractorId) {
    return reportQuery(R"(
        SELECT FIRST 1 C.NAME CNAME, A.STREET1, A.SUBURB, A.STATE, A.POSTCODE, C.FAX, C.ABNNO, C.USEEMAIL, C.EMAIL,
               (SELECT FIRST 1 P.EMAIL FROM QVTCONTACTCONT P
                WHERE P.FKCONTRACTOR = C.ID AND P.ISPRIMARY = 'Y' ORDER BY P.ID) PRIMEEMAIL
        FROM QVTCONTRACTOR C
        LEFT JOIN QVTCONTADDRESS A ON A.FKCONTRACTOR = C.ID AND A.FKATYPE = 20
        WHERE C.ID = :ID
        ORDER BY A.ID)",
                       {{"ID", contractorId}});
}

Source contractQuery(const Source& job, QDate day) {
    // Days are compared, not moments, so that a contract holds to the end of its last day.
    return reportQuery(R"(
        SELECT FIRST 1 TNAME, INVTERMS, CODE FROM QVTCONTRATES
        WHERE RTYPE='N' AND CID=:FKCONTRACTOR AND FKZONE=:FKZONE AND TRADE=:TRADE
          AND CAST(:ONDAY AS DATE) BETWEEN CAST(DATEFROM AS DATE) AND CAST(DATETO AS DATE))",
                       {{"FKCONTRACTOR", firstValue(job, "FKCONTRACTOR")},
                        {"FKZONE", firstValue(job, "FKZONE")},
                        {"TRADE", firstValue(job, "TRADE")},
                        {"ONDAY", day}});
}

QString relatedJobsText(const Source& projectGroup) {
    if (projectGroup->count() <= 1)
        return projectGroup->count() == 1 ? "Standalone" : "";
    QStringList jobs;
    for (int row = 0; row < projectGroup->count(); ++row)
        jobs << projectGroup->value(row, "JOBID")->text();
    const QString type = firstValue(projectGroup, "DTYPE").text().trimmed();
    jobs.first() += type == "0" ? " (Standalone)" : type == "1" ? " (Project Job)" : "";
    return jobs.join(", ");
}

Element relatedJobs(qint64 jobId) {
    const Source group = reportQuery("SELECT JOBID, DTYPE FROM QVTSELECTPROJECTGROUP(:ID)", {{"ID", jobId}});
    return captioned("Related Jobs:", label(relatedJobsText(group)).bold());
}

QString jobNumberCaption(const Source& job) {
    return firstValue(job, "DOCKETCOUNT").integer() > 0 ? "Project Job No:" : "Job No:";
}

std::vector<Element> jobFacts(const QString& numberCaption, const QString& phone) {
    return {captioned(numberCaption, field("ID").bold()).size(11), moment("Commission Date:", "COMMDATE"),
            fact("Operator:", "OPERATOR"), captioned("Phone:", phone)};
}

Element words(const QStringList& columns) {
    const Expression joined = [columns](const Context& row) {
        QStringList texts;
        for (const QString& column : columns)
            if (!row.isEmpty(column))
                texts << row.text(column).trimmed();
        return db::Value(texts.join("  "));
    };
    return field(joined).collapseIfEmpty();
}

Element addressBlock(const QString& name, const QStringList& streets, const QStringList& place) {
    Column block{field(name).bold().size(10)};
    for (const QString& street : streets)
        block.add(words({street}));
    return block.add(words(place)).spaceBelow(1);
}

Element contractorAddress() {
    return addressBlock("CNAME", {"STREET1"}, {"SUBURB", "STATE", "POSTCODE"});
}

Element siteAddress(const QString& name) {
    return addressBlock(name, {"SITESTREET1"}, {"SITECITY", "SITEPOSTCODE"});
}

Element fact(const QString& caption, const QString& column) {
    return captioned(caption, field(column));
}

Element moment(const QString& caption, const QString& column) {
    return captioned(caption, field(column).format(dateTimeFormat));
}

Element orderNumber() {
    return underPortfoliosCaption("ORDNODESCRIPTION", "ORDERNO");
}

Element eventNumber() {
    return underPortfoliosCaption("EVENTNODESCRIPTION", "CLIENTORDNO");
}

Element sideBySide(const Element& left, const Element& right) {
    return Row{left, right}.spacing(blockSpacing).spaceBelow(blockSpacing);
}

Element memoBox(const QString& heading, const Element& text) {
    return box(heading, {text}).spaceBelow(blockSpacing);
}
