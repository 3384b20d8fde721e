#include "tests/support/Receivers.h"

#include "tests/support/Paths.h"

#include <QFile>
#include <csignal>
#include <unistd.h>

namespace test {
namespace {

QByteArray bytesOf(const QJsonValue& value) {
    return QByteArray::fromBase64(value.toString().toLatin1());
}

QMap<QString, QString> mapOf(const QJsonValue& value) {
    QMap<QString, QString> map;
    for (const QString& key : value.toObject().keys())
        map[key] = value[key].toString();
    return map;
}

QList<ReceivedMail::File> filesOf(const QJsonValue& value) {
    QList<ReceivedMail::File> files;
    for (const QJsonValue file : value.toArray())
        files.append(
            {file["name"].toString(), file["type"].toString(), file["contentId"].toString(), bytesOf(file["bytes"])});
    return files;
}

} // namespace

Receiver::Receiver(QString kind) : m_kind(std::move(kind)) {
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.setStandardErrorFile(filePath("errors"));
    start();
}

Receiver::~Receiver() {
    stop();
}

QString Receiver::host() const {
    return QString("127.0.0.1:%1").arg(port());
}

void Receiver::requireLogin(const QString& user, const QString& password) {
    setBehaviour("user", user);
    setBehaviour("password", password);
}

void Receiver::requireTls(const QString& certificate, const QString& key) {
    setBehaviour("tls", QJsonObject{{"certificate", certificate}, {"key", key}});
    start();
}

void Receiver::start() {
    stop();
    startServer(m_server, sourcePath("scripts/receiver"), {m_kind, m_folder.path(), QString::number(port())}, SIGTERM);
    pollUntil(
        [this] {
            if (m_server.waitForFinished(0))
                throw std::runtime_error("The receiver did not start:\n" + readFile(filePath("errors")).toStdString());
            return m_port.listening();
        },
        "The " + m_kind + " receiver does not answer");
}

void Receiver::stop() {
    signalServer(SIGKILL);
    m_server.waitForFinished(-1);
    // The fax server listens in a child process, which may take a moment longer.
    pollUntil([this] { return !m_port.listening(); }, "The " + m_kind + " receiver does not stop");
}

void Receiver::admitAnyone() {
    setBehaviour("user", QJsonValue::Undefined);
    setBehaviour("password", QJsonValue::Undefined);
}

void Receiver::hang() {
    signalServer(SIGSTOP);
}

void Receiver::resume() {
    signalServer(SIGCONT);
}

bool Receiver::isCalled() const {
    // Each line: slot, local address:port, remote address:port, state (01 established), all in hexadecimal.
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 3 && fields[3] == "01" && fields[2].split(':').value(1).toInt(nullptr, 16) == port())
                return true;
        }
    }
    return false;
}

void Receiver::signalServer(int signal) {
    if (const pid_t group = m_server.processId())
        killpg(group, signal);
}

void Receiver::setBehaviour(const QString& key, const QJsonValue& value) {
    m_behaviour[key] = value;
    QSaveFile file(filePath("behaviour.json"));
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(m_behaviour).toJson());
    file.commit();
}

QList<QJsonObject> Receiver::received() const {
    QList<QJsonObject> records;
    for (const QFileInfo& file : QDir(filePath("received"), "*.json", QDir::Name).entryInfoList())
        records << QJsonDocument::fromJson(readFile(file.filePath())).object();
    return records;
}

QList<ReceivedMail> MailServer::mails() const {
    QList<ReceivedMail> mails;
    for (const QJsonObject& mail : received()) {
        EXPECT_THAT(mail["defects"].toVariant().toStringList(), testing::IsEmpty()) << "A mail is malformed";
        mails.append(
            {mail["login"].toString(), mail["sender"].toString(), mail["recipients"].toVariant().toStringList(),
             mapOf(mail["headers"]), mail["structure"].toString(), mail["preamble"].toString(), mail["text"].toString(),
             mail["html"].toString(), filesOf(mail["images"]), filesOf(mail["attachments"]), mail["secure"].toBool()});
    }
    return mails;
}

QList<ReceivedMail> MailServer::waitForMails(int count) const {
    if (!QTest::qWaitFor([&] { return int(QDir(filePath("received"), "*.json").count()) >= count; }, 120'000))
        throw std::runtime_error("Fewer mails arrived than " + std::to_string(count));
    return mails();
}

void MailServer::refuse(const QStringList& addresses) {
    setBehaviour("refuse", QJsonArray::fromStringList(addresses));
}

int MailServer::peakConnections() const {
    return readFile(filePath("peak-connections")).toInt();
}

QList<Upload> FtpServer::uploads() const {
    QList<Upload> uploads;
    for (const QJsonObject& upload : received())
        uploads.append({upload["login"].toString(), upload["path"].toString(), upload["ascii"].toBool(),
                        bytesOf(upload["bytes"]), upload["secure"].toBool()});
    return uploads;
}

Certificates::Certificates() {
    const auto openssl = [](const QStringList& arguments) { run("openssl", arguments); };
    const QStringList newKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    const QString authorityKey = m_folder.filePath("authority.key"), request = m_folder.filePath("server.csr");
    openssl(QStringList{"req", "-x509", "-days", "2", "-subj", "/CN=QVT Test Authority", "-keyout", authorityKey,
                        "-out", authority()} +
            newKey);
    openssl(QStringList{"req", "-subj", "/CN=127.0.0.1", "-keyout", key(), "-out", request} + newKey);
    const QString extensions = m_folder.filePath("server.ext");
    QFile file(extensions);
    file.open(QIODevice::WriteOnly);
    file.write("subjectAltName=IP:127.0.0.1\n");
    file.close();
    openssl({"x509", "-req", "-days", "2", "-in", request, "-CA", authority(), "-CAkey", authorityKey,
             "-CAcreateserial", "-extfile", extensions, "-out", certificate()});
}

void FtpServer::refuse(const QStringList& names) {
    setBehaviour("refuse", QJsonArray::fromStringList(names));
}

QList<HttpRequest> AdapterServer::requests() const {
    QList<HttpRequest> requests;
    for (const QJsonObject& request : received())
        requests.append({request["method"].toString(), request["target"].toString(), mapOf(request["query"]),
                         mapOf(request["headers"]), bytesOf(request["body"])});
    return requests;
}

void AdapterServer::answer(int status, const QString& reply) {
    setBehaviour("status", status);
    setBehaviour("reply", reply);
}

void AdapterServer::serve(const QString& path, const QByteArray& bytes) {
    QJsonObject files = behaviour("files").toObject();
    files[path] = QString(bytes.toBase64());
    setBehaviour("files", files);
}

bool FaxServer::available() {
    return geteuid() == 0;
}

void FaxServer::requireLogin(const QString& user, const QString& password) {
    const QByteArray hash = password.isEmpty() ? "\n" : run("openssl", {"passwd", "-6", "-stdin"}, password.toUtf8());
    writeFile(filePath("etc/hosts.hfaxd"), '^' + user.toUtf8() + R"(@127\.0\.0\.1$:1000:)" + hash);
}

QList<FaxJob> FaxServer::jobs() const {
    QMap<int, FaxJob> byNumber;
    for (const QFileInfo& file : QDir(filePath("sendq"), "q*").entryInfoList()) {
        FaxJob job;
        for (const QString& line : QString::fromUtf8(readFile(file.filePath())).split('\n')) {
            job.fields[line.section(':', 0, 0)] = line.section(':', 1);
            if (const QString document = line.section(':', 3); document.startsWith("docq/"))
                job.documents << filePath(document);
        }
        // A job that was begun and never submitted stays suspended.
        if (job.fields["state"] != "1")
            byNumber[job.fields["jobid"].toInt()] = job;
    }
    return byNumber.values();
}

} // namespace test
