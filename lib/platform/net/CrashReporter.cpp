#include "lib/platform/net/CrashReporter.h"

#include "lib/platform/Machine.h"
#include "lib/platform/Paths.h"
#include "lib/platform/Shell.h"
#include "lib/platform/net/StackTrace.h"

#include <QtCore>
#include <zlib.h>

namespace platform {
namespace {

bool writeCompressed(const QString& path, const QByteArray& bytes) {
    const gzFile file = gzopen(QFile::encodeName(path), "wbe");
    if (!file)
        return false;
    const bool written = gzwrite(file, bytes.constData(), bytes.size()) == bytes.size();
    return gzclose(file) == Z_OK && written;
}

} // namespace

CrashReporter::Outcome CrashReporter::report(const std::exception& error) const {
    if (filter && !filter(error))
        return Outcome::Filtered;
    try {
        const CrashReport report = describe(error);
        const QString file = save(report);
        const bool declined = useDialog && dialog && !dialog(report);
        if (declined || sendMode == SendMode::None)
            return Outcome::Saved;
        send(report, file);
        return Outcome::Sent;
    } catch (const std::exception& failure) {
        if (failed)
            failed(QString::fromUtf8(failure.what()));
        return Outcome::Failed;
    }
}

CrashReport CrashReporter::describe(const std::exception& error) const {
    const QStringList known = QStringList{smtp.password} + (passwords ? passwords() : QStringList());
    const QString message = withoutPasswords(QString::fromUtf8(error.what()), known);
    const QStringList lines{
        "Program:  " + QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion(),
        "Time:     " + QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm:ss t"),
        "Computer: " + computerName(),
        "User:     " + userName(),
        "System:   " + QSysInfo::prettyProductName() + ", Qt " + qVersion(),
        "",
        "Error (" + demangled(typeid(error).name()) + "):",
        message,
        "",
        "Stack trace:",
        stackTrace(error),
        "",
    };
    return {message, lines.join('\n')};
}

QString CrashReporter::save(const CrashReport& report) const {
    const QString folder = outputFolder.isEmpty() ? applicationDataDir() + "/CrashReports" : outputFolder;
    const QString time = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QDir().mkpath(folder);
    QTemporaryFile file(folder + "/crash-" + time + "-XXXXXX.txt.gz"); // a new name, and for the owner only
    if (!file.open() || !writeCompressed(file.fileName(), report.text.toUtf8()))
        throw std::runtime_error("The error report cannot be saved in " + folder.toStdString());
    file.setAutoRemove(false);
    return file.fileName();
}

void CrashReporter::send(const CrashReport& report, const QString& file) const {
    const QString subject =
        QCoreApplication::applicationName() + " error report: " + report.message.simplified().left(70);
    if (sendMode == SendMode::Smtp)
        return sendMail(smtp,
                        {.from = from, .to = {to}, .subject = subject, .text = report.message, .attachments = {file}});
    if (const Launched launched = composeMail({{to.address}, subject, report.message.left(1000), {file}}); !launched)
        throw std::runtime_error(launched.error.toStdString());
}

QString withoutPasswords(QString text, const QStringList& passwords) {
    const QString mask = "********";
    QStringList known;
    for (const QString& password : passwords)
        known << password << QUrl::toPercentEncoding(password);
    known.removeAll("");
    // The longest first, or one that holds another would be left in part.
    std::ranges::sort(known, std::greater(), &QString::size);
    for (const QString& password : known)
        text.replace(password, mask);

    static const QRegularExpression introduced(R"(\bpassword\s+'\K(''|[^'])+(?='))" // in SQL
                                               R"(|password=\K[^&\s]+)"             // in a query
                                               R"(|://[^/:@\s]+:\K[^/@\s]+(?=@))"   // before a host
                                               R"(|(?<!\S)/ps?=\K\S+)",             // on our command line
                                               QRegularExpression::CaseInsensitiveOption);
    return text.replace(introduced, mask);
}

} // namespace platform
