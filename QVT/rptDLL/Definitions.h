// Saved report definitions: one small text file of Name=Value lines per set of filters, in the user's own folder.
#pragma once

#include "QVT/rptDLL/Criteria.h"

namespace rpt {

inline const QString definitionHeader = QStringLiteral("QVT Report Definition");

/// The folder of the definitions, made when missing; throws "Failed to create root operating directory" when even its
/// parent cannot be made.
QString definitionsFolder();
/// The names of the definitions in `folder`, sorted: each file name without its ".def" suffix, in any case.
QStringList listDefinitions(const QString& folder);
/// The file of that name in `folder`, whatever the case of its suffix; empty when there is none.
QString definitionFile(const QString& folder, const QString& name);
/// Writes the lines, replacing any file of that name.
void saveDefinition(const QString& path, const QStringList& lines);
/// Its lines; throws, naming it, for a file that does not begin as a definition or names no report.
QStringList readDefinition(const QString& path);
/// Where a definition of the name that the user chose is kept: in the folder, whatever path was typed with it. Throws,
/// in words, for a path elsewhere or a name that cannot be one.
QString definitionPath(const QString& folder, const QString& chosen);

/// What the dialog's list boxes offer, for matching the saved codes.
struct Offered {
    QStringList trades, categories, workOrders, operators;
};

/// Sets the filters from the lines, on top of what they are: what the lines do not name stays. A number that is not one
/// throws, and what came before it stays applied.
void applyDefinition(Filters& filters, const QStringList& lines, const Offered& offered);
/// "Custom Settings": the defaults, except for what that choice has always left alone.
void resetCriteria(Filters& filters);

} // namespace rpt
