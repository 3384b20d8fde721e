// Writes the rows of a statement to a CSV file in the export folder, and offers to open it.
#pragma once

#include "lib/db/Row.h"

#include <QString>

/// Shows `status` while it works. A name that is no safe file name, or a file that cannot be written, gives the
/// file-write error and writes nothing.
void exportToCsv(const QString& status, const QString& fileName, const QString& queryName, const QString& sql,
                 const db::Params& params);
