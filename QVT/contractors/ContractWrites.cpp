#include "QVT/contractors/ContractWrites.h"

#include "lib/db/Decimal.h"

#include <set>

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
            "SELECT :FKCONTREL, :FKZONE, :FKJOBTYPE, I.ID, I.ITYPE, I.RTYPE FROM QVTSCHEDITEMS I WHERE I.ITYPE=:ITYPE "
            "AND NOT EXISTS (SELECT 1 FROM QVTRATES R WHERE R.FKCONTREL=:FKCONTREL AND R.FKZONE=:FKZONE "
            "AND R.FKITEM=I.ID)",
            {{"FKCONTREL", load.relation},
             {"FKZONE", zone},
             {"FKJOBTYPE", load.jobType ? db::Value(load.jobType) : db::Value()},
             {"ITYPE", load.itemType}});
    undo.release();
    return made;
}

int itemsToRate(db::Transaction& transaction, const BulkRates& load) {
    std::set<qint64> items;
    for (const qint64 zone : load.zones)
        for (const db::Row& item : transaction.rows(
                 "SELECT I.ID FROM QVTSCHEDITEMS I WHERE I.ITYPE=:ITYPE AND NOT EXISTS (SELECT 1 FROM QVTRATES R "
                 "WHERE R.FKCONTREL=:FKCONTREL AND R.FKZONE=:FKZONE AND R.FKITEM=I.ID)",
                 {{"ITYPE", load.itemType}, {"FKCONTREL", load.relation}, {"FKZONE", zone}}))
            items.insert(item["ID"].integer());
    return int(items.size());
}

bool isSecondRate(const db::Error& error) {
    return error.constraint() == "UNQ_QVTRATES";
}

QStringList secondRateRefusal(db::Transaction& transaction, const db::Row& rate) {
    // The rate that stands in the way may be a colleague's that is not committed yet, and so not to be read.
    const db::Row known = transaction.row(
        R"(SELECT (SELECT C.NAME FROM QVTCONTRELATIONS L JOIN QVTCONTRACTOR C ON C.ID = L.FKCONTRACTOR
                   WHERE L.ID = :FKCONTREL) CONTRACTOR,
               (SELECT CODE || ' ' || COALESCE(DESCRIPTION, '') FROM QVTSCHEDITEMS WHERE ID = :FKITEM) ITEM,
               (SELECT CODE FROM QVTZONE WHERE ID = :FKZONE) ZONE,
               (SELECT FIRST 1 CAST(RATE AS NUMERIC(18,2)) FROM QVTRATES WHERE FKCONTREL = :FKCONTREL
                   AND FKZONE = :FKZONE AND FKITEM = :FKITEM AND ID <> :ID) RATE
           FROM RDB$DATABASE)",
        {{"FKCONTREL", rate["FKCONTREL"]}, {"FKITEM", rate["FKITEM"]}, {"FKZONE", rate["FKZONE"]}, {"ID", rate["ID"]}});
    const QString contractor = known["CONTRACTOR"].text().isEmpty() ? "This contractor" : known["CONTRACTOR"].text();
    return QStringList{contractor + " already has a rate for " + known["ITEM"].text().trimmed(),
                       "in zone " + known["ZONE"].text() + " on this contract" +
                           (known["RATE"].isNull() ? QString(".") : ": " + known["RATE"].text() + "."),
                       "A contractor has one rate for each item in each zone.",
                       "Choose another item or zone, or press Esc and change that rate instead."};
}

qint64 copyContract(db::Transaction& transaction, const ContractCopy& copy) {
    db::Savepoint undo(transaction);
    const qint64 id = transaction.nextId("GEN_QVTCONTRACT_ID");
    transaction.execute("INSERT INTO QVTCONTRACT(ID, CODE, NAME, DATEFROM, DATETO, TRADE, TERMS, MARGIN, INVTERMS) "
                        "SELECT :CID, :CODE, :NAME, :DATEFROM, :DATETO, :TRADE, :TERMS, :MARGIN, INVTERMS "
                        "FROM QVTCONTRACT WHERE ID=:OLDCID",
                        {{"CID", id},
                         {"CODE", copy.code},
                         {"NAME", copy.name},
                         {"DATEFROM", copy.from},
                         {"DATETO", copy.to},
                         {"TRADE", copy.trade},
                         {"TERMS", copy.terms},
                         {"MARGIN", copy.margin},
                         {"OLDCID", copy.oldContract}});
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
