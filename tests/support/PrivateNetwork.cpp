#include "tests/support/PrivateNetwork.h"

#include "tests/support/Process.h"

#include <QFile>
#include <sched.h>
#include <stdexcept>
#include <unistd.h>

namespace test {
namespace {

const QString Table = "qvt_outage";

void nft(const QString& command) {
    run("nft", {command});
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

void PrivateNetwork::restore() {
    nft("delete table inet " + Table);
}

} // namespace test
