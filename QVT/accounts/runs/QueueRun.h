// What the two runs have in common: filling the work queue, and settling its items one by one.
#pragma once

#include "QVT/core/Guards.h"
#include "QVT/dispatch/Outcome.h"
#include "lib/db/Transaction.h"
#include "lib/forms/Progress.h"

class TQueueRun {
public:
    struct Kind {
        int BTYPE;
        QString initials; ///< "AP"
        QString ledger;   ///< "Accounts Payable"
        QString filler;   ///< the server's procedure
        QString settler;  ///< the server's procedure that closes a voucher batch once all its jobs are done
    };

    explicit TQueueRun(Kind kind);
    ~TQueueRun();

    /// Queues the voucher batches that are due; asks what to do about rows of an earlier run. False when cancelled.
    bool fill();
    /// 0 when the run works on rows left from an earlier one.
    int voucherCount() const { return voucherCount_; }
    int total() const { return total_; }
    int sent() const { return sent_; }

    /// `existing` introduces rows of an earlier run; `contents` follows the count of rows.
    bool confirm(const QString& caption, const QString& existing, const QString& contents,
                 const QStringList& remarks = {}) const;

    struct Item {
        QList<qint64> rows;         ///< of the queue
        std::function<void()> book; ///< what is recorded for a document that has left
        std::function<Outcome()> send;
        std::function<void()> bookFailure;
        /// Commits, once the rows are claimed and before anything is booked or sent, what must outlast a failure.
        std::function<void()> setAside = [] {};
        /// The jobs whose voucher batches are looked at again once the run ends, asked once the item is committed.
        std::function<QList<qint64>()> jobs;
    };
    /// Books the item and only then sends its document, so that nothing leaves that could not be recorded; commits if
    /// it left, else records the failure. An item that another run has taken is passed over.
    void settle(const Item& item);

    /// Waits for the rows that another session held, settles the voucher batches of the jobs sent, then commits the
    /// run's row of the batch log.
    void log(int batchCount, int recordCount);
    void showErrors() const;

    /// After a server let its time-out go by, or a Cancel, nothing more is sent and the rest stays queued.
    enum class Stop { No, Unanswered, Cancelled };
    Stop stopped() const { return stopped_; }

    db::Transaction& transaction;

private:
    enum class Claim { Taken, Gone, Held };
    /// Gone: the other run has sent the document and taken its rows off the queue. Held: another session has them.
    Claim claim(const QList<qint64>& rows);
    void awaitHeldRows();
    Outcome attempt(const Item& item);
    void recordFailure(const Item& item, const QString& reason);
    void settleBatches();

    Kind kind_;
    AutoSaveSuspended suspended_;
    int voucherCount_ = 0;
    int total_ = 0;
    int done_ = 0;
    int sent_ = 0;
    int errors_ = 0;
    QString firstError_;
    Stop stopped_ = Stop::No;
    int left_ = 0;       ///< rows that were not attempted after the stop
    QList<qint64> held_; ///< rows that another session held when their turn came
    QSet<qint64> sentJobs_;
    std::unique_ptr<forms::Progress> progress_;
};
