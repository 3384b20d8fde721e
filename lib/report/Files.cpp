#include "lib/report/Files.h"

#include "lib/platform/WholeFile.h"
#include "lib/report/Error.h"

#include <QBuffer>

namespace report {

FileInfo FileInfo::completedFrom(const Document& document) const {
    FileInfo info = *this;
    if (title.isEmpty())
        info.title = document.title;
    if (subject.isEmpty())
        info.subject = document.description;
    return info;
}

void writeSafely(const QString& path, const std::function<void(QIODevice&)>& write) {
    QBuffer made;
    made.open(QIODevice::WriteOnly);
    write(made);
    try {
        platform::writeWholeFile(path, made.data());
    } catch (const platform::FileError& error) {
        throw Error(QString("File could not be created: %1 (%2)").arg(path, error.reason()));
    }
}

} // namespace report
