#include "lib/platform/net/Ping.h"

#include "lib/platform/net/FaxServer.h"

#include <QtCore>
#include <netdb.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::chrono::milliseconds replyTimeout{100};

class Socket {
public:
    Socket(int type, int protocol) : m_descriptor(socket(AF_INET, type | SOCK_CLOEXEC | SOCK_NONBLOCK, protocol)) {}
    ~Socket() { close(m_descriptor); }
    Q_DISABLE_COPY_MOVE(Socket)

    operator int() const { return m_descriptor; }

    bool waitFor(short event) const {
        pollfd watched{m_descriptor, event};
        return poll(&watched, 1, m_deadline.remainingTime()) > 0;
    }

private:
    int m_descriptor;
    QDeadlineTimer m_deadline{replyTimeout};
};

/// Nothing when this kind of socket is denied to us.
std::optional<bool> echo(const addrinfo& host, int socketType) {
    const Socket socket(socketType, IPPROTO_ICMP);
    if (socket < 0)
        return std::nullopt;
    // All but the type is zero, so the checksum is the complement of the first word.
    const icmphdr request{.type = ICMP_ECHO, .checksum = htons(0xFFFF - (ICMP_ECHO << 8))};
    if (connect(socket, host.ai_addr, host.ai_addrlen) != 0 || send(socket, &request, sizeof request, 0) < 0)
        return false;
    for (uchar reply[128]; socket.waitFor(POLLIN) && recv(socket, reply, sizeof reply, 0) > 0;) {
        const int ipHeader = socketType == SOCK_RAW ? (reply[0] & 0x0F) * 4 : 0;
        if (reply[ipHeader] == ICMP_ECHOREPLY)
            return true;
    }
    return false;
}

bool knock(const addrinfo& host) {
    const Socket socket(SOCK_STREAM, 0);
    int error = connect(socket, host.ai_addr, host.ai_addrlen) == 0 ? 0 : errno;
    socklen_t size = sizeof error;
    if (error == EINPROGRESS && socket.waitFor(POLLOUT))
        getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size);
    return error == 0 || error == ECONNREFUSED;
}

bool answers(const QUrl& server) {
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    const QByteArray port = QByteArray::number(server.port(TFaxServer::defaultPort));
    addrinfo* host = nullptr;
    if (server.host().isEmpty() || getaddrinfo(server.host(QUrl::FullyEncoded).toLatin1(), port, &wanted, &host) != 0)
        return false;
    const auto release = qScopeGuard([host] { freeaddrinfo(host); });
    for (const int socketType : {SOCK_DGRAM, SOCK_RAW}) {
        if (const auto answered = echo(*host, socketType))
            return *answered;
    }
    return knock(*host);
}

} // namespace

bool Ping(const QString& host) {
    bool answered = false;
    whilePainting([&] { answered = answers(QUrl("//" + host.trimmed())); });
    return answered;
}

} // namespace platform
