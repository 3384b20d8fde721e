#include "QVT/contractors/clients/SiteReports.h"

#include "QVT/core/Main.h"
#include "QVT/core/Settings.h"
#include "QVT/dispatch/JobQueries.h"
#include "QVT/dispatch/ReportRun.h"
#include "lib/platform/Deployment.h"

using namespace report;

namespace {

const QString ContactName =
    "COALESCE(K.TITLE || ' ', '') || COALESCE(K.FIRSTNAME || ' ', '') || COALESCE(K.LASTNAME, '')";

QString firstContact(const QString& condition, const QString& column) {
    return QString("(SELECT FIRST 1 %1 FROM QVTCONTACTSITES K WHERE K.FKCLIENTSITE = S.ID AND %2 ORDER BY K.LASTNAME, "
                   "K.ID)")
        .arg(column, condition);
}

Element addressLines() {
    return Column{field("STREET1"), field("STREET2"), words({"SUBURB", "POSTCODE"})};
}

} // namespace

const QString SiteExportSql =
    QString(R"(
    SELECT S.ID, S.SACTIVE ACTIVE, S.CODE, S.NAME,
        S.NAME || ' ' || COALESCE(B.DESCRIPTION, '') || IIF(COALESCE(S.CITY, '') = '', '', ' (' || S.CITY || ')')
            FULLNAME,
        S.BUILDINGTYPE, S.AREA, S.STREET1, S.STREET2, S.CITY, S.STATE, S.POSTCODE, S.NOTE, S.ZONE, S.FKCLIENT CLIENTID,
        S.JDETAILSREQ, S.TSAREQD, S.CHEMCERTREQD, S.PHOTOREQD, S.SURVEY, S.STATNO, S.EURFLAG, S.EADFLAG, S.RGCFLAG,
        S.SPGDFLAG, S.PWSTFLAG, S.SEALEDFLAG,
        (SELECT COUNT(*) FROM QVTCONTBANS WHERE FKCLIENTSITE = S.ID) BANCOUNT,
        %1 CFULLNAME1, %2 MAINPHONE1, %3 MOBILE1, %4 CFULLNAME2, %5 MAINPHONE2, %6 MOBILE2
    FROM QVTCLIENTSITES S LEFT JOIN QVTBUILDTYPE B ON B.ID = S.FKBUILDTYPE
    WHERE S.FKCLIENT = :FKCLIENT ORDER BY S.NAME, S.ID)")
        .arg(firstContact("K.ISPRIMARY = 'Y'", ContactName), firstContact("K.ISPRIMARY = 'Y'", "K.MAINPHONE"),
             firstContact("K.ISPRIMARY = 'Y'", "K.MOBILE"), firstContact("K.ISPRIMARY <> 'Y'", ContactName),
             firstContact("K.ISPRIMARY <> 'Y'", "K.MAINPHONE"), firstContact("K.ISPRIMARY <> 'Y'", "K.MOBILE"));

report::Report TrptSiteDetails(qint64 client) {
    const QString title = "Site Details";
    const db::Params ofClient{{"ID", client}};
    const Source theClient = reportQuery(R"(
        SELECT C.ID, C.NAME || ' ' || COALESCE(B.DESCRIPTION, '') FULLNAME, T.CODE CLIENTCODE,
            T.DESCRIPTION CLIENTDESCRIPTION, A.STREET1, A.STREET2, A.SUBURB, A.STATE, A.POSTCODE, A.MAINPHONE, A.FAX,
            P.STREET1 PSTREET1, P.STREET2 PSTREET2, P.SUBURB PSUBURB, P.STATE PSTATE, P.POSTCODE PPOSTCODE
        FROM QVTCLIENT C JOIN QVTCLIENTTYPE T ON T.ID = C.FKCLIENTTYPE LEFT JOIN QVTBUILDTYPE B ON B.ID = C.FKBUILDTYPE
        LEFT JOIN QVTADDRESS A ON A.ID = (SELECT MIN(ID) FROM QVTADDRESS WHERE FKCLIENT = C.ID AND FKATYPE = 10)
        LEFT JOIN QVTADDRESS P ON P.ID = (SELECT MIN(ID) FROM QVTADDRESS WHERE FKCLIENT = C.ID AND FKATYPE = 20)
        WHERE C.ID = :ID)",
                                         ofClient);
    const auto sites = std::static_pointer_cast<MemoryRows>(reportQuery(R"(
        SELECT S.ID, S.NAME || ' ' || COALESCE(B.DESCRIPTION, '')
                || IIF(COALESCE(S.CITY, '') = '', '', ' (' || S.CITY || ')') FULLNAME,
            A.STREET1, A.STREET2, A.SUBURB, A.POSTCODE, A.MAINPHONE, A.OTHERPHONE, A.FAX, A.AHPHONE,
            P.STREET1 PSTREET1, P.STREET2 PSTREET2, P.SUBURB PSUBURB, P.POSTCODE PPOSTCODE
        FROM QVTCLIENTSITES S LEFT JOIN QVTBUILDTYPE B ON B.ID = S.FKBUILDTYPE
        LEFT JOIN QVTADDRESSSITE A ON A.ID = (SELECT MIN(ID) FROM QVTADDRESSSITE WHERE FKCLIENT = S.ID AND FKATYPE = 10)
        LEFT JOIN QVTADDRESSSITE P ON P.ID = (SELECT MIN(ID) FROM QVTADDRESSSITE WHERE FKCLIENT = S.ID AND FKATYPE = 20)
        WHERE S.FKCLIENT = :ID ORDER BY S.ID)",
                                                                        ofClient));
    const auto contacts = std::static_pointer_cast<MemoryRows>(reportQuery(R"(
        SELECT K.FKCLIENTSITE, COALESCE(K.TITLE || ' ', '') || COALESCE(K.FIRSTNAME || ' ', '')
                || COALESCE(K.LASTNAME, '') CFULLNAME,
            K.JOBPOSITION, K.MAINPHONE, K.FAX, K.EMAIL, K.ALTPHONE, K.HOMEPHONE
        FROM QVTCONTACTSITES K JOIN QVTCLIENTSITES S ON S.ID = K.FKCLIENTSITE
        WHERE S.FKCLIENT = :ID ORDER BY K.LASTNAME, K.ID)",
                                                                           ofClient));
    contacts->link("FKCLIENTSITE", sites, "ID");
    const auto of = [&theClient](const QString& column) { return field(theClient, column); };
    // An address of the client on one line, its parts apart.
    const auto addressOf = [&theClient](const QStringList& columns) {
        return field([theClient, columns](const Context& row) {
            const Context address = row.over(theClient);
            QStringList parts;
            for (const QString& column : columns)
                if (!address.isEmpty(column))
                    parts << address.text(column).trimmed();
            return db::Value(parts.join("  "));
        });
    };

    const Table table{
        {"Site ID", 14, field("ID").bold()},
        {"Site Name", 0, field("FULLNAME").bold()},
        {"Site Address", 45, addressLines()},
        {"Postal Address", 45, Column{field("PSTREET1"), field("PSTREET2"), words({"PSUBURB", "PPOSTCODE"})}},
        {"Site/Other Phone", 28, Column{field("MAINPHONE"), field("OTHERPHONE")}},
        {"Site Fax/After Hours", 28, Column{field("FAX"), field("AHPHONE")}}};
    const Table people{
        {"", 14, gap()},
        {"Main Phone", 0, Row{field("CFULLNAME").width(50), field("JOBPOSITION").width(40), field("MAINPHONE")}},
        {"Fax", 30, field("FAX")},
        {"Alt Phone", 30, field("ALTPHONE")},
        {"Home Phone", 30, field("HOMEPHONE")},
        {"Email", 50, field("EMAIL")}};
    const QString phone = platform::deployment("Phone/CallCentre");
    return {
        .title = title,
        .orientation = Orientation::Landscape,
        .margins = {.left = 12, .top = 12.7, .right = 12, .bottom = 12.7},
        .data = sites,
        .pageHeader =
            Band{listingHeader(title), Row{captioned("Portfolio:", of("CLIENTCODE")), captioned("Phone:", label(phone)),
                                           label(platform::deployment("Organisation/Region")), label("Tenvu Services"),
                                           label(platform::deployment("Organisation/BusinessNumber"))}},
        .titleBand = Band{Row{of("FULLNAME").bold().size(12), of("ID"), of("CLIENTCODE"), of("CLIENTDESCRIPTION")},
                          Row{captioned("Client:", addressOf({"STREET1", "STREET2", "SUBURB", "STATE", "POSTCODE"})),
                              captioned("Phone:", of("MAINPHONE")).width(60), captioned("Fax:", of("FAX")).width(60)},
                          captioned("Postal:", addressOf({"PSTREET1", "PSTREET2", "PSUBURB", "PSTATE", "PPOSTCODE"})),
                          table.heads(), people.heads()},
        .detail = table.cells().spaceAbove(1),
        .subDetails = {{.data = contacts, .detail = people.cells(), .repeatHeader = false, .printIfEmpty = false}},
        .summary = Band{captioned("No of Sites", count())},
        .pageFooter = reportFooter("33")};
}
