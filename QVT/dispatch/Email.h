// Documents by e-mail. Each goes in the background, a few at a time, and counts in the status bar until it has ended.
// All of this is for the main thread.
#pragma once

#include "QVT/dispatch/Outcome.h"

#include <memory>

/// Decides the wording of the mail.
enum class DocumentKind { PurchaseOrder, JobComment, CurrentWork, Rcti, InvoiceReceived, FreeText, TaxInvoice };
enum class SenderKind { CallCentre, Accounts };

struct DocumentMail {
    DocumentKind kind = DocumentKind::JobComment;
    QString Subject; ///< also the document's name in the body
    QString Address; ///< test mode replaces it
    QString RecipientName;
    QString Attachment;               ///< a full path, or empty
    QString FreeText;                 ///< HTML; the body of DocumentKind::FreeText
    qint64 BatchRowId = 0;            ///< the row of QVTBATCHES to delete once the mail has gone
    std::optional<SenderKind> sender; ///< unless said, Accounts in an ACCOUNTS session
    bool showFailure = true;          ///< off for a caller that awaits the outcome and reports it itself
};

/// A mail on its way. It may be dropped; the mail goes all the same.
class MailTicket {
public:
    struct State;
    explicit MailTicket(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool isDone() const;
    /// Until the server has taken the mail or it has failed. The windows keep painting; keys, clicks and timers wait.
    Outcome wait() const;

private:
    std::shared_ptr<State> state_;
};

/// The lines that go before the reason for a failure.
QString notEmailed(const QString& subject);

/// Queues the mail and returns at once. A run queues many and then awaits each.
MailTicket EmailDocument(const DocumentMail& mail);
MailTicket EmailPurchaseOrder(const QString& subject, const QString& address, const QString& recipientName,
                              const QString& attachment);
MailTicket EmailJobComment(const QString& subject, const QString& address, const QString& recipientName,
                           const QString& attachment);
MailTicket EmailFreeText(const QString& subject, const QString& address, const QString& recipientName,
                         const QString& freeText, const QString& attachment = {});

/// As the program ends: drops the mails that have not been started.
void haltEmails();

/// In Main->part<TBatchProcessing>().
struct TBatchProcessing {
    /// A run sets this to its BTYPE; when the last mail has ended, CheckUnprocessedBatch() is run for it.
    int LastBatchType = 0;
};
/// Tells the operator when rows of theirs are left in the work queue.
void CheckUnprocessedBatch(int batchType);
