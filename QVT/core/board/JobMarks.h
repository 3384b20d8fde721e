// The colours and bars by which lists of jobs tell a job's state at a glance.
#pragma once

#include "lib/forms/Grid.h"

namespace marks {

inline const QColor Green{0, 128, 0}, Maroon{128, 0, 0}, Fuchsia{255, 0, 255}, Navy{0, 0, 128}, Purple{128, 0, 128},
    Aqua{0, 255, 255}, LateOrange{255, 128, 0}, DocketBlue{193, 193, 253}, ProjectPink{240, 208, 210},
    InvoicePurple{128, 128, 192}, HoldAmber{254, 210, 80}, PhotoBrown{128, 64, 64}, CertificatePink{255, 0, 128};

/// The response (URGENT) is one of those of a few hours.
forms::RowTest isUrgent();

/// Blue for an A docket, whose project job is in `projectColumn`; red for a project job (DOCKETCOUNT).
forms::GridColumn& docketColours(forms::GridColumn& column, const QString& projectColumn = "FKJOB");
/// The same, and as a bar at the left.
forms::GridColumn& docketMarks(forms::GridColumn& column, const QString& projectColumn = "FKJOB");
/// The bars 0 to 3 at the right: alerts; awaiting approval or an estimate; awaiting a quote; cancelled, also in red.
forms::GridColumn& stateBars(forms::GridColumn& column);

} // namespace marks
