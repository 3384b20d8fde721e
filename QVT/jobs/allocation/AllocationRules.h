// Who may be phoned and given a job, and what the job's comment then says. `contractor` is a row of the list.
#pragma once

#include "lib/db/Row.h"
#include "lib/forms/Message.h"

/// A certificate that a job can require of its contractor.
struct Qualification {
    QString shortName, name;
    QString requiredColumn; ///< of the job
    QString expiryColumn;   ///< of the contractor
};

/// No date at all counts as expired.
bool hasExpired(const db::Value& expiry, const QDateTime& now = QDateTime::currentDateTime());
std::vector<Qualification> lapsedQualifications(const db::Row& job, const db::Row& contractor);

std::optional<forms::Message> whyNotPhone(const db::Row& contractor);
/// On the wildcard list a lapsed qualification is no refusal: the operator is asked for a reason instead.
std::optional<forms::Message> whyNotAllocate(const db::Row& job, const db::Row& contractor, bool admin, bool wildcard);

/// What the operator has given to justify an allocation; all empty for an ordinary one.
struct AllocationReasons {
    QString lapsed; ///< the short name of the first lapsed qualification
    QString expiry;
    QString wildcard;
};
QString allocationComment(const db::Row& job, const AllocationReasons& reasons);
