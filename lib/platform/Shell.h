// Starts other programs: always with arguments, never through a command interpreter, and with none of our descriptors,
// since a child that held a database socket would keep this program's row locks alive after it ended.
#pragma once

#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace platform {

/// One start of a program, as all of the functions below come down to.
struct Launch {
    enum class Wait {
        No,
        Briefly, ///< long enough to see it fail; one that is still running counts as started
        ToTheEnd
    };
    QString program;
    QStringList arguments;
    Wait wait = Wait::No;
    QByteArray input;
};

/// How a start went; true when it worked.
struct Launched {
    QString error;
    /// The program's exit code, when it was waited for to the end and failed.
    int exitCode = 0;
    explicit operator bool() const { return error.isEmpty(); }
};

/// Opens a web page, or any other address, with the desktop's handler for it.
Launched openUrl(const QUrl& url, Launch::Wait wait = Launch::Wait::No);
Launched openFile(const QString& path);
Launched exploreFolder(const QString& path);

/// Starts a program and leaves it running.
Launched startProgram(const QString& program, const QStringList& arguments = {});

/// Runs a program and waits for its end. Windows keep painting.
Launched runToTheEnd(const QString& program, const QStringList& arguments);

/// Runs a program as root, once the desktop has asked for permission, and waits for its end. Windows keep painting.
Launched runElevated(const QString& program, const QStringList& arguments);

struct MailDraft {
    QStringList to;
    QString subject;
    QString body;
    QStringList attachments;
};

/// Opens the compose window of the desktop's mail client.
Launched composeMail(const MailDraft& draft);

/// The argument that tells a copy of the program that its password is waiting on standard input.
inline const QString passwordPipeSwitch = QStringLiteral("/pipe");

/// Starts another copy of this program and hands it the password through a pipe.
Launched startSecondCopy(const QString& password, const QStringList& arguments = {});

/// The second copy's side, to be called once: the password, when the arguments say that one was handed over.
std::optional<QString> handedOverPassword(const QStringList& arguments);

/// Lets tests see each start in place of making it; an empty function restores the real thing.
void setLauncher(std::function<Launched(const Launch&)> launcher);

/// The real thing.
Launched spawn(const Launch& launch);

} // namespace platform
