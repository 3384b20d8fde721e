#include "QVT/contractors/ContractWrites.h"

#include "lib/db/Decimal.h"

qint64 newContract(db::Transaction& transaction) {
    const QDate today = QDate::currentDate();
    return transaction.insert("QVTCONTRACT", {{"DATEFROM", today}, {"DATETO", today}});
}

int bulkLoadRates(db::Transaction& transaction, const BulkRates& load) {
    db::Savepoint undo(transaction);
    int made = 0;
    for (const qint64 zone : load.zones)
        made += transaction.execute(
            "INSERT INTO QVTRATES (FKCONTREL, FKZONE, FKJOBTYPE, FKITEM, ITYPE, RTYPE) "
            "SELECT :FKCONTREL, :FKZONE, :FKJOBTYPE, ID, ITYPE, RTYPE FROM QVTSCHEDITEMS WHERE ITYPE=:ITYPE",
            {{"FKCONTREL", load.relation},
             {"FKZONE", zone},
             {"FKJOBTYPE", load.jobType ? db::Value(load.jobType) : db::Value()},
             {"ITYPE", load.itemType}});
    undo.release();
    return made;
}

qint64 copyContract(db::Transaction& transaction, const ContractCopy& copy) {
    db::Savepoint undo(transaction);
    const qint64 id = transaction.connection().nextId("GEN_QVTCONTRACT_ID");
    transaction.execute("INSERT INTO QVTCONTRACT(ID, CODE, NAME, DATEFROM, DATETO, TRADE, TERMS, MARGIN) "
                        "VALUES (:CID, :CODE, :NAME, :DATEFROM, :DATETO, :TRADE, :TERMS, :MARGIN)",
                        {{"CID", id},
                         {"CODE", copy.code},
                         {"NAME", copy.name},
                         {"DATEFROM", copy.from},
                         {"DATETO", copy.to},
                         {"TRADE", copy.trade},
                         {"TERMS", copy.terms},
                         {"MARGIN", copy.margin}});
    transaction.execute("INSERT INTO QVTCONTRELATIONS(FKCONTRACT, FKCONTRACTOR, ONHOLD) "
                        "SELECT :NEWCID, FKCONTRACTOR, ONHOLD FROM QVTCONTRELATIONS WHERE FKCONTRACT=:OLDCID",
                        {{"NEWCID", id}, {"OLDCID", copy.oldContract}});
    const db::Decimal factor = db::Decimal::scaled(100 + copy.escalation, 2); // 3 gives 1.03
    transaction.execute("EXECUTE PROCEDURE QVTINSRATES(:ESC, :CID, :OLDCID)",
                        {{"ESC", factor}, {"CID", id}, {"OLDCID", copy.oldContract}});
    undo.release();
    return id;
}

void setZoneHold(db::Transaction& transaction, qint64 relation, qint64 zone, bool onHold) {
    transaction.execute("UPDATE QVTRATES SET ONHOLD=:ONHOLD WHERE FKCONTREL=:FKCONTREL AND FKZONE=:FKZONE",
                        {{"ONHOLD", onHold ? "Y" : "N"}, {"FKCONTREL", relation}, {"FKZONE", zone}});
}

void deleteZone(db::Transaction& transaction, qint64 relation, qint64 zone) {
    transaction.execute("DELETE FROM QVTRATES WHERE FKCONTREL=:FKCONTREL AND FKZONE=:FKZONE",
                        {{"FKCONTREL", relation}, {"FKZONE", zone}});
}

RateGaps rateGaps(db::Transaction& transaction, qint64 rate) {
    const db::Row row = transaction.row("SELECT 1 FOUND, FKITEM, FKZONE FROM QVTRATES WHERE ID=:ID", {{"ID", rate}});
    return {.exists = !row["FOUND"].isNull(), .item = row["FKITEM"].isNull(), .zone = row["FKZONE"].isNull()};
}

void deleteRate(db::Transaction& transaction, qint64 rate) {
    transaction.execute("DELETE FROM QVTRATES WHERE ID=:ID", {{"ID", rate}});
}

void addToContract(db::Transaction& transaction, qint64 contractor, qint64 contract) {
    transaction.execute("INSERT INTO QVTCONTRELATIONS (FKCONTRACTOR, FKCONTRACT) VALUES (:FKCONTRACTOR, :FKCONTRACT)",
                        {{"FKCONTRACTOR", contractor}, {"FKCONTRACT", contract}});
}

void removeFromContract(db::Transaction& transaction, qint64 relation) {
    transaction.execute("DELETE FROM QVTCONTRELATIONS WHERE ID=:ID", {{"ID", relation}});
}
