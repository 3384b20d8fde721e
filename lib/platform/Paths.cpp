#include "lib/platform/Paths.h"

#include "lib/platform/Deployment.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <sys/file.h>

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

bool isFileInUse(const QString& path) {
    QFile file(path);
    return file.exists() && (!file.open(QIODevice::ReadWrite) || flock(file.handle(), LOCK_EX | LOCK_NB) != 0);
}

} // namespace platform
