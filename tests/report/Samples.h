// Two forms for the engine's tests: a grouped listing and a letter-like order.
#pragma once

#include "lib/report/Report.h"

namespace test {

/// Jobs 1 to `jobs`, `perContractor` to a contractor. Job n costs n + 0.10, and every third is not checked.
report::Report listing(int jobs, int perContractor);

report::Report order(const QString& problem);

/// "word1 word2 …"
QString numberedWords(int count);

} // namespace test
