// How the accounts windows tell the Reports menu which job they stand on.
#pragma once

#include <QObject>
#include <functional>

enum class JobWindow { InvoiceChecking, JobInvoicing };

/// For as long as `window` lives and is not hidden. `jobId` gives 0 when no job is selected.
void offerSelectedJob(JobWindow kind, QWidget* window, std::function<qint64()> jobId);

/// 0 when that window is not open.
qint64 selectedJob(JobWindow kind);
