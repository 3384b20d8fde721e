#include "QVT/dispatch/EmailWorkerThread.h"

#include "QVT/dispatch/MailBody.h"
#include "lib/db/Transaction.h"

namespace {

SenderKind senderOf(const db::Login& session) {
    return session.role == "ACCOUNTS" ? SenderKind::Accounts : SenderKind::CallCentre;
}

} // namespace

TWorkerThread::TWorkerThread(const DocumentMail& document, db::Login session)
    : session_(std::move(session)),
      server_(smtpAccount()),
      mail_(documentMail(document, document.sender.value_or(senderOf(session_)))),
      BatchRowId(document.BatchRowId) {}

TWorkerThread::Result TWorkerThread::Execute() const {
    Result result{.sent = outcomeOf([this] { platform::sendMail(server_, mail_); })};
    if (result.sent && BatchRowId > 0)
        result.rowCleared = outcomeOf([this] { deleteBatchRow(); });
    return result;
}

void TWorkerThread::deleteBatchRow() const {
    db::Connection connection(session_);
    connection.connect();
    db::Transaction transaction(connection, "EmailWorkerThread");
    transaction.execute("DELETE FROM QVTBATCHES WHERE ID=:ID", {{"ID", BatchRowId}});
    transaction.commitAndClose();
}
