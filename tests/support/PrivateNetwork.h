// A loopback of the test's own, in a network namespace, where packets can really be lost: a server that has gone silent
// still completes handshakes and acknowledges from its kernel when it is only stopped. Needs root.
#pragma once

namespace test {

class PrivateNetwork {
public:
    static bool available();

    /// Moves this thread, and whatever it later starts, into the namespace. Make it before any server or connection.
    PrivateNetwork();

    /// Every TCP packet is dropped, both ways, until `restore`.
    void silence();
    /// Only the packets of the connections that the process has open now, as when its desk falls off the network;
    /// the servers hear nothing more from it, nor of its end.
    void silence(qint64 process);
    void restore();
};

#define QVT_NEEDS_PRIVATE_NETWORK()                                                                                    \
    if (!test::PrivateNetwork::available())                                                                            \
    GTEST_SKIP() << "A private network needs root and nftables"

} // namespace test
