#include "tests/support/Process.h"

#include <arpa/inet.h>
#include <csignal>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {
namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

void start(QProcess& process, const QString& program, const QStringList& arguments) {
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        fail(program + ": " + process.errorString());
}

sockaddr_in loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

} // namespace

Ended runToEnd(const QString& program, const QStringList& arguments, const QByteArray& input,
               const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    start(process, program, arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    return {process.exitStatus() != QProcess::NormalExit, process.exitCode(), process.readAllStandardOutput(),
            process.readAllStandardError()};
}

QByteArray run(const QString& program, const QStringList& arguments, const QByteArray& input,
               const QProcessEnvironment& environment) {
    const Ended ended = runToEnd(program, arguments, input, environment);
    if (ended.killed || ended.code != 0)
        fail(program + " failed:\n" + QString::fromUtf8(ended.errors));
    return ended.output;
}

void startServer(QProcess& server, const QString& program, const QStringList& arguments, int endSignal) {
    server.setChildProcessModifier([endSignal, parent = getpid()] {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, endSignal);
        if (getppid() != parent)
            _exit(1);
    });
    start(server, program, arguments);
}

void pollUntil(const std::function<bool()>& done, const QString& failure) {
    const QDeadlineTimer deadline(std::chrono::minutes(2));
    while (!done()) {
        if (deadline.hasExpired())
            fail(failure);
        QThread::msleep(3);
    }
}

ReservedPort::ReservedPort() : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const int on = 1;
    setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        fail("No loopback port is free");
    m_number = ntohs(address.sin_port);
}

ReservedPort::~ReservedPort() {
    close(m_socket);
}

bool ReservedPort::listening() const {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto closeProbe = qScopeGuard([probe] { close(probe); });
    const sockaddr_in address = loopback(m_number);
    return connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

ScratchFolder::ScratchFolder() {
    QTemporaryDir folder(QDir::temp().filePath("qvt-test-XXXXXX"));
    if (!folder.isValid())
        fail(folder.errorString());
    folder.setAutoRemove(false);
    m_path = folder.path();
    // The janitor's input closes however this process ends. It tries twice, since a dying server may still write.
    m_janitor.setChildProcessModifier([] { setsid(); });
    m_janitor.setStandardErrorFile(QProcess::nullDevice());
    start(m_janitor, "sh", {"-c", R"(read -r _; rm -rf "$0" || { sleep 1; rm -rf "$0"; })", m_path});
}

ScratchFolder::~ScratchFolder() {
    m_janitor.closeWriteChannel();
    m_janitor.waitForFinished();
}

} // namespace test
