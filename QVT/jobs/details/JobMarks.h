// The colours and bars that the lists of the detail and search windows share.
#pragma once

#include "lib/forms/Grid.h"

namespace marks {

inline const QColor Navy(0, 0, 128), Green(0, 128, 0), Maroon(128, 0, 0), Purple(128, 0, 128), Orange(255, 128, 0);

/// Blue for a docket, red for a project job, which wins. `parent` is the column with the job's parent.
forms::GridColumn& project(forms::GridColumn& column, const QString& parent = "FKJOB");
/// A date, orange once the job is complete.
forms::GridColumn& completion(forms::GridColumn& column);
forms::GridColumn& invoiced(forms::GridColumn& column);
/// From the right edge: alerts, approval or estimate awaited, quote requested, cancelled.
forms::GridColumn& jobState(forms::GridColumn& column);

forms::RowTest isProjectOrDocket();
forms::RowTest isUrgent();

} // namespace marks
