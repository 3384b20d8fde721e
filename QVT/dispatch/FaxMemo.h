// A saved job comment as a "Facsimile Transmission", and the ways it leaves.
#pragma once

#include "QVT/dispatch/Outcome.h"

/// Keeps the comment's cover sheet as a PDF. With faxing on it is faxed, and also e-mailed to a contractor who takes
/// e-mail; with faxing off it is previewed, which does not count as sent. The comment must have been committed.
Delivery PrintandFaxMemo(qint64 commentId);

/// What PrintandFaxMemo() does with faxing off, whether it is on or not.
void PrintMemo(qint64 commentId);
