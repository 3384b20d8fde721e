// What stands in the way of the checking window's commands. Rows are those of its batch list and its invoice list.
#pragma once

#include "QVT/accounts/PaymentRules.h"

/// The first of the account code, the work order and the completion date that is missing.
Refusal whyNotReadyToCheck(const db::Row& invoice);
Refusal whyNotToggleChecked(const db::Row& invoice, const QString& operatorCode);
Refusal whyNotDuplicate(const db::Row& batch, bool isAdmin);
