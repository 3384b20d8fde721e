#include "lib/report/Files.h"

#include "lib/report/Error.h"

#include <QSaveFile>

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
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        write(file);
        if (file.commit())
            return;
    }
    throw Error(QString("File could not be created: %1 (%2)").arg(path, file.errorString()));
}

} // namespace report
