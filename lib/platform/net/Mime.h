// A mail as it travels: 7-bit MIME in short lines. Written here because libcurl's own has no preamble and leaves
// names and subjects unencoded.
#pragma once

#include "lib/platform/net/Mail.h"

namespace platform {

QByteArray toMime(const Mail& mail);

/// "<address>". Throws NetworkError unless the mailbox has exactly one plain address.
QByteArray bracketedAddress(const Mailbox& mailbox);

} // namespace platform
