// Saving and sending a comment, and what its template's code does to the job: the rules of both comment windows.
#pragma once

#include "lib/db/Transaction.h"

/// Whose window it is. They word the send question, and treat "Discard" and "Send & Print", differently.
enum class Department { CallCentre, Accounts };

enum class DirectTo { Nobody, Contractor, Client, Site };

struct CommentDraft {
    qint64 job = 0;
    qint64 contractor = 0;
    db::Row commentType;
    DirectTo directTo = DirectTo::Nobody;
    QString contact;
    std::optional<QString> fax; ///< none for a memo
    QString text;
};

/// Invoiced, batched, paid or finalised: too late to recall.
bool isWithAccounts(const db::Row& job);
/// The text of the "COMDEL" row that an "RC" comment adds.
QString completionRemovedText(const db::Row& job);

/// Asks, writes, commits and sends. When it returns the draft is done with, even if the sending failed. When it throws
/// nothing has been written, and what the transaction held before (approval numbers) is still pending.
void saveComment(db::Transaction& transaction, const CommentDraft& draft, Department department);
