// Counts how often sites and contacts are chosen, which orders their lists. Reached by dmLocalStore->group<>().
//
// The counts are written once the call-out has been saved, each in a moment's transaction: written in the call-out's
// own, they would lock the site against every other operator for the length of the call.
#pragma once

#include "lib/db/Transaction.h"

class TUseCounts : public QObject {
public:
    TUseCounts();
    void IncrementSiteUseCount(qint64 site);
    /// `source` is "S" for a site's contact and "C" for a client's.
    void IncrementCallerUseCount(const QString& source, qint64 contact);

private:
    struct Use {
        const char* table;
        qint64 id;
    };
    void write();

    std::vector<Use> uses_;
};
