#include "QVT/jobs/allocation/AllocationData.h"

#include "QVT/core/Utilities.h"

namespace {

const QString JobSql = R"(
    SELECT J.ID, J.CODE, J.CALLDATE, J.FKCLIENT, J.FKCLIENTSITE, J.FKCONTRACTOR, J.TRADE, J.WORKTYPE, J.JOBSTATUS,
        J.ORDERNO, J.CALLERPHONE, J.CALLERNAME, J.INCDATE, J.PROBLEM, J.OPERATOR, J.LOCATION, J.JOBCAT, J.URGENT,
        J.CONTACTSITE, J.CONTACTPHONE, J.NAMECLIENT, J.WORKORDER, J.DEBTORTYPE, J.TRADEDESCRIPTION, J.WORKDESCRIPTION,
        J.COMMDATE, J.CLIENTORDNO, J.TSAREQD, J.CHEMCERTREQD, J.PHOTOREQ,
        A.STREET1 SITESTREET1, A.SUBURB SITECITY, S.FKZONE, Z.DESCRIPTION ZONE, CURRENT_DATE JOBALLOCATE,
        S.NAME || ' ' || COALESCE(B.DESCRIPTION, '') NAMESITE, S.PHOTOREQD,
        (SELECT COUNT(*) FROM QVTJOB R WHERE R.FKCLIENTSITE = J.FKCLIENTSITE
            AND R.CALLDATE > CURRENT_TIMESTAMP - CAST(:PREVIOUSJOBDAYS AS INTEGER)) RECENTJOBCOUNT
    FROM QVTJOB J
    LEFT JOIN QVTCLIENTSITES S ON S.ID = J.FKCLIENTSITE
    LEFT JOIN QVTZONE Z ON Z.ID = S.FKZONE
    LEFT JOIN QVTBUILDTYPE B ON B.ID = S.FKBUILDTYPE
    LEFT JOIN QVTADDRESSSITE A ON A.ID = (SELECT MIN(ID) FROM QVTADDRESSSITE WHERE FKCLIENT = S.ID AND FKATYPE = 10)
    WHERE J.ID = :ID)";

// Each kind of list chooses its contractors here, one row for each line; listSql() adds what they all show.
// QVTCONTRATES has a row for each rate, and looks up the zone's hold for every one; here each contractor's place on a
// contract is read once and asked whether it holds a rate in the zone.
const QString StandardRows = R"(
    SELECT DISTINCT C.ID CID, C.NAME CNAME, C.FLAG1, COALESCE(L.ONHOLD, 'N') ONHOLD, '' TNAME, C.FLAG2, C.FLAG3,
        Z.ID FKZONE, T.TRADE, IIF(C.TONHOLD > CURRENT_TIMESTAMP, 'Y', 'N') TONHOLD,
        IIF(EXISTS (SELECT 1 FROM QVTRATES WHERE FKCONTREL = L.ID AND FKZONE = Z.ID AND ONHOLD = 'Y'), 'Y', 'N') ZONHOLD,
        T.DATEFROM, T.DATETO
    FROM QVTZONE Z
    JOIN QVTCONTRACT T ON T.TRADE = :TRADE AND CURRENT_DATE BETWEEN T.DATEFROM AND T.DATETO
    JOIN QVTCONTRELATIONS L ON L.FKCONTRACT = T.ID
    JOIN QVTCONTRACTOR C ON C.ID = L.FKCONTRACTOR
    WHERE Z.ID = :FKZONE AND IIF(C.TONHOLD > CURRENT_TIMESTAMP, 'Y', 'N') <> 'Y'
        AND EXISTS (SELECT 1 FROM QVTRATES WHERE FKCONTREL = L.ID AND FKZONE = Z.ID))";

// In all zones a contractor has a line for each of the zone holds that his rates meet: held where one of them is held,
// and not held where one of them has no held rate in its zone.
const QString ThisTradeRows = R"(
    SELECT DISTINCT C.ID CID, C.NAME CNAME, C.FLAG1, COALESCE(L.ONHOLD, 'N') ONHOLD, T.NAME TNAME, C.FLAG2, C.FLAG3,
        0 FKZONE, T.TRADE, IIF(C.TONHOLD > CURRENT_TIMESTAMP, 'Y', 'N') TONHOLD, H.ZONHOLD, T.DATEFROM, T.DATETO
    FROM QVTCONTRACT T
    JOIN QVTCONTRELATIONS L ON L.FKCONTRACT = T.ID
    JOIN QVTCONTRACTOR C ON C.ID = L.FKCONTRACTOR
    JOIN (SELECT 'Y' ZONHOLD FROM RDB$DATABASE UNION ALL SELECT 'N' FROM RDB$DATABASE) H ON
        (H.ZONHOLD = 'Y'
            AND EXISTS (SELECT 1 FROM QVTRATES R WHERE R.FKCONTREL = L.ID AND R.ONHOLD = 'Y' AND R.FKZONE IS NOT NULL))
        OR (H.ZONHOLD = 'N' AND EXISTS (SELECT 1 FROM QVTRATES R WHERE R.FKCONTREL = L.ID
            AND NOT EXISTS (SELECT 1 FROM QVTRATES O WHERE O.FKCONTREL = L.ID AND O.FKZONE = R.FKZONE AND O.ONHOLD = 'Y')))
    WHERE T.TRADE = :TRADE AND CURRENT_DATE BETWEEN T.DATEFROM AND T.DATETO)";

// A revised contract may be entered before it starts, so the one before it counts too.
const QString AllTradesRows = R"(
    SELECT C.ID CID, C.NAME CNAME, C.FLAG1, 'N' ONHOLD, C.FLAG2, C.FLAG3, 0 FKZONE, CAST(NULL AS VARCHAR(6)) TRADE,
        IIF(C.TONHOLD > CURRENT_TIMESTAMP, 'Y', 'N') TONHOLD, 'N' ZONHOLD, '' TNAME
    FROM QVTCONTRACTOR C
    WHERE EXISTS (SELECT 1 FROM QVTCONTRACT T WHERE CURRENT_DATE BETWEEN T.DATEFROM AND T.DATETO AND T.ID IN (
        (SELECT FIRST 1 FKCONTRACT FROM QVTCONTRELATIONS WHERE FKCONTRACTOR = C.ID ORDER BY RCDCREATE DESC, ID DESC),
        (SELECT FIRST 1 SKIP 1 FKCONTRACT FROM QVTCONTRELATIONS WHERE FKCONTRACTOR = C.ID
            ORDER BY RCDCREATE DESC, ID DESC))))";

// A turn is committed at once, apart from the allocation, whose snapshot would not see it; the procedure that
// records it leaves its time in the transaction too.
const QString LatestTurn = R"(
    MAXVALUE(COALESCE((SELECT FIRST 1 Z.ALLOCATION FROM QVTZONEROTATOR Z
        WHERE Z.FKCONTRACTOR = L.CID AND Z.FKZONE = L.FKZONE AND Z.TRADE = L.TRADE ORDER BY Z.ID),
        TIMESTAMP '2006-06-30 12:00:00'),
        COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION',
            'QVTTURN ' || L.CID || ' ' || COALESCE(L.FKZONE, 0) || ' ' || COALESCE(L.TRADE, '')) AS TIMESTAMP),
        TIMESTAMP '2006-06-30 12:00:00')))";

QString latestResponse(const QString& column) {
    // The job's few responses are the way in; the contractor has thousands.
    return "(SELECT FIRST 1 R." + column +
           " FROM QVTCONTRACTORRESP R WHERE R.FKJOB = :ID AND R.FKCONTRACTOR + 0 = L.CID"
           " ORDER BY R.RESPDATE DESC, R.ID DESC)";
}

QString listSql(const QString& rows, const QString& latest) {
    return QString(R"(
        SELECT L.*,
            (SELECT MAX(EXPIRY) FROM QVTCONTINS WHERE FKCONTRACTOR = L.CID AND FKTYPE + 0 = 21) TSAEXPIRY,
            (SELECT MAX(EXPIRY) FROM QVTCONTINS WHERE FKCONTRACTOR = L.CID AND FKTYPE + 0 = 50) CHEMCERTEXPIRY,
            (SELECT COUNT(*) FROM QVTCONTINS WHERE FKCONTRACTOR = L.CID AND POLICY <> ''
                AND (EXPIRY IS NULL OR EXPIRY < CURRENT_TIMESTAMP + 7)) EXPCOUNT,
            %1 LASTRESPONSE, %2 LATESTRESPONSE
        FROM (%3) L
        WHERE COALESCE(L.FLAG3, 'N') <> 'Y' AND (COALESCE(L.FLAG1, 'N') <> 'Y' OR CAST(:ADMIN AS CHAR(1)) = 'Y')
            AND NOT EXISTS (SELECT 1 FROM QVTCONTBANS WHERE FKCONTRACTOR = L.CID AND FKCLIENTSITE = :FKCLIENTSITE))")
        .arg(latestResponse("DESCRIPTION"), latest, rows);
}

void describeList(db::DataSet& list, ContractorList kind) {
    const db::Ordering byName{"CNAME", "CNAME", "CNAME DESC"};
    switch (kind) {
    case ContractorList::Standard:
        // The rotation is the only order, and typing searches by name.
        list.setSql(listSql(StandardRows, LatestTurn) + " ORDER BY LATESTRESPONSE, CID");
        list.key({"CID", "DATEFROM", "DATETO", "ONHOLD", "ZONHOLD"}).orderings({}, 0);
        break;
    case ContractorList::AllTrades:
        list.setSql(listSql(AllTradesRows, latestResponse("RESPDATE"))).key({"CID"}).orderings({byName}, 1);
        break;
    case ContractorList::ThisTrade:
        list.setSql(listSql(ThisTradeRows, "(SELECT LATESTRESPONSE FROM QVTCONTRACTOR WHERE ID = L.CID)"));
        list.key({"CID", "DATEFROM", "DATETO", "TNAME", "ZONHOLD"});
        list.orderings({{"TNAME", "TNAME, CNAME, ZONHOLD", "TNAME DESC, CNAME, ZONHOLD"}, byName}, 1);
        break;
    }
}

} // namespace

TAllocationData::TAllocationData()
    : IB_QJobAllocate(transaction, "IB_QJobAllocate", JobSql), IB_QContractorList(transaction, "IB_QContractorList") {
    IB_QJobAllocate.writesWith({},
                               "UPDATE QVTJOB SET PROBLEM=:PROBLEM, LOCATION=:LOCATION, CLIENTORDNO=:CLIENTORDNO, "
                               "PHOTOREQ=:PHOTOREQ WHERE ID=:OLD_ID",
                               {});
    IB_QContractorList.hints(
        {{"CNAME", "Contractor Name\ngreen bar=contractor currently waiting callback\n"
                   "red bar/text=Contractor ONHOLD, no allocation possible\norange bar=Insurance alert\n"
                   "blue bar=TSA expired or not present\nlime bar=temporary hold\n"
                   "purple bars=OnHold active on selected contract/zone\nbright pink bar=chemcert qual expired"},
         {"LATESTRESPONSE", "Date of latest response"}});
}

void TAllocationData::openList(ContractorList kind) {
    IB_QContractorList.close();
    kind_ = kind;
    describeList(IB_QContractorList, kind);
    const db::Row job = IB_QJobAllocate.row();
    IB_QContractorList.open({{"ID", job["ID"]},
                             {"FKZONE", job["FKZONE"]},
                             {"TRADE", job["TRADE"]},
                             {"FKCLIENTSITE", job["FKCLIENTSITE"]},
                             {"ADMIN", db::yesNo(dmLocalStore->isAdmin())}});
}

void TAllocationData::recordTurn(bool onHold) {
    const db::Row listed = IB_QContractorList.row();
    transaction.execute("EXECUTE PROCEDURE QVTZONEROTATOR_IU(:CID, :ZONE, :TRADE)",
                        {{"CID", listed["CID"]}, {"ZONE", listed["FKZONE"]}, {"TRADE", IB_QJobAllocate["TRADE"]}});
    transaction.update("QVTJOB", IB_QJobAllocate.id(), {{"CODE", onHold ? db::Value("ONHOLD") : db::Value()}});
    // Not in the allocation's snapshot, where any stamp made since it began would be a conflict.
    dmLocalStore->IB_TransactionAdmin2.update(
        "QVTCONTRACTOR", listed["CID"].integer(),
        {{"LATESTRESPONSE", TruncToSeconds(QDateTime::currentDateTime())}, {"FLAG2", db::yesNo(onHold)}});
}

void addContractorResponse(qint64 job, qint64 contractor, const QString& text, bool allocates) {
    dmLocalStore->IB_TransactionAllocate.insert(
        "QVTCONTRACTORRESP",
        {{"FKCONTRACTOR", contractor}, {"FKJOB", job}, {"DESCRIPTION", text}, {"ALLOCATION", db::yesNo(allocates)}});
}

void addAllocationComment(qint64 job, qint64 contractor, const QString& text, const db::Value& code) {
    dmLocalStore->IB_TransactionAllocate.insert(
        "QVTJOBCOMMENTS",
        {{"FKCONTRACTOR", contractor}, {"FKJOB", job}, {"CODE", code}, {"FKTYPE", 0}, {"COMMENT", text}});
}
