// What the figures share: a desk at one of the grown sandboxes, a stopwatch, and the way a figure is printed.
#pragma once

#include "tests/desk/Desk.h"

namespace bench {

/// At the running sandbox with that many jobs, below $QVT_BENCH_DATA.
struct Desk : test::Desk {
    explicit Desk(int jobs = 200'000);

    /// The milliseconds that `step` takes, up to the moment when the program has painted and waits for its user.
    double timed(const std::function<void()>& step);
};

/// The SELECT statements that `work` sends through the session's connection, in order, with their parameters' names
/// as they are written (":NAME").
QStringList statementsOf(const std::function<void()>& work);
/// Fetches the rows of a statement on a bare connection and drops them; at most `limit` when it is above 0.
void fetchBare(db::Transaction& bare, const QString& sql, const db::Params& params, int limit = 0);
/// Resident memory of this process.
double residentMegabytes();

double milliseconds(const std::function<void()>& work);
double median(std::vector<double> samples);
/// The median of what `sample` gives; it is told the round, from 0.
double median(int rounds, const std::function<double(int)>& sample);

/// "name value", on standard output.
void figure(const char* name, double value);
/// A time that a figure is made of, on standard error.
void detail(const QString& what, double milliseconds);

} // namespace bench
