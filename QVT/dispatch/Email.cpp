#include "QVT/dispatch/Email.h"

#include "QVT/core/Main.h"
#include "QVT/dispatch/EmailWorkerThread.h"
#include "lib/forms/Message.h"

#include <future>

struct MailTicket::State {
    std::promise<Outcome> promise;
    std::shared_future<Outcome> outcome = promise.get_future();
};

namespace {

/// Runs the mails a few at a time, counts them in the main window and shows their failures.
class MailRoom : public QObject {
public:
    /// Never destroyed: the program does not wait for its mails when it ends.
    static MailRoom& instance() {
        static auto* room = new MailRoom;
        return *room;
    }

    MailTicket post(TWorkerThread worker, bool showFailure, const QString& heading) {
        const auto state = std::make_shared<MailTicket::State>();
        const QPointer<TMain> window = Main;
        window->emailThreadStarted();
        pool_.start([=, this, worker = std::move(worker)] {
            const auto [sent, rowCleared] = worker.Execute();
            const QString error = !sent && showFailure ? heading + sent.error : rowCleared.error;
            const auto tell = [=, this] { forms::guarded([&] { ended(window, error); }); };
            QMetaObject::invokeMethod(this, tell, Qt::QueuedConnection);
            state->promise.set_value(sent);
        });
        return MailTicket(state);
    }

    void halt() { pool_.clear(); }

private:
    static constexpr int mostConnections = 4;

    MailRoom() { pool_.setMaxThreadCount(mostConnections); }

    void ended(const QPointer<TMain>& window, const QString& error) {
        if (window && !error.isEmpty())
            show(error);
        if (window)
            window->emailThreadEnded();
    }

    /// A server that is down fails every mail of a run: one box at a time, and none twice over.
    void show(const QString& error) {
        if (errors_.contains(error))
            return;
        errors_ << error;
        if (errors_.size() > 1)
            return;
        const auto forget = qScopeGuard([this] { errors_.clear(); });
        for (qsizetype next = 0; next < errors_.size(); ++next)
            forms::showError(QApplication::applicationDisplayName(), {errors_.at(next)});
    }

    QThreadPool pool_;
    QStringList errors_; ///< shown since the first box opened, or waiting for their turn
};

} // namespace

bool MailTicket::isDone() const {
    return state_->outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Outcome MailTicket::wait() const {
    if (!isDone())
        platform::whilePainting([outcome = state_->outcome] { outcome.wait(); });
    QCoreApplication::sendPostedEvents(&MailRoom::instance()); // so that the mail no longer counts
    return state_->outcome.get();
}

QString notEmailed(const QString& subject) {
    return subject + "\ncould not be e-mailed:\n";
}

MailTicket EmailDocument(const DocumentMail& mail) {
    // By the time an order fails, the operator is on another call and must be told which one it was.
    const QString heading = mail.kind == DocumentKind::PurchaseOrder ? notEmailed(mail.Subject) : QString();
    return MailRoom::instance().post(TWorkerThread(mail, dmLocalStore->IB_Connection1.login), mail.showFailure,
                                     heading);
}

MailTicket EmailPurchaseOrder(const QString& subject, const QString& address, const QString& recipientName,
                              const QString& attachment) {
    return EmailDocument({DocumentKind::PurchaseOrder, subject, address, recipientName, attachment});
}

MailTicket EmailJobComment(const QString& subject, const QString& address, const QString& recipientName,
                           const QString& attachment) {
    return EmailDocument({DocumentKind::JobComment, subject, address, recipientName, attachment});
}

MailTicket EmailFreeText(const QString& subject, const QString& address, const QString& recipientName,
                         const QString& freeText, const QString& attachment) {
    return EmailDocument({DocumentKind::FreeText, subject, address, recipientName, attachment, freeText});
}

void haltEmails() {
    MailRoom::instance().halt();
}

void CheckUnprocessedBatch(int batchType) {
    const db::Value left = dmLocalStore->IB_TransactionReport.value(
        "SELECT COUNT(*) RECCOUNT FROM QVTBATCHES WHERE BTYPE=:BTYPE AND USERCREATE=:USERCREATE",
        {{"BTYPE", batchType}, {"USERCREATE", dmLocalStore->operatorCode()}});
    if (left.integer() > 0)
        forms::show(
            {"Batch Processing",
             forms::Kind::Confirmation,
             {left.text() + " record(s) not processed.", "Reprocess the batch to attempt to clear these records.",
              "View unprocessed records in the batch browser."}});
}
