#include "tests/support/PrivateNetwork.h"

#include "tests/support/Process.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <sched.h>
#include <stdexcept>
#include <unistd.h>

namespace test {
namespace {

const QString Table = "qvt_outage";

void nft(const QString& command) {
    run("nft", {command});
}

/// The local ports of the process's TCP connections, from its open sockets and the kernel's table of connections.
QStringList tcpPortsOf(qint64 process) {
    const QString proc = "/proc/" + QString::number(process);
    QSet<QByteArray> sockets;
    for (const QString& fd : QDir(proc + "/fd").entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        if (readlink(QFile::encodeName(proc + "/fd/" + fd).constData(), target, sizeof target - 1) > 0 &&
            QByteArray(target).startsWith("socket:["))
            sockets.insert(QByteArray(target).mid(8).chopped(1));
    }
    QStringList ports;
    for (const char* table : {"/net/tcp", "/net/tcp6"}) {
        QFile file(proc + table);
        file.open(QIODevice::ReadOnly);
        for (const QByteArray& line : file.readAll().split('\n').mid(1)) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 9 && sockets.contains(fields[9]))
                ports << QString::number(fields[1].split(':').value(1).toInt(nullptr, 16));
        }
    }
    ports.removeDuplicates();
    return ports;
}

} // namespace

bool PrivateNetwork::available() {
    return geteuid() == 0 && QFile::exists("/usr/sbin/nft");
}

PrivateNetwork::PrivateNetwork() {
    if (unshare(CLONE_NEWNET) != 0)
        throw std::runtime_error("No network namespace could be made");
    run("ip", {"link", "set", "lo", "up"});
}

void PrivateNetwork::silence() {
    nft("add table inet " + Table);
    nft("add chain inet " + Table + " out { type filter hook output priority 0; policy accept; }");
    nft("add rule inet " + Table + " out meta l4proto tcp drop");
}

void PrivateNetwork::silence(qint64 process) {
    const QStringList ports = tcpPortsOf(process);
    if (ports.isEmpty())
        throw std::runtime_error("The process has no connection to silence");
    const QString set = "{ " + ports.join(", ") + " }";
    nft("add table inet " + Table);
    nft("add chain inet " + Table + " out { type filter hook output priority 0; policy accept; }");
    nft("add rule inet " + Table + " out tcp sport " + set + " drop");
    nft("add rule inet " + Table + " out tcp dport " + set + " drop");
}

void PrivateNetwork::restore() {
    nft("delete table inet " + Table);
}

} // namespace test
