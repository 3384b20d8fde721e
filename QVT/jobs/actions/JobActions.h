// The board's commands that move a job through its states: complete, attended, flags, cancel and temporary hold.
#pragma once

#include <QString>

void installJobActions();

/// The status after Estimate (`wanted` "E") or Approval ("A"). An invoiced job keeps the one it has.
QString toggledStatus(const QString& current, const QString& wanted);
