// The lock list: who holds a job, and who else has tried to edit it.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"

class TLockItem : public TDialog {
public:
    /// Shows the list without waiting. While one is open, it stays as it is.
    static void showFor(qint64 jobId);
    /// Null when none is open.
    static TLockItem* current();

    db::DataSet IB_QueryLocks;

private:
    TLockItem();
    void FormClose() override;
};
