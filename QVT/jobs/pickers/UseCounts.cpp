#include "QVT/jobs/pickers/UseCounts.h"

#include "QVT/core/LocalStore.h"

TUseCounts::TUseCounts() {
    dmLocalStore->IB_TransNewCallout.afterCommit.connect(this, [this] { write(); });
    dmLocalStore->IB_TransNewCallout.afterRollback.connect(this, [this] { uses_.clear(); });
}

void TUseCounts::IncrementSiteUseCount(qint64 site) {
    uses_.push_back({"QVTCLIENTSITES", site});
}

void TUseCounts::IncrementCallerUseCount(const QString& source, qint64 contact) {
    uses_.push_back({source == "S" ? "QVTCONTACTSITES" : "QVTCONTACT", contact});
}

void TUseCounts::write() {
    db::Transaction counting(dmLocalStore->IB_Connection1, "IB_TransUseCounts");
    for (const Use& use : std::exchange(uses_, {})) {
        try {
            counting.execute(QString("UPDATE %1 SET USECOUNT=COALESCE(USECOUNT,0)+1 WHERE ID=:ID").arg(use.table),
                             {{"ID", use.id}});
            counting.commit();
        } catch (const db::Error&) {
            // Someone is editing the row. The job is saved, and a missed count must not say otherwise.
            counting.rollbackAndClose();
        }
    }
}
