#include "lib/platform/SettingsStore.h"

#include "lib/platform/Paths.h"

#include <QFile>

namespace platform {
namespace {

QString setAsideIfDamaged(const QString& path) {
    const QSettings file(path, QSettings::IniFormat);
    file.allKeys(); // sections are parsed only when asked for
    if (file.status() == QSettings::FormatError) {
        QFile::remove(path + ".damaged");
        QFile::rename(path, path + ".damaged");
    }
    return path;
}

} // namespace

SettingsStore::SettingsStore() : SettingsStore(settingsDir() + "/settings.ini") {}

SettingsStore::SettingsStore(const QString& path) : file(setAsideIfDamaged(path), QSettings::IniFormat) {}

QString SettingsStore::text(const QString& key, const QString& fallback) const {
    // A value with commas that was written by hand comes back as a list.
    return file.contains(key) ? file.value(key).toStringList().join(',') : fallback;
}

int SettingsStore::integer(const QString& key, int fallback) const {
    bool isNumber = false;
    const int value = text(key).toInt(&isNumber);
    return isNumber ? value : fallback;
}

} // namespace platform
