// Prepared pages as files. Each is written under a temporary name and renamed, so a failure, which is an Error, leaves
// no half-written file and an older one untouched.
#pragma once

#include "lib/report/Document.h"

class QIODevice;

namespace report {

/// An empty title or subject is taken from the document's own title or description.
struct FileInfo {
    QString title;
    QString subject;
    QString author;
    QString creator;
    QString keywords;
    QImage stamp; ///< PDF only: drawn on every page, 20 mm from the left edge, at 96 dots an inch

    FileInfo completedFrom(const Document& document) const;
};

/// For several reports in one file, see Document::append() and prepareTogether().
void writePdf(const Document& document, const QString& path, const FileInfo& info = {});
/// Every text, rule and picture keeps its place on the page.
void writeRtf(const Document& document, const QString& path, const FileInfo& info = {});
/// One sheet, with the cells of toSheet(); numbers stay numbers.
void writeXlsx(const Document& document, const QString& path, const FileInfo& info = {});

/// One table in Data Interchange Format, with the cells of toSheet(): numbers as numeric values, the rest as strings.
void writeDif(const Document& document, const QString& path, const FileInfo& info = {});

/// The pages themselves, as a ".qrp" file.
void savePrepared(const Document& document, const QString& path);
/// Refuses a file that is damaged, or is not one of ours.
Document loadPrepared(const QString& path);

/// The words TEST ONLY as a red diagonal stamp that the text under it shows through.
QImage testStamp();

/// Writes a file of any other format in the same safe way.
void writeSafely(const QString& path, const std::function<void(QIODevice&)>& write);

} // namespace report
