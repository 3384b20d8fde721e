#include "QVT/accounts/runs/QueueRun.h"

#include "QVT/core/Main.h"
#include "QVT/dispatch/Email.h"
#include "lib/forms/Message.h"
#include "lib/forms/Progress.h"
#include "lib/platform/net/Network.h"

using namespace forms;

TQueueRun::TQueueRun(Kind kind) : transaction(dmLocalStore->IB_TransactionBatches), kind_(std::move(kind)) {}

TQueueRun::~TQueueRun() {
    Main->MainProgBar->hide();
    progress_.reset();
    transaction.rollbackAndClose();
}

bool TQueueRun::fill() {
    const db::Params type{{"BTYPE", kind_.BTYPE}};
    try {
        transaction.atomically(
            [this] { voucherCount_ = transaction.value("SELECT VOUCHERCOUNT FROM " + kind_.filler).integer(); });
    } catch (const db::Error& error) {
        if (!transaction.connection().raised(error, "BATCH_RECORDS_EXIST"))
            throw;
        const ModalResult answer =
            show({kind_.initials + " Batch records exist",
                  forms::Kind::Warning,
                  {"There are existing unprocessed records for " + kind_.ledger + " processing.",
                   R"(Press "Reset and Continue" to delete old records and start again.)",
                   R"(Press "Process Existing" to attempt to process existing records again.)",
                   "or Cancel to abort this procedure"},
                  {{mrYes, "Reset and Continue"}, {mrNo, "Process Existing"}, {mrCancel, "Cancel"}}});
        if (answer == mrCancel)
            return false;
        if (answer == mrYes) {
            transaction.atomically([&] { transaction.execute("DELETE FROM QVTBATCHES WHERE BTYPE=:BTYPE", type); });
            return fill();
        }
    }
    Main->part<TBatchProcessing>().LastBatchType = kind_.BTYPE;
    total_ = transaction.value("SELECT COUNT(*) FROM QVTBATCHES WHERE BTYPE=:BTYPE", type).integer();
    return true;
}

bool TQueueRun::confirm(const QString& caption, const QString& existing, const QString& contents,
                        const QStringList& remarks) const {
    const auto indented = [](int count, const QString& what) {
        return QString(8, ' ') + QString::number(count) + what;
    };
    QStringList lines{existing};
    if (voucherCount_ != 0)
        lines = {"You are about to process:", indented(voucherCount_, " voucher batches")};
    return forms::confirm(caption, lines << "which contain(s):" << indented(total_, contents) << remarks
                                         << "Do you wish to continue?");
}

void TQueueRun::settle(const Item& item) {
    if (!progress_) {
        progress_ = std::make_unique<forms::Progress>(kind_.initials + " Processing", "Sending documents", total_);
        progress_->offerCancel();
    }
    if (stopped_ == Stop::No && progress_->cancelled())
        stopped_ = Stop::Cancelled;
    if (stopped_ != Stop::No) {
        left_ += item.rows.size();
        return;
    }
    Main->MainProgBar->setValue(std::min(100, done_ * 100 / total_));
    Main->MainProgBar->show();
    progress_->setDone(done_);
    done_ += item.rows.size();
    // No rows left to claim means that another run sent the document and took them off the queue meanwhile.
    if (const Claim claimed = item.rows.isEmpty() ? Claim::Gone : claim(item.rows); claimed != Claim::Taken) {
        if (claimed == Claim::Held)
            held_ << item.rows;
        return transaction.rollback();
    }
    item.setAside();
    if (const Outcome outcome = attempt(item); !outcome) {
        // Each further document would wait as long: a thousand of them would take hours.
        if (outcome.unanswered)
            stopped_ = Stop::Unanswered;
        return recordFailure(item, outcome.error);
    }
    transaction.commit();
    ++sent_;
    for (const qint64 job : item.jobs())
        sentJobs_.insert(job);
}

void TQueueRun::settleBatches() {
    // Each booking settles its batch within its own transaction, which cannot see what another run has booked and not
    // yet committed. Whichever run ends last sees every booking of both, as each looks only after its last commit.
    QSet<qint64> batches;
    for (const qint64 job : std::as_const(sentJobs_))
        if (const db::Value batch =
                transaction.value("SELECT FKBATCH FROM QVTINVOICE WHERE FKJOB = :FKJOB", {{"FKJOB", job}});
            !batch.isNull())
            batches.insert(batch.integer());
    // One at a time, so that a batch that somebody holds keeps none of the others from being settled.
    for (const qint64 batch : std::as_const(batches))
        try {
            transaction.atomically([&] {
                transaction.execute("EXECUTE PROCEDURE " + kind_.settler + "(:FKBATCH)", {{"FKBATCH", batch}});
            });
        } catch (const db::Error& error) {
            // The batch row is being changed by the other run settling it, or by a clerk; the next run settles it.
            if (!error.isConflict())
                throw;
        }
}

TQueueRun::Claim TQueueRun::claim(const QList<qint64>& rows) {
    try {
        return std::ranges::all_of(
                   rows,
                   [this](qint64 row) {
                       return transaction.execute("UPDATE QVTBATCHES SET ID=ID WHERE ID=:ID", {{"ID", row}}) == 1;
                   })
                   ? Claim::Taken
                   : Claim::Gone;
    } catch (const db::Error& error) {
        if (error.isRowGone())
            return Claim::Gone;
        if (!error.isConflict())
            throw;
        return Claim::Held;
    }
}

void TQueueRun::awaitHeldRows() {
    // A colleague's run holds a row while it sends the document, which lasts no longer than a server may stay silent,
    // and then takes it off the queue. A desk that has fallen silent in the middle holds it until the server notices,
    // which may be hours: those rows stay queued for a later run, and the user is told.
    using namespace std::chrono;
    // A run that was stopped or cancelled waits no longer, and Cancel ends the wait too.
    const auto deadline = steady_clock::now() + (stopped_ == Stop::No ? platform::networkTimeout() + 2s : 0s);
    QList<qint64> waiting = std::exchange(held_, {});
    while (!waiting.isEmpty()) {
        QList<qint64> still;
        for (const qint64 row : std::as_const(waiting))
            if (const Claim claimed = claim({row}); claimed != Claim::Gone)
                (claimed == Claim::Held ? still : held_) << row; // a row let go unsent is as unsent
        transaction.rollback();
        if (still.isEmpty() || steady_clock::now() >= deadline || (progress_ && progress_->cancelled())) {
            held_ << still;
            break;
        }
        platform::pauseWhilePainting(200ms);
        waiting = still;
    }
}

Outcome TQueueRun::attempt(const Item& item) {
    Outcome left;
    const Outcome worked = outcomeOf([&] {
        item.book();
        for (const qint64 row : item.rows)
            transaction.execute("DELETE FROM QVTBATCHES WHERE ID=:ID", {{"ID", row}});
        left = item.send();
    });
    return worked ? left : worked;
}

void TQueueRun::recordFailure(const Item& item, const QString& reason) {
    if (errors_++ == 0)
        firstError_ = reason;
    transaction.rollback();
    try {
        transaction.atomically(item.bookFailure);
    } catch (const db::Error& error) {
        // Somebody is holding the voucher batch. Its rows stay queued, which is what brings them back.
        if (!error.isConflict())
            throw;
    }
}

void TQueueRun::log(int batchCount, int recordCount) {
    awaitHeldRows();
    Main->MainProgBar->hide();
    progress_.reset();
    settleBatches();
    transaction.insert("QVTBATCHESLOG",
                       {{"BTYPE", kind_.BTYPE}, {"BATCHCOUNT", batchCount}, {"RECCOUNT", recordCount}});
    transaction.commitAndClose();
}

void TQueueRun::showErrors() const {
    QStringList stop = stopped_ == Stop::No
                           ? QStringList()
                           : QStringList{"", (stopped_ == Stop::Cancelled ? "Cancelled: "
                                                                          : "Sending stopped, as the server does not "
                                                                            "answer: ") +
                                                 QString::number(left_) + " records are left queued, unsent."};
    if (!held_.isEmpty())
        stop << ""
             << (held_.size() == 1
                     ? QString("1 record is held by another session and was not sent.")
                     : QString::number(held_.size()) + " records are held by another session and were not sent.");
    if (errors_ == 0) {
        if (!stop.isEmpty())
            inform(kind_.initials + (stopped_ == Stop::Cancelled ? " Broadcast Cancelled" : " Broadcast Incomplete"),
                   stop.mid(1) << "Process this batch again to send them.");
        return;
    }
    const QString count = QString::number(errors_);
    showError(
        kind_.initials + " Broadcast Error",
        QStringList{count + " errors were encountered during broadcast.",
                    count + " faxes from this batch of " + QString::number(total_) + ", have NOT been transmitted.",
                    "Process this batch again to attempt to clear it.", "", "First error: " + firstError_}
            << stop);
}
