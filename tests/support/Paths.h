// Where tests find the project's files.
#pragma once

#include <QString>

namespace test {

/// A file of the source tree, given by its path from the root.
QString sourcePath(const QString& relative);

} // namespace test
