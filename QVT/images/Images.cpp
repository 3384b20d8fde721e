#include "QVT/images/Images.h"

#include <QFile>

QIcon TdmImages::icon(const QString& name) {
    const QString path = ":/icons/" + name + ".svg";
    if (QFile::exists(path))
        return QIcon(path);
    qWarning("There is no icon named %s", qPrintable(name));
    return {};
}
