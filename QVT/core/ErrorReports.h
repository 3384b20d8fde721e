// What the support mailbox is told: crash reports, and the errors of the fax and memo transaction.
#pragma once

#include "lib/db/Transaction.h"

/// What must appear in no report and no dialog.
QStringList passwordsInUse();

/// Hands an exception to the crash reporter, which follows the settings, unless its filter declines it.
void reportException(const std::exception& exception, bool withDialog = true);

/// E-mails the transaction's statements and the error.
void IB_TransactionFaxMemoError(const db::Transaction& transaction, const db::Error& error);

/// `body` is HTML. A failure to send is passed over in silence.
bool EmailTransactionError(const QString& body, const QString& subject, const QString& recipientName,
                           const QString& recipientAddress);
