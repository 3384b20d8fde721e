// Whether a machine is up, told without root's rights.
#pragma once

#include <QString>

namespace platform {

/// True when the host answers an ICMP echo within 100 ms. Where this account may not send one, any answer to a TCP
/// connection counts, a refusal too; it is tried on the port of a "host:port", else on the fax server's.
bool Ping(const QString& host);

} // namespace platform
