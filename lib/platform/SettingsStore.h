// An ini file of the user's, read with defaults. Make one, use it and let it go: changes are written when it ends.
#pragma once

#include <QSettings>

namespace platform {

/// Keys are "Section/Name". A damaged file is set aside, so that it gives the defaults.
class SettingsStore {
public:
    /// The settings that the program, the report library and the updater share.
    SettingsStore();
    explicit SettingsStore(const QString& path);

    QString text(const QString& key, const QString& fallback = {}) const;
    /// Whatever is not a decimal number gives the fallback.
    int integer(const QString& key, int fallback) const;
    bool boolean(const QString& key, bool fallback) const { return integer(key, fallback) != 0; }
    bool contains(const QString& key) const { return file.contains(key); }

    void setText(const QString& key, const QString& value) { file.setValue(key, value); }
    void setInteger(const QString& key, int value) { setText(key, QString::number(value)); }
    void setBoolean(const QString& key, bool value) { setInteger(key, value); }

private:
    QSettings file;
};

} // namespace platform
