// One e-mail's work in the background: the sending, and then the clearing of its row of the work queue.
#pragma once

#include "QVT/dispatch/Email.h"
#include "lib/db/Connection.h"
#include "lib/platform/net/Mail.h"

/// Made on the main thread, where it copies all it needs, so that Execute() shares nothing with the program.
class TWorkerThread {
public:
    struct Result {
        Outcome sent;
        Outcome rowCleared;
    };

    TWorkerThread(const DocumentMail& document, db::Login session);

    /// Never throws.
    Result Execute() const;

private:
    void deleteBatchRow() const;

    db::Login session_;
    platform::Account server_;
    platform::Mail mail_;
    qint64 BatchRowId;
};
