#include "QVT/admin/audits/AuditEntry.h"

#include "QVT/admin/audits/Checklists.h"

qint64 enterAudit(db::Transaction& transaction, const AuditEntry& entry) {
    constexpr int Acceptable = 2;
    db::Params values{{"FKJOB", entry.jobId},
                      {"ATYPE", entry.type},
                      {"NONCONFORMANCE", entry.nonConformance ? "Y" : "N"},
                      {"SURVEYDATE", entry.surveyDate},
                      {"AUDIT1", entry.notes}};
    const auto& ratings = audits::characteristics();
    for (size_t index = 0; index < ratings.size(); ++index)
        values.push_back({ratings[index].column, entry.type == audits::Completed ? entry.ratings[index] : Acceptable});
    return transaction.insert("QVTAUDIT", values);
}
