// What the contract window and its wizards write: contracts, the contractors on them and their rates. Each runs in
// the window's transaction and leaves the commit to its Save; one that fails leaves nothing behind.
#pragma once

#include "lib/db/Error.h"
#include "lib/db/Transaction.h"

#include <QDate>

/// A new contract that starts and ends today. Returns its ID.
qint64 newContract(db::Transaction& transaction);

/// One rate per schedule item of a type, in each of the zones, for the items that the contractor has no rate for there
/// yet. Returns how many were made.
struct BulkRates {
    qint64 relation = 0;
    qint64 jobType = 0;
    QString itemType;
    std::vector<qint64> zones;
};
int bulkLoadRates(db::Transaction& transaction, const BulkRates& load);
/// The items of the load's type that lack a rate in at least one of its zones: what a bulk load would add, per zone.
int itemsToRate(db::Transaction& transaction, const BulkRates& load);

/// The server refused a rate as a second one for the same item in the same zone of the contractor's contract.
bool isSecondRate(const db::Error& error);
/// What to tell the user then; `rate` is the row that was being written.
QStringList secondRateRefusal(db::Transaction& transaction, const db::Row& rate);

/// A revision of a contract with its contractors, their holds on it and their rates raised by the escalation. The
/// invoice terms are the old contract's, as the wizard does not ask for them.
struct ContractCopy {
    qint64 oldContract = 0;
    QString code;
    QString name;
    QDate from;
    QDate to;
    QString trade;
    db::Value terms;
    db::Value margin;
    int escalation = 3; ///< whole percent, 0 to 10
};
/// Returns the new contract's ID.
qint64 copyContract(db::Transaction& transaction, const ContractCopy& copy);

/// The relation's rates in that zone, held or released together.
void setZoneHold(db::Transaction& transaction, qint64 relation, qint64 zone, bool onHold);
void deleteZone(db::Transaction& transaction, qint64 relation, qint64 zone);
void addToContract(db::Transaction& transaction, qint64 contractor, qint64 contract);
/// With its rates.
void removeFromContract(db::Transaction& transaction, qint64 relation);

/// What a rate lacks of what it needs to be kept.
struct RateGaps {
    bool exists = false;
    bool item = false;
    bool zone = false;
    bool any() const { return item || zone; }
};
RateGaps rateGaps(db::Transaction& transaction, qint64 rate);
void deleteRate(db::Transaction& transaction, qint64 rate);
