#include "bench/desk/Measure.h"

namespace bench {
namespace {

test::Site siteOf(int jobs) {
    const QDir sandbox(qEnvironmentVariable("QVT_BENCH_DATA") + '/' + QString::number(jobs));
    QFile logins(sandbox.filePath("logins"));
    if (!logins.open(QIODevice::ReadOnly))
        throw std::runtime_error("There is no grown sandbox; run scripts/bench.");
    const QSettings deployment(sandbox.filePath("deployment.ini"), QSettings::IniFormat);
    test::Site site{deployment.value("Database/Server").toString(), "vqx"};
    for (const QString& line : QString(logins.readAll()).split('\n', Qt::SkipEmptyParts))
        site.passwords[line.section(' ', 0, 0)] = line.section(' ', 1);
    return site;
}

} // namespace

Desk::Desk(int jobs) : test::Desk(siteOf(jobs)) {}

double Desk::timed(const std::function<void()>& step) {
    settle();
    return milliseconds(step);
}

QStringList statementsOf(const std::function<void()>& work) {
    QStringList statements;
    QObject listener;
    dmLocalStore->IB_Connection1.onStatement.connect(&listener, [&](const QString& sql) {
        if (sql.trimmed().startsWith("SELECT"))
            statements << QString(sql).replace(QRegularExpression(R"(:C\d+\$)"), ":");
    });
    work();
    return statements;
}

void fetchBare(db::Transaction& bare, const QString& sql, const db::Params& params, int limit) {
    struct Enough {};
    int rows = 0;
    try {
        bare.forEach(sql, params, [&](const db::Row&) {
            if (++rows == limit)
                throw Enough{};
        });
    } catch (const Enough&) {
    }
}

double residentMegabytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        throw std::runtime_error("No /proc/self/status");
    return QRegularExpression(R"(VmRSS:\s*(\d+))").match(status.readAll()).captured(1).toDouble() / 1024;
}

double milliseconds(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> samples) {
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

double median(int rounds, const std::function<double(int)>& sample) {
    std::vector<double> samples;
    for (int round = 0; round < rounds; ++round)
        samples.push_back(sample(round));
    return median(samples);
}

void figure(const char* name, double value) {
    std::printf("%s %.*f\n", name, value < 10 ? 2 : 0, value);
    std::fflush(stdout);
}

void detail(const QString& what, double milliseconds) {
    std::fprintf(stderr, "  %s: %.1f ms\n", qPrintable(what), milliseconds);
}

} // namespace bench
