// The marks that the lists of the detail and search windows have beside the board's.
#pragma once

#include "QVT/core/board/JobMarks.h"

namespace marks {

/// A date, orange once the job is complete.
inline forms::GridColumn& completion(forms::GridColumn& column) {
    return column.colour(LateOrange, forms::isSet("COMDATE"));
}

inline forms::GridColumn& invoiced(forms::GridColumn& column) {
    return column.background(InvoicePurple, forms::nonZero("INVOICES"));
}

inline bool isProjectOrDocket(const db::Row& job) {
    return job["FKJOB"].integer() != 0 || job["DOCKETCOUNT"].integer() != 0;
}

} // namespace marks
