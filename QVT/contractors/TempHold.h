// "Contractor Temporary Hold": holds a contractor until a day, or lifts the hold that he has.
#pragma once

#include <QtGlobal>

/// With `holdExists` it offers to lift the hold. Returns whether it was saved.
bool ContractorTempHold(qint64 contractorId, bool holdExists);
