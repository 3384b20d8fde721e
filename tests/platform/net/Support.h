// What the network tests share.
#pragma once

#include "lib/platform/net/Network.h"
#include "tests/support/Receivers.h"

namespace test {

/// Matches a call that throws NetworkError with this in its text.
inline auto failsWith(const char* text) {
    return testing::ThrowsMessage<platform::NetworkError>(testing::HasSubstr(text));
}

/// Makes a file, and returns its path.
inline QString fileWith(const ScratchFolder& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

} // namespace test
