// What the network tests share.
#pragma once

#include "lib/platform/net/Network.h"
#include "tests/support/Paths.h"
#include "tests/support/Receivers.h"

namespace test {

/// Matches a call that throws NetworkError with this in its text.
inline auto failsWith(const char* text) {
    return testing::ThrowsMessage<platform::NetworkError>(testing::HasSubstr(text));
}

} // namespace test
