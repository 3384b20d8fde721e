// What a job's status says, read alike by every window and by the server's rules (QVTINVOICEDSTATUS).
#pragma once

#include <QString>

/// The statuses that come with a contractor's invoice or after it: invoiced, credit, finalised and voucher.
inline bool isInvoicedStatus(const QString& status) {
    return status == "I" || status == "P" || status == "F" || status == "V";
}
