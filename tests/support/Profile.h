// A fresh user account for as long as it lives. For tests that link qvt_platform.
#pragma once

#include "lib/platform/Deployment.h"
#include "lib/platform/Shell.h"

#include <QDir>
#include <QTemporaryDir>

namespace test {

/// Moves the home and XDG folders into a temporary one, gives the stock deployment with secrets in a file and with
/// "markers" and "printer" folders of its own, and records what would have been opened or started.
class Profile {
public:
    Profile() {
        setVariable("HOME", home.path());
        setVariable("XDG_CONFIG_HOME", path(".config"));
        setVariable("XDG_DATA_HOME", path(".local/share"));
        setVariable("XDG_CACHE_HOME", path(".cache"));
        setVariable("QVT_DEPLOYMENT", path("deployment.ini"));
        QDir(home.path()).mkdir("markers");
        QDir(home.path()).mkdir("printer");
        write("deployment.ini", "[Secrets]\nStore=file\n[Folders]\nMarkers=" + path("markers").toUtf8() +
                                    "\nPrinter=" + path("printer").toUtf8() + '\n');
        platform::reloadDeployment();
        platform::setLauncher([this](const platform::Launch& launch) {
            launches << launch;
            return platform::Launched{launchError};
        });
    }

    ~Profile() {
        platform::setLauncher({});
        for (const auto& [name, value] : formerVariables.asKeyValueRange())
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        platform::reloadDeployment();
    }

    QString path(const QString& relative) const { return home.filePath(relative); }

    /// Writes a file below the home folder, with its folders, and gives its path.
    QString write(const QString& relative, const QByteArray& content = {}) const {
        QFileInfo(path(relative)).dir().mkpath(".");
        QFile file(path(relative));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    }

    QByteArray read(const QString& relative) const {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// Sets an environment variable until the profile ends.
    void setVariable(const QByteArray& name, const QString& value) {
        if (!formerVariables.contains(name))
            formerVariables[name] = qgetenv(name);
        qputenv(name, value.toLocal8Bit());
    }

    QList<platform::Launch> launches;
    QString launchError; ///< makes every start fail

private:
    QTemporaryDir home;
    QMap<QByteArray, QByteArray> formerVariables;
};

} // namespace test
