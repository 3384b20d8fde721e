#include "lib/db/detail/Attachment.h"

#include "lib/db/detail/Interfaces.h"
#include "lib/db/detail/Statement.h"

#include <QDir>
#include <QRegularExpression>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace db {
namespace {

constexpr size_t KeptStatements = 200;
constexpr char ConnectSeconds = 10;
/// How long a server may leave data and keep-alive probes unanswered before its connection counts as lost. A server
/// that is busy with a long statement still answers the probes, from its kernel, and so is never cut off.
constexpr int SilentSeconds = 10;
constexpr int ProbeSeconds = 2;

QString& programName() {
    static QString name;
    return name;
}

QByteArray attachParameters(const Login& login) {
    QByteArray block(1, isc_dpb_version1);
    const auto add = [&](char tag, const QByteArray& value) {
        const QByteArray bytes = value.left(255);
        block.append(tag).append(char(bytes.size())).append(bytes);
    };
    add(isc_dpb_utf8_filename, {});
    add(isc_dpb_user_name, login.user.trimmed().toUpper().toUtf8());
    add(isc_dpb_password, login.password.toUtf8());
    if (!login.role.isEmpty())
        add(isc_dpb_sql_role_name, login.role.trimmed().toUpper().toUtf8());
    add(isc_dpb_lc_ctype, "ISO8859_1");
    add(isc_dpb_sql_dialect, QByteArray(1, SQL_DIALECT_V6));
    add(isc_dpb_connect_timeout, QByteArray(1, ConnectSeconds));
    if (!programName().isEmpty())
        add(isc_dpb_process_name, programName().toUtf8());
    return block;
}

/// The client library tidies up at exit(), SIGINT and SIGTERM, and crashes there on an open cursor. The server needs
/// none of it, so it is kept from doing so.
void startClientLibrary() {
    struct sigaction interrupt {};
    struct sigaction terminate {};
    sigaction(SIGINT, nullptr, &interrupt);
    sigaction(SIGTERM, nullptr, &terminate);
    // It takes the signals at its first attach, even one that fails.
    isc_db_handle none = 0;
    isc_attach_database(Status(), 0, ":", &none, -1, nullptr);
    sigaction(SIGINT, &interrupt, nullptr);
    sigaction(SIGTERM, &terminate, nullptr);
    const auto refuse = [](int, int, void*) { return 1; };
    fb_shutdown_callback(Status(), refuse, fb_shut_confirmation, nullptr);
}

/// Without this a call waits for ever on a server whose packets are lost: nothing in the client library times out.
void giveUpOnSilence(int socket) {
    int domain = 0, protocol = 0;
    socklen_t size = sizeof domain;
    if (getsockopt(socket, SOL_SOCKET, SO_DOMAIN, &domain, &size) != 0 || (domain != AF_INET && domain != AF_INET6))
        return;
    size = sizeof protocol;
    if (getsockopt(socket, SOL_SOCKET, SO_PROTOCOL, &protocol, &size) != 0 || protocol != IPPROTO_TCP)
        return;
    const auto set = [socket](int level, int option, int value) {
        setsockopt(socket, level, option, &value, sizeof value);
    };
    set(SOL_SOCKET, SO_KEEPALIVE, 1);
    set(IPPROTO_TCP, TCP_KEEPIDLE, ProbeSeconds);
    set(IPPROTO_TCP, TCP_KEEPINTVL, 1);
    set(IPPROTO_TCP, TCP_KEEPCNT, SilentSeconds);
    set(IPPROTO_TCP, TCP_USER_TIMEOUT, SilentSeconds * 1000);
}

std::once_flag clientStarted;

} // namespace

void nameProgram(const QString& name) {
    programName() = name;
}

void useStartedClient() {
    std::call_once(clientStarted, [] {});
}

void guardClientSockets() {
    for (const QString& name : QDir("/proc/self/fd").entryList(QDir::System | QDir::Files, QDir::NoSort)) {
        struct stat file {};
        if (const int number = name.toInt(); number > 2 && fstat(number, &file) == 0 && S_ISSOCK(file.st_mode)) {
            fcntl(number, F_SETFD, FD_CLOEXEC);
            giveUpOnSilence(number);
        }
    }
}

Attachment::Attachment(Connection& owner) : owner(&owner) {}

Attachment::~Attachment() = default;

void Attachment::attach(const Login& login) {
    std::call_once(clientStarted, startClientLibrary);
    // Without a host the client would open the file itself, and ask for no password.
    const QString server = login.server.trimmed().isEmpty() ? "localhost" : login.server.trimmed();
    const QByteArray address = (server + ':' + login.database).toUtf8();
    const QByteArray parameters = attachParameters(login);
    // Through the object interface, which lets this layer own what the library calls back (Events.cpp); the handle
    // serves the rest.
    static Firebird::IProvider* const provider = Firebird::fb_get_master_interface()->getDispatcher();
    InterfaceStatus status;
    Firebird::IAttachment* attached = provider->attachDatabase(&status, address.data(), parameters.size(),
                                                               reinterpret_cast<const ISC_UCHAR*>(parameters.data()));
    if (status.failed())
        status.errors().raise();
    // Detaching gives up the reference that attaching made; this one is kept until then.
    attached->addRef();
    object_ = attached;
    if (Status handleStatus; fb_get_database_handle(handleStatus, &handle_, object_)) {
        detach();
        handleStatus.raise();
    }
    guardClientSockets();
}

void Attachment::detach() {
    beforeDetach();
    ++epoch_;
    forgetMetadata();
    if (handle_)
        isc_detach_database(Status(), &handle_);
    handle_ = 0;
    if (object_)
        std::exchange(object_, nullptr)->release();
    lost_.reset();
}

Firebird::IAttachment* Attachment::object() {
    handle();
    return object_;
}

isc_db_handle* Attachment::handle() {
    if (lost_)
        throw *lost_;
    if (!handle_)
        throw serverError(code::Unreachable, "There is no connection to the database.");
    return &handle_;
}

void Attachment::fail(const Status& status) {
    // Only the first error says why; the later ones just find the socket closed.
    if (status.isFatal() && !lost_)
        lost_ = status.error();
    if (lost_)
        throw *lost_;
    status.raise();
}

bool Attachment::isRunning(qint64 transaction) {
    const char request[] = {isc_info_active_transactions, isc_info_end};
    QByteArray answer(std::numeric_limits<short>::max(), 0);
    bool running = false;
    if (!isc_database_info(Status(), handle(), sizeof request, request, short(answer.size()), answer.data()))
        forEachInfoItem(answer, [&](char, QByteArrayView number) { running |= infoNumber(number) == transaction; });
    return running;
}

std::unique_ptr<Statement> Attachment::take(const QString& key) {
    const auto found = std::ranges::find(idle_, key, &Statement::key);
    if (found == idle_.end())
        return nullptr;
    auto statement = std::move(*found);
    idle_.erase(found);
    return statement;
}

void Attachment::keep(std::unique_ptr<Statement> statement) {
    if (!statement->isReusable())
        return;
    idle_.push_front(std::move(statement));
    if (idle_.size() > KeptStatements)
        idle_.pop_back();
}

void Attachment::forgetMetadata() {
    idle_.clear();
    tables.clear();
}

void Attachment::announce(const QString& sql) {
    static const QRegularExpression password(R"((\bPASSWORD\s+)(?:'[^']*')+)",
                                             QRegularExpression::CaseInsensitiveOption);
    if (owner && !owner->onStatement.isSilent())
        owner->onStatement(QString(sql).replace(password, R"(\1'***')"));
}

} // namespace db
