// Where tests find the project's files.
#pragma once

#include <QString>

namespace test {

/// A file of the source tree, given by its path from the root.
QString sourcePath(const QString& relative);

/// A file of the build folder, given by its path from there.
QString buildPath(const QString& relative);

/// A file's bytes. Throws if it cannot be read.
QByteArray readFile(const QString& path);

/// Makes or replaces a file, and returns its path. Throws if it cannot be written.
QString writeFile(const QString& path, const QByteArray& bytes);

} // namespace test
