// A contractor's states and their history: every hold, temporary hold, deletion and their undoing appends one dated
// line to the contractor's NOTE. The server does the appending, so a line that someone else wrote meanwhile stays.
#pragma once

#include "lib/db/Transaction.h"

#include <QDate>

/// What each command writes between the date and the operator code.
namespace holdEvents {
inline const QString PlacedOnHold = ": Placed OnHold by ";
inline const QString OnHoldRemoved = ": OnHold Removed by ";
inline const QString Deleted = ": Contractor Deleted by ";
inline const QString Undeleted = ": Contractor un-deleted by ";
inline const QString AccountsDeleted = ": Deleted by ";
inline const QString AccountsUndeleted = ": UnDeleted by ";
inline const QString PlacedOnTemporaryHold = ": Placed on Temporary Hold by ";
inline const QString TemporaryHoldRemoved = ": Temporary Hold removed by ";
inline const QString PlacedOnHoldAllContracts = ": Placed OnHold (all contracts) by ";
inline const QString OnHoldRemovedAllContracts = ": OnHold Removed (all contracts) by ";
QString placedOnHoldOnContract(const QString& contract);
QString onHoldRemovedOnContract(const QString& contract);
} // namespace holdEvents

/// A line break, the day, the event, the operator, " until " and a day for a temporary hold, "; " and the reason.
QString holdNoteLine(QDate today, const QString& event, const QString& operatorCode, const QString& reason,
                     std::optional<QDate> until = {});
/// The same for this session's operator ("DBA" for SYSDBA) on this day.
QString holdNoteLine(const QString& event, const QString& reason, std::optional<QDate> until = {});

enum class ContractorFlag { OnHold, Deleted };

/// Sets FLAG1 or FLAG3 and appends the line.
void setContractorFlag(db::Transaction& transaction, qint64 contractor, ContractorFlag flag, bool on,
                       const QString& noteLine);
/// Holds until the midnight at which `until` begins, or with none lifts the temporary hold.
void setTemporaryHold(db::Transaction& transaction, qint64 contractor, std::optional<QDate> until,
                      const QString& noteLine);
/// The hold on one contract, or on all of them for contract -1, with the contractor's own hold and the line. All of it
/// or, when any step fails, none.
void holdOnContracts(db::Transaction& transaction, qint64 contractor, qint64 contract, bool onHold, bool holdForAllWork,
                     const QString& noteLine);

/// A blank contractor, on hold, with a row for each active insurance type; all or nothing. Returns its ID.
qint64 insertContractor(db::Transaction& transaction);

/// 'Y' when not 'Y', else 'N': the flags' toggle.
inline bool toggled(const QString& flag) {
    return flag != "Y";
}
