#include "lib/platform/net/FaxServer.h"

#include "lib/platform/net/Transfer.h"

#include <QtCore>

namespace platform {
namespace {

/// The server's protocol is FTP with further commands.
struct Conversation : Transfer {
    explicit Conversation(const TFaxServer& server, const QString& path = {})
        : Transfer("ftp", {server.ServerName, server.AuthorizationUserID, server.AuthorizationUserPassword},
                   TFaxServer::defaultPort, path) {
        set(CURLOPT_FTP_FILEMETHOD, CURLFTPMETHOD_NOCWD);
    }
};

/// Cut short, because the server reads each command into a small buffer.
QString jobText(const QString& name, const QString& value) {
    QString text = oneLine(value).left(120);
    return "JPARM " + name + " \"" + text.replace('\\', "\\\\").replace('"', "\\\"") + '"';
}

bool isDiallable(const QString& number) {
    static const QRegularExpression dialString(R"(\A(?=.*\d)[\d +().,/*#-]{1,60}\z)");
    return dialString.match(number.trimmed()).hasMatch();
}

/// The server queues any file, and finds out only later, when nobody hears of it, that it cannot make pages of it.
QByteArray faxableFile(const QString& path) {
    const QByteArray bytes = fileToSend(path);
    for (const QByteArrayView opening : {"%PDF", "%!", "II*", "MM"}) {
        if (bytes.startsWith(opening))
            return bytes;
    }
    throw NetworkError('"' + path + "\" is not a PDF, PostScript or TIFF file.");
}

} // namespace

TFax TFaxServer::CreateObject() const {
    Conversation login(*this);
    login.set(CURLOPT_NOBODY, true);
    login.perform();
    return TFax(*this);
}

TFax::Result TFax::Send() {
    m_failure.clear();
    if (!isDiallable(ToFaxNumber)) {
        m_failure = '"' + oneLine(ToFaxNumber) + "\" cannot be dialled.";
        return BadPhone;
    }
    try {
        submit();
        return Sent;
    } catch (const NetworkError& error) {
        m_failure = error.message();
        return error.unreachable() ? NoAnswer : TransmissionError;
    }
}

void TFax::submit() const {
    if (Attachments.isEmpty())
        throw NetworkError("The fax has no document.");
    QStringList documents;
    for (const QString& path : Attachments) {
        documents << "/tmp/qvt" + QUuid::createUuid().toString(QUuid::Id128);
        Conversation upload(m_server, documents.last());
        upload.upload(faxableFile(path));
        if (documents.size() == Attachments.size())
            upload.setLines(CURLOPT_POSTQUOTE, jobCommands(documents));
        upload.perform();
    }
}

QStringList TFax::jobCommands(const QStringList& documents) const {
    const int rank = Priority == 2 ? 63 : Priority == 1 ? 190 : 127; // the lowest goes first
    QStringList commands{
        "JNEW",
        jobText("DIALSTRING", ToFaxNumber.trimmed()),
        QString("JPARM VRES %1").arg(IsFineMode ? 196 : 98),
        QString("JPARM SCHEDPRI %1").arg(rank),
        "JPARM LASTTIME 000300", // keeps trying for three hours
        "JPARM PAGEWIDTH 209",   // A4
        "JPARM PAGELENGTH 296",
    };
    const std::pair<const char*, QString> texts[] = {{"TOUSER", ToName},
                                                     {"TOVOICE", ToVoiceNumber},
                                                     {"TOCOMPANY", ToCompany},
                                                     {"TOLOCATION", ToCityState},
                                                     {"COMMENTS", UserComments}};
    for (const auto& [name, value] : texts) {
        if (!value.isEmpty())
            commands << jobText(name, value);
    }
    for (const QString& document : documents)
        commands << "JPARM DOCUMENT " + document;
    return commands << "JSUBM";
}

} // namespace platform
