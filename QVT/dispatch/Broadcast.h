// What the broadcasts of current work and of client surveys share: a server procedure fills the work queue with one
// row per document, and each row leaves the queue once its document has gone.
#pragma once

#include "lib/db/Row.h"

#include <QString>
#include <functional>
#include <vector>

struct BroadcastQueue {
    int BTYPE;
    QString filler;      ///< the procedure that queues the rows
    int logType = BTYPE; ///< the BTYPE of the runs' log rows

    /// Runs the procedure. Rows left from an earlier run make it ask whether to reset them, process them or stop;
    /// false to stop. Any other failure of the procedure is the command's error and stops it.
    bool fill() const;
    int count() const;
    /// ID, TABLEKEY, RCDCREATE, USERCREATE, in the order they were queued.
    std::vector<db::Row> rows() const;
    /// Removes a row whose document has gone, at once, so that no later failure sends it again.
    void remove(qint64 row) const;
    void log(int batchCount, int recordCount) const;
};

/// Shows the main window's progress bar at `done` of `total`, and hides it when they are equal.
void showBroadcastProgress(int done, int total);
