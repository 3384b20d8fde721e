#include "tests/support/Paths.h"

namespace test {

QString sourcePath(const QString& relative) {
    return QStringLiteral(QVT_SOURCE_DIR "/") + relative;
}

} // namespace test
