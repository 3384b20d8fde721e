// The small modal lists of related jobs, opened by id.
#pragma once

#include <QtGlobal>

/// "Previous Jobs": those called at the site within the last PreviousJobDays.
void ViewPreviousJobs(qint64 siteId);
/// "A Dockets": the project that the job heads or belongs to. Says "No Dockets" for a job that stands alone.
void ViewADockets(qint64 jobId);
/// The compact list of the accounts and audit windows; `parentId` is the job's FKJOB. It makes no such test.
void ViewADocketsSml(qint64 jobId, qint64 parentId);

/// Serves Search and View A Dockets.
void installJobLists();
