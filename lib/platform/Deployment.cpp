#include "lib/platform/Deployment.h"

#include "lib/platform/Paths.h"

#include <QFile>
#include <QHash>
#include <QTextStream>
#include <mutex>
#include <optional>

namespace platform {
namespace {

using Values = QHash<QString, QString>;

std::mutex mutex;
std::optional<Values> loaded;

// QSettings would split an address at its commas and cut a password at a semicolon.
void read(const QString& path, Values& values) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Cannot read the deployment file %s", qPrintable(path));
        return;
    }
    QString section;
    for (QTextStream in(&file); !in.atEnd();) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']'))
            section = line.sliced(1).chopped(1).trimmed();
        else if (const auto equals = line.indexOf('='); equals > 0)
            values[(section + '/' + line.left(equals).trimmed()).toLower()] = line.sliced(equals + 1).trimmed();
    }
}

Values& values() {
    if (!loaded) {
        read(programFile("deployment.ini"), loaded.emplace());
        if (const QString overlay = qEnvironmentVariable("QVT_DEPLOYMENT"); !overlay.isEmpty())
            read(overlay, *loaded);
    }
    return *loaded;
}

} // namespace

QString deployment(const QString& key) {
    const std::lock_guard lock(mutex);
    if (!values().contains(key.toLower()))
        qWarning("The deployment file has no %s", qPrintable(key));
    return values().value(key.toLower());
}

QStringList deploymentList(const QString& key) {
    QStringList entries = deployment(key).split('|', Qt::SkipEmptyParts);
    for (QString& entry : entries)
        entry = entry.trimmed();
    return entries;
}

void overrideDeployment(const QString& key, const QString& value) {
    const std::lock_guard lock(mutex);
    values()[key.toLower()] = value;
}

void reloadDeployment() {
    const std::lock_guard lock(mutex);
    loaded.reset();
}

} // namespace platform
