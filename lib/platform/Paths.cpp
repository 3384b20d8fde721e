#include "lib/platform/Paths.h"

#include "lib/platform/Deployment.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform {

QString homeDir() {
    return QDir::homePath();
}

QString documentsDir() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString applicationDataDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/zorv";
}

QString settingsDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/HalvicQVT";
}

QString programDir() {
    return QCoreApplication::applicationDirPath();
}

QString programFile(const QString& name) {
    return programDir() + '/' + name;
}

bool markerExists(const QString& name) {
    const QString folder = deployment("Folders/Markers");
    return !folder.isEmpty() && QDir(folder).exists(name);
}

} // namespace platform
