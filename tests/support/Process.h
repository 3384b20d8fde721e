// The outside programs that tests run, none of which outlives the test.
#pragma once

#include <QProcess>
#include <functional>

namespace test {

/// Runs a program to its end and returns its standard output. Throws, with its messages, if it fails.
QByteArray run(const QString& program, const QStringList& arguments, const QByteArray& input = {},
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

/// How a program that may fail, or be killed, ended.
struct Ended {
    bool killed = false; ///< by a signal
    int code = 0;
    QByteArray output, errors;
};

/// Runs a program to its end, however it ends.
Ended runToEnd(const QString& program, const QStringList& arguments, const QByteArray& input = {},
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

/// Starts a server, in a process group of its own, that gets the signal when this process ends, even by a crash.
void startServer(QProcess& server, const QString& program, const QStringList& arguments, int endSignal);

/// Polls, without handling events, until `done`. Throws `failure` after two minutes.
void pollUntil(const std::function<bool()>& done, const QString& failure);

/// A free loopback port, held without listening: only a server that asks for it by number can have it, and until
/// then every connection is refused.
class ReservedPort {
public:
    ReservedPort();
    ~ReservedPort();
    Q_DISABLE_COPY_MOVE(ReservedPort)

    int number() const { return m_number; }
    bool listening() const;

private:
    int m_socket;
    int m_number;
};

/// A temporary folder that is removed even when the test crashes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();

    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return m_path + '/' + name; }

private:
    QString m_path;
    QProcess m_janitor;
};

} // namespace test
