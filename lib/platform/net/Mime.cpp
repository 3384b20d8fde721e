#include "lib/platform/net/Mime.h"

#include "lib/platform/net/Transfer.h"

#include <QtCore>

namespace platform {
namespace {

const QByteArray crlf = "\r\n";

QByteArray header(const QByteArray& name, const QByteArray& value) {
    return value.isEmpty() ? QByteArray() : name + ": " + value + crlf;
}

QByteArray uniqueToken() {
    return QUuid::createUuid().toByteArray(QUuid::Id128);
}

QString withCrLf(QString text) {
    static const QRegularExpression lineEnd("\r\n?|\n");
    return text.replace(lineEnd, crlf);
}

/// Whether the text may stand in a header as it is. "=?" would be read as the start of an encoded word.
bool isPlain(const QString& text) {
    const auto printable = [](QChar c) { return c >= ' ' && c <= '~'; };
    return text.size() <= 200 && !text.contains("=?") && std::ranges::all_of(text, printable);
}

QByteArray encodedWords(const QString& text) {
    constexpr qsizetype bytesPerWord = 39;
    QByteArrayList words;
    for (QByteArray rest = text.toUtf8(); !rest.isEmpty();) {
        qsizetype size = std::min(bytesPerWord, rest.size());
        while (size < rest.size() && (rest.at(size) & 0xC0) == 0x80) // a character stays in one word
            --size;
        words << "=?utf-8?B?" + rest.left(size).toBase64() + "?=";
        rest.remove(0, size);
    }
    return words.join(crlf + ' ');
}

QByteArray headerText(const QString& text) {
    const QString line = oneLine(text);
    return isPlain(line) ? line.toLatin1() : encodedWords(line);
}

QByteArray inQuotes(const QString& plain) {
    return '"' + plain.toLatin1().replace('\\', "\\\\").replace('"', "\\\"") + '"';
}

QByteArray mailboxText(const Mailbox& mailbox) {
    if (mailbox.address.isEmpty())
        return {};
    const QString name = oneLine(mailbox.name).trimmed();
    if (name.isEmpty())
        return bracketedAddress(mailbox);
    return (isPlain(name) ? inQuotes(name) : encodedWords(name)) + ' ' + bracketedAddress(mailbox);
}

QByteArray leaf(const QByteArray& type, const QByteArray& content, const QByteArray& headers = {}) {
    QByteArray part = header("Content-Type", type) + header("Content-Transfer-Encoding", "base64") + headers + crlf;
    const QByteArray encoded = content.toBase64();
    for (qsizetype start = 0; start < encoded.size(); start += 76)
        part += encoded.mid(start, 76) + crlf;
    return part;
}

/// Our pages declare ISO-8859-1, so that is used wherever it holds the text.
QByteArray textPart(const QByteArray& type, const QString& text) {
    const QString lines = withCrLf(text);
    const QByteArray latin = lines.toLatin1();
    return QString::fromLatin1(latin) == lines ? leaf(type + "; charset=iso-8859-1", latin)
                                               : leaf(type + "; charset=utf-8", lines.toUtf8());
}

QByteArray filePart(const QString& path, const QByteArray& disposition, const QByteArray& headers = {}) {
    const QString name = oneLine(QFileInfo(path).fileName());
    const QByteArray type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toLatin1();
    const QByteArray value = isPlain(name) ? '=' + inQuotes(name) : "*=utf-8''" + QUrl::toPercentEncoding(name);
    return leaf(type + "; name" + value, fileToSend(path),
                header("Content-Disposition", disposition + "; filename" + value) + headers);
}

QByteArray multipart(const QByteArray& type, const QByteArrayList& parts, const QString& preamble = {}) {
    const QByteArray boundary = "=_" + uniqueToken();
    QByteArray whole = header("Content-Type", type + ";\r\n boundary=\"" + boundary + '"') + crlf;
    if (!preamble.isEmpty())
        whole += withCrLf(preamble).toLatin1() + crlf;
    for (const QByteArray& part : parts)
        whole += "--" + boundary + crlf + part + crlf;
    return whole + "--" + boundary + "--" + crlf;
}

QByteArray readablePart(const Mail& mail, const QString& preamble) {
    const QByteArray text = textPart("text/plain", mail.text);
    if (mail.html.isEmpty())
        return text;
    QByteArrayList parts{multipart("multipart/alternative", {text, textPart("text/html", mail.html)})};
    for (const InlineImage& image : mail.images) {
        if (QFile::exists(image.path))
            parts << filePart(image.path, "inline", header("Content-ID", '<' + headerText(image.contentId) + '>'));
    }
    return multipart("multipart/related; type=\"multipart/alternative\"", parts, preamble);
}

QByteArray body(const Mail& mail) {
    if (mail.attachments.isEmpty() && !mail.alwaysMixed)
        return readablePart(mail, mail.preamble);
    QByteArrayList parts{readablePart(mail, {})};
    for (const QString& path : mail.attachments)
        parts << filePart(path, "attachment");
    return multipart("multipart/mixed", parts, mail.preamble);
}

QByteArray priorityHeaders(Mail::Priority priority) {
    if (priority == Mail::Priority::Normal)
        return {};
    const bool high = priority == Mail::Priority::High;
    return header("X-Priority", high ? "1" : "5") + header("Importance", high ? "high" : "low");
}

} // namespace

bool isMailAddress(const QString& address) {
    // A dot-atom at a domain of letters, digits and hyphens: nothing that a header could read otherwise.
    static const QRegularExpression plainAddress(
        R"(\A[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*\z)");
    const QString plain = address.trimmed();
    return plain.size() <= 254 && plainAddress.match(plain).hasMatch();
}

QString notAMailAddress(const QString& address) {
    return '"' + oneLine(address.trimmed()) + "\" is not a valid e-mail address.";
}

QByteArray bracketedAddress(const Mailbox& mailbox) {
    if (!isMailAddress(mailbox.address))
        throw NetworkError(notAMailAddress(mailbox.address));
    return '<' + mailbox.address.trimmed().toLatin1() + '>';
}

QByteArray toMime(const Mail& mail) {
    QByteArrayList recipients;
    for (const Mailbox& recipient : mail.to)
        recipients << mailboxText(recipient);
    const QByteArray domain = bracketedAddress(mail.from).split('@').last();
    return QByteArrayList{
        header("Date", QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1()),
        header("Message-ID", '<' + uniqueToken() + '@' + domain),
        header("From", mailboxText(mail.from)),
        header("Sender", mailboxText(mail.sender)),
        header("Reply-To", mailboxText(mail.replyTo)),
        header("To", recipients.join(",\r\n ")),
        header("Subject", headerText(mail.subject)),
        header("Organization", headerText(mail.organisation)),
        priorityHeaders(mail.priority),
        header("MIME-Version", "1.0"),
        body(mail),
    }
        .join();
}

} // namespace platform
