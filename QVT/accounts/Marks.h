// The colours and bars by which the accounts grids show how far a job or an invoice has come.
#pragma once

#include "QVT/core/board/JobMarks.h"

namespace marks {

inline const QColor BarOrange{255, 128, 64}, Olive{128, 128, 0};

/// Blue for an A docket, whose project job is in `projectColumn`; red for a project job (DOCKETCOUNT).
forms::GridColumn& jobNumber(forms::GridColumn& column, const QString& projectColumn);
/// The first two columns of a list of jobs in accounts and audits: the number, and the day of the call in orange once
/// the job is complete.
void jobAndCallDate(forms::TzorvGrid& grid);
/// The bars 1 to 3 at the right: batched, paid and finalised.
forms::GridColumn& paymentBars(forms::GridColumn& column);
/// The job's site, in bold navy for an external client.
forms::GridColumn& siteColumn(forms::TzorvGrid& grid);
/// An invoice's type as the text's colour, and its stages as the bars 0 to 5 at the right.
forms::GridColumn& invoiceNumber(forms::GridColumn& column);
/// Green when INVAMOUNT equals INVTOTAL, navy when it is more, red when it is less.
QColor amountColour(const db::Row& invoice);
/// Money, bold, in that colour.
forms::GridColumn& invoiceAmount(forms::GridColumn& column);

} // namespace marks
