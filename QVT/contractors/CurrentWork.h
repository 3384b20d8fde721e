// The contractor's current-work report on its way out: to one contractor from the Reports menu, or to all of those
// with open work by the broadcast.
#pragma once

#include "QVT/dispatch/Email.h"

#include <optional>

/// How the report went.
struct CurrentWorkSent {
    std::optional<MailTicket> mail; ///< queued; it has left once the ticket says so
    std::optional<Outcome> fax;
    bool printed = false;
};
CurrentWorkSent sendCurrentWork(bool fax, bool email, qint64 batchRow, qint64 contractor);

/// Reports > Contractor's Work > Print, Fax and Email
void ContractorsWork1Click();
void Fax1Click();
void Email1Click();
/// Reports > Batch Transmissions > Broadcast Contractor's Work
void BroadcastContractorCurrentWork1Click();
void BroadcastCurrentWork();

void installCurrentWork();
