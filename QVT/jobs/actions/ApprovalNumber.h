// The numbers with which work, an estimate or a quote is approved in a fax or memo.
#pragma once

#include "lib/db/Transaction.h"
#include "lib/forms/Fields.h"

/// "EA0000020"
QString approvalNumber(const QString& code, qint64 id, int digits = 7);

/// Generate Approval No: asks, and replaces the memo's first kind of marker ("<WA#>", "<EA#>", "<QA#>") by a new
/// number. Its row is written in the comment's transaction, and so is saved or dropped with the comment.
void BitBtnGenApprovalClick(forms::Memo& memo, qint64 job, db::Transaction& transaction, int digits = 7);
