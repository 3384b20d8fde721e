#include "QVT/contractors/Holds.h"

#include "QVT/core/LocalStore.h"

namespace holdEvents {

QString placedOnHoldOnContract(const QString& contract) {
    return ": Placed OnHold (contract: " + contract + ") by ";
}

QString onHoldRemovedOnContract(const QString& contract) {
    return ": OnHold Removed (contract: " + contract + ") by ";
}

} // namespace holdEvents

namespace {

const QString NoteDate = "dd.MM.yyyy";

/// A row for each active insurance type.
const QString IB_CAddInsuranceTypes = "INSERT INTO QVTCONTINS(FKCONTRACTOR, FKTYPE) SELECT :FKCONTRACTOR, ID FROM "
                                      "QVTINSURANCETYPE WHERE IACTIVE='Y'";

const char* flagColumn(ContractorFlag flag) {
    return flag == ContractorFlag::OnHold ? "FLAG1" : "FLAG3";
}

db::Value yesNo(bool on) {
    return on ? "Y" : "N";
}

} // namespace

QString holdNoteLine(QDate today, const QString& event, const QString& operatorCode, const QString& reason,
                     std::optional<QDate> until) {
    QString line = "\r\n" + today.toString(NoteDate) + event + operatorCode;
    if (until)
        line += " until " + until->toString(NoteDate);
    return line + "; " + reason;
}

QString holdNoteLine(const QString& event, const QString& reason, std::optional<QDate> until) {
    return holdNoteLine(QDate::currentDate(), event, dmLocalStore->loginWithoutPrefix(), reason, until);
}

void setContractorFlag(db::Transaction& transaction, qint64 contractor, ContractorFlag flag, bool on,
                       const QString& noteLine) {
    transaction.execute(
        QString("UPDATE QVTCONTRACTOR SET %1=:FLAG, NOTE=COALESCE(NOTE,'')||:NOTE WHERE ID=:ID").arg(flagColumn(flag)),
        {{"FLAG", yesNo(on)}, {"NOTE", noteLine}, {"ID", contractor}});
}

void setTemporaryHold(db::Transaction& transaction, qint64 contractor, std::optional<QDate> until,
                      const QString& noteLine) {
    if (until)
        transaction.execute("UPDATE QVTCONTRACTOR SET TONHOLD=:EXPIRY, NOTE=COALESCE(NOTE,'')||:NOTE WHERE ID=:ID",
                            {{"EXPIRY", db::Value(*until, QTime(0, 0))}, {"NOTE", noteLine}, {"ID", contractor}});
    else
        transaction.execute("UPDATE QVTCONTRACTOR SET TONHOLD=NULL, NOTE=COALESCE(NOTE,'')||:NOTE WHERE ID=:ID",
                            {{"NOTE", noteLine}, {"ID", contractor}});
}

void holdOnContracts(db::Transaction& transaction, qint64 contractor, qint64 contract, bool onHold, bool holdForAllWork,
                     const QString& noteLine) {
    db::Savepoint undo(transaction);
    transaction.execute("EXECUTE PROCEDURE QVTTOGGLEONHOLD(:FKCONTRACTOR, :FKCONTRACT, :ONHOLD)",
                        {{"FKCONTRACTOR", contractor}, {"FKCONTRACT", contract}, {"ONHOLD", yesNo(onHold)}});
    setContractorFlag(transaction, contractor, ContractorFlag::OnHold, holdForAllWork, noteLine);
    undo.release();
}

qint64 insertContractor(db::Transaction& transaction) {
    db::Savepoint undo(transaction);
    const qint64 id = transaction.insert("QVTCONTRACTOR", {{"FLAG1", "Y"}, {"APONHOLD", "N"}});
    transaction.execute(IB_CAddInsuranceTypes, {{"FKCONTRACTOR", id}});
    undo.release();
    return id;
}
