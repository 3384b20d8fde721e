#include "tests/support/Paths.h"

namespace test {

QString sourcePath(const QString& relative) {
    return QStringLiteral(QVT_SOURCE_DIR "/") + relative;
}

QString buildPath(const QString& relative) {
    return QStringLiteral(QVT_BUILD_DIR "/") + relative;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error((path + ": " + file.errorString()).toStdString());
    return file.readAll();
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error((path + ": " + file.errorString()).toStdString());
    return path;
}

} // namespace test
