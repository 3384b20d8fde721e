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
