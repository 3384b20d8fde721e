// The writes of the audit windows: a new audit from the wizard. Plain functions, tested without a window.
#pragma once

#include "lib/db/Transaction.h"

#include <QDateTime>
#include <array>

struct AuditEntry {
    qint64 jobId = 0;
    int type = 0;                 ///< 0 to 4
    std::array<int, 6> ratings{}; ///< by characteristics(); kept for a completed audit only
    bool nonConformance = false;
    QDateTime surveyDate;
    QString notes;
};

/// Inserts the audit and returns its ID. Every other type than a completed one rates all six characteristics
/// 'Acceptable'. No checklist answer and no CLOSED is written.
qint64 enterAudit(db::Transaction& transaction, const AuditEntry& entry);
