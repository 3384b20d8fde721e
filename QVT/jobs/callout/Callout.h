// The commands that start a call-out: blank, in a second copy of the program, or from an existing job.
#pragma once

#include <QtGlobal>

void installCallout();

/// New Callout. False when it has started none, as one is pending.
bool acnNewCalloutExecute();

enum class CopyAs { Parent, Docket };
/// A new call-out filled from that job.
void copyJob(qint64 source, CopyAs kind);
/// The same for a further docket of a parent job, with its own call time and all approvals given.
void newDocket(qint64 parent);
