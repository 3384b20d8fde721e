// The colleague is this same test program, started again to run the one case that is registered below. Each command
// and each answer is a line of JSON.
#include "tests/desk/Colleague.h"

#include "QVT/jobs/frames/JobDetails.h"

#include "tests/support/Screen.h"

#include <csignal>
#include <iostream>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace test {
namespace {

constexpr char ColleagueVariable[] = "QVT_COLLEAGUE";
/// Tells an answer from what else the program prints.
const QByteArray AnswerMark = "@answer ";

QByteArray encode(const QStringList& words) {
    return QJsonDocument(QJsonArray::fromStringList(words)).toJson(QJsonDocument::Compact) + '\n';
}

QStringList decode(const QByteArray& line) {
    return QJsonDocument::fromJson(line).toVariant().toStringList();
}

QHash<QString, Colleague::Routine>& routines() {
    static QHash<QString, Colleague::Routine> taught;
    return taught;
}

void useOutput(Desk& desk, const QString& mailHost, const QString& documents, const QString& printer, bool testMode) {
    platform::overrideDeployment("Folders/Printer", printer);
    desk.configure([&](Settings& s) { s.SMTPHost = mailHost, s.DataDir = documents, s.UseTestFax = testMode; });
}

QStringList perform(Desk& desk, const QStringList& command) {
    const QString &verb = command[0], a = command.value(1), b = command.value(2), c = command.value(3);
    static const QHash<QString, Driver& (Driver::*)(const QString&)> plainSteps{
        {"type", &Driver::type},   {"menu", &Driver::menu}, {"popup", &Driver::popup},
        {"click", &Driver::click}, {"tab", &Driver::tab},   {"expectException", &Driver::expectException},
    };
    if (verb == "work")
        return routines().value(a)(desk, b);
    if (verb == "texts")
        return desk.grid(a).texts(b);
    if (verb == "valueOf")
        return {desk.valueOf(a)};
    if (verb == "frontCaption")
        return {desk.frontCaption()};
    if (verb == "frontText")
        return desk.settle().frontWindow() ? linesOf(*desk.frontWindow()) : QStringList();

    if (verb == "login")
        desk.login(a, b);
    else if (verb == "press")
        desk.press(a);
    else if (verb == "fill")
        desk.fill(a, b);
    else if (verb == "answer")
        desk.expectDialog(a).answer(b);
    else if (verb == "select")
        desk.grid(a).select(b, c);
    else if (verb == "shareOutput")
        useOutput(desk, a, b, c, command[4] == "Y");
    else if (verb == "viewJob")
        desk.run([id = a.toLongLong()] { ViewJobDetails(id); });
    else if (verb == "waitForRow")
        desk.waitUntil([&] { return desk.grid(a).texts(b).contains(c) == (command[4] == "Y"); });
    else
        (desk.*plainSteps[verb])(a);
    return {};
}

/// The next line of standard input, with `meanwhile` run as it waits; empty at the end.
QStringList readCommand(const std::function<void()>& meanwhile) {
    for (pollfd input{STDIN_FILENO, POLLIN}; poll(&input, 1, 5) <= 0;)
        meanwhile();
    QByteArray line;
    for (char each; read(STDIN_FILENO, &each, 1) == 1 && each != '\n';)
        line += each;
    return decode(line);
}

class ColleagueAtWork : public testing::Test {
    void TestBody() override {
        const QStringList where = readCommand([] {});
        Site site{where.value(0), where.value(1)};
        for (int index = 2; index + 1 < where.size(); index += 2)
            site.passwords[where[index]] = where[index + 1];
        Desk desk(site);

        QString problem;
        const auto attempt = [&](const std::function<void()>& work) {
            try {
                if (problem.isEmpty())
                    work();
            } catch (const std::exception& failure) {
                problem = failure.what();
            }
        };
        const auto keepRunning = [&] { attempt([&] { desk.settle(); }); };
        for (QStringList command; !(command = readCommand(keepRunning)).isEmpty();) {
            QStringList answer;
            attempt([&] { answer = perform(desk, command); });
            answer.prepend(problem);
            std::cout << '\n' << (AnswerMark + encode(answer)).toStdString() << std::flush;
        }
    }
};

[[maybe_unused]] const bool registered =
    qEnvironmentVariableIsSet(ColleagueVariable) &&
    testing::RegisterTest("Colleague", "AtWork", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> testing::Test* { return new ColleagueAtWork; });

} // namespace

Colleague::Colleague(const Desk& desk, const QString& code, const QString& role) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ColleagueVariable, "1");
    // Whatever he leaves behind when he is killed goes with the desk.
    environment.insert("TMPDIR", desk.profile.path({}));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setChildProcessModifier([] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Our database sockets would keep our locks alive in him.
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    });
    process_.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Colleague.AtWork"});

    QStringList where{desk.site.server, desk.site.database};
    for (const auto& [login, password] : desk.site.passwords.asKeyValueRange())
        where << login << password;
    process_.write(encode(where));
    step({"login", code, role});
}

QString Colleague::teach(const QString& name, Routine routine) {
    routines().insert(name, routine);
    return name;
}

Colleague::~Colleague() {
    kill();
}

void Colleague::kill() {
    process_.kill();
    process_.waitForFinished();
    unanswered_ = 0;
}

Colleague& Colleague::shareOutput(Desk& desk) {
    return step({"shareOutput", desk.mail().host(), settings.DataDir, desk.profile.path("printer"),
                 settings.UseTestFax ? "Y" : "N"});
}

Colleague& Colleague::async() {
    async_ = true;
    return *this;
}

Colleague& Colleague::wait() {
    async_ = false;
    while (unanswered_ > 0)
        notes_ << receive();
    return *this;
}

Colleague& Colleague::step(const QStringList& command) {
    send(command);
    return async_ ? *this : wait();
}

QStringList Colleague::ask(const QStringList& command) {
    wait().send(command);
    return receive();
}

void Colleague::send(const QStringList& command) {
    process_.write(encode(command));
    process_.waitForBytesWritten();
    ++unanswered_;
}

QStringList Colleague::receive() {
    QByteArray line;
    while (!line.startsWith(AnswerMark)) {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(120'000))
                throw StepFailed("The colleague has ended, or does not answer.");
        line = process_.readLine();
    }
    --unanswered_;
    QStringList answer = decode(line.mid(AnswerMark.size()));
    if (const QString problem = answer.takeFirst(); !problem.isEmpty())
        throw StepFailed("The colleague: " + problem.toStdString());
    return answer;
}

} // namespace test
