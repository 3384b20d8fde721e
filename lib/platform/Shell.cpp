#include "lib/platform/Shell.h"

#include <QtCore>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace platform {
namespace {

constexpr auto briefWait = 3000ms;
constexpr auto handOverTimeout = 5000ms;

std::function<Launched(const Launch&)> replacement;

Launched start(const Launch& launch) {
    return replacement ? replacement(launch) : spawn(launch);
}

/// Starts the child with its input waiting in a pipe; gives 0 or the system's error number.
int createChild(const Launch& launch, pid_t& child) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return errno;
    const auto closeReadEnd = qScopeGuard([&] { close(ends[0]); });
    const bool written = launch.input.size() <= PIPE_BUF &&
                         write(ends[1], launch.input.constData(), launch.input.size()) == launch.input.size();
    close(ends[1]);
    if (!written)
        return E2BIG;

    QByteArrayList words{QFile::encodeName(launch.program)};
    for (const QString& argument : launch.arguments)
        words << argument.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const auto destroyActions = qScopeGuard([&] { posix_spawn_file_actions_destroy(&actions); });
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    return posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
}

/// The child's exit code, once it has one. Waiting for it also keeps it from lingering as a zombie.
std::future<int> exitCodeOf(pid_t child) {
    std::packaged_task task([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    });
    auto code = task.get_future();
    std::thread(std::move(task)).detach();
    return code;
}

Launched openPath(const QString& path, bool exists) {
    if (!exists)
        return {"Cannot find " + path};
    return start({"xdg-open", {QFileInfo(path).absoluteFilePath()}});
}

} // namespace

Launched spawn(const Launch& launch) {
    pid_t child = 0;
    if (const int error = createChild(launch, child))
        return {"Cannot start " + launch.program + ": " + qt_error_string(error)};
    auto code = exitCodeOf(child);
    if (launch.wait == Launch::Wait::No)
        return {};

    const auto deadline =
        launch.wait == Launch::Wait::Briefly ? QDeadlineTimer(briefWait) : QDeadlineTimer(QDeadlineTimer::Forever);
    while (code.wait_for(20ms) != std::future_status::ready) {
        if (deadline.hasExpired())
            return {};
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (const int failure = code.get())
        return {launch.program + " failed with code " + QString::number(failure), failure};
    return {};
}

void setLauncher(std::function<Launched(const Launch&)> launcher) {
    replacement = std::move(launcher);
}

Launched openUrl(const QUrl& url, Launch::Wait wait) {
    if (!url.isValid() || url.isRelative())
        return {"Not a valid address: " + url.toDisplayString()};
    return start({"xdg-open", {url.toString(QUrl::FullyEncoded)}, wait});
}

Launched openFile(const QString& path) {
    return openPath(path, QFileInfo(path).isFile());
}

Launched exploreFolder(const QString& path) {
    return openPath(path, QFileInfo(path).isDir());
}

Launched startProgram(const QString& program, const QStringList& arguments) {
    return start({program, arguments});
}

Launched runToTheEnd(const QString& program, const QStringList& arguments) {
    return start({program, arguments, Launch::Wait::ToTheEnd});
}

Launched runElevated(const QString& program, const QStringList& arguments) {
    return start({"pkexec", QStringList{program} + arguments, Launch::Wait::ToTheEnd});
}

Launched composeMail(const MailDraft& draft) {
    QStringList arguments{"--utf8"};
    if (!draft.subject.isEmpty())
        arguments << "--subject" << draft.subject.simplified();
    if (!draft.body.isEmpty())
        arguments << "--body" << draft.body;
    for (const QString& path : draft.attachments) {
        if (!QFileInfo(path).isFile())
            return {"Cannot find " + path};
        arguments << "--attach" << QFileInfo(path).absoluteFilePath();
    }
    for (const QString& address : draft.to) {
        if (address.startsWith('-')) // it would be taken for an option
            return {"Not a valid address: " + address};
        arguments << address;
    }
    return start({"xdg-email", arguments, Launch::Wait::Briefly});
}

Launched startSecondCopy(const QString& password, const QStringList& arguments) {
    return start({QCoreApplication::applicationFilePath(), QStringList{passwordPipeSwitch} + arguments,
                  Launch::Wait::No, password.toUtf8()});
}

std::optional<QString> handedOverPassword(const QStringList& arguments) {
    if (!arguments.contains(passwordPipeSwitch, Qt::CaseInsensitive))
        return std::nullopt;
    pollfd input{STDIN_FILENO, POLLIN};
    char password[PIPE_BUF];
    const auto size = poll(&input, 1, handOverTimeout.count()) > 0 ? read(STDIN_FILENO, password, sizeof password) : 0;
    return size > 0 ? std::optional(QString::fromUtf8(password, size)) : std::nullopt;
}

} // namespace platform
