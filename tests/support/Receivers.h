// Real mail, FTP, HTTP and fax servers on loopback, each private to one test. Make them on the main thread.
// By the time a sender has been told of success, what it sent can be read here.
#pragma once

#include "tests/support/Process.h"

#include <QJsonObject>
#include <QMap>

namespace test {

/// What the four have in common. Each accepts any login until it is told otherwise.
class Receiver {
public:
    virtual ~Receiver();

    /// "127.0.0.1:PORT"
    QString host() const;
    int port() const { return m_port.number(); }

    virtual void requireLogin(const QString& user, const QString& password);
    /// Undoes `requireLogin`, except on the fax server.
    void admitAnyone();

    /// From now on it takes nothing before STARTTLS or AUTH TLS, and its data connections are encrypted too; it
    /// shows this certificate, with its key (PEM files). Restarts the server.
    void requireTls(const QString& certificate, const QString& key);

    /// Connections are refused until `start`.
    void stop();
    void start();
    /// Connections are made but get no answer until `resume`, which any thread may call.
    void hang();
    void resume();
    /// A client of this machine holds a connection to it, answered or not.
    bool isCalled() const;

protected:
    explicit Receiver(QString kind);

    void setBehaviour(const QString& key, const QJsonValue& value);
    QJsonValue behaviour(const QString& key) const { return m_behaviour[key]; }
    QList<QJsonObject> received() const;
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

private:
    void signalServer(int signal);

    QString m_kind;
    ScratchFolder m_folder;
    ReservedPort m_port;
    QProcess m_server;
    QJsonObject m_behaviour;
};

/// A mail as Python's MIME parser reads it.
struct ReceivedMail {
    struct File {
        QString name;
        QString type;
        QString contentId;
        QByteArray bytes;
    };

    QString login;
    QString sender; ///< of the envelope, as are the recipients
    QStringList recipients;
    QMap<QString, QString> headers; ///< decoded
    /// Such as "multipart/mixed(text/plain, application/pdf)".
    QString structure;
    QString preamble;
    QString text;
    QString html;
    QList<File> images;
    QList<File> attachments;
    bool secure = false; ///< it came over TLS

    QString subject() const { return headers["Subject"]; }
};

class MailServer : public Receiver {
public:
    MailServer() : Receiver("mail") {}

    /// In order of arrival. One that the parser finds malformed fails the test.
    QList<ReceivedMail> mails() const;
    /// Handles events until there are this many, for mail that is sent in the background.
    QList<ReceivedMail> waitForMails(int count) const;

    /// Replaces the list of recipients to refuse.
    void refuse(const QStringList& addresses);
    /// The mail with this number, from 1, arrives, but its sender is never told so.
    void leaveUnanswered(int number) { setBehaviour("unanswered", number); }
    /// The most connections that were open at once.
    int peakConnections() const;
};

struct Upload {
    QString login;
    QString path;
    bool ascii;
    QByteArray bytes; ///< as they travelled
    bool secure;      ///< the login and the file came over TLS
};

/// Has the folders /in/accounts_payable and /in/accounts_receivable.
class FtpServer : public Receiver {
public:
    FtpServer() : Receiver("ftp") {}

    QList<Upload> uploads() const;
    /// Replaces the list of file and folder names, without their paths, to refuse.
    void refuse(const QStringList& names);
    /// Resets the connection once this many bytes of a file have arrived, and keeps none of it.
    void cutAfter(int bytes) { setBehaviour("cut", bytes); }
    void cutNothing() { setBehaviour("cut", QJsonValue::Undefined); }
};

struct HttpRequest {
    QString method;
    QString target;               ///< path and query; the whole address when the server is used as a proxy
    QMap<QString, QString> query; ///< decoded
    QMap<QString, QString> headers;
    QByteArray body;
};

/// The finance system's adapter, which answers each POST with "Message accepted"; also a web server and a proxy.
class AdapterServer : public Receiver {
public:
    AdapterServer() : Receiver("adapter") {}

    /// "http://127.0.0.1:PORT"
    QString address() const { return "http://" + host(); }
    QList<HttpRequest> requests() const;

    void answer(int status, const QString& reply);
    /// Offers a file to GET; any other path is not found.
    void serve(const QString& path, const QByteArray& bytes);
    /// Answers in chunks, without telling the length.
    void hideLength() { setBehaviour("chunked", true); }
};

/// A certificate authority of the test's own, and a certificate for 127.0.0.1 that it has signed.
class Certificates {
public:
    Certificates();

    QString authority() const { return m_folder.filePath("authority.pem"); }
    QString certificate() const { return m_folder.filePath("server.pem"); }
    QString key() const { return m_folder.filePath("server.key"); }

private:
    ScratchFolder m_folder;
};

struct FaxJob {
    /// The lines of the queue file: "number", "receiver", "comments", "resolution", "priority", "owner" and more.
    QMap<QString, QString> fields;
    /// Paths of the server's copies.
    QStringList documents;
};

/// HylaFAX without a modem, so jobs stay in its queue. Open a test with QVT_NEEDS_FAX_SERVER().
class FaxServer : public Receiver {
public:
    FaxServer() : Receiver("fax") {}

    static bool available();

    /// An empty password lets that user in without one.
    void requireLogin(const QString& user, const QString& password) override;
    QList<FaxJob> jobs() const;
};

#define QVT_NEEDS_FAX_SERVER()                                                                                         \
    if (!test::FaxServer::available())                                                                                 \
    GTEST_SKIP() << "A private fax server needs root"

} // namespace test
