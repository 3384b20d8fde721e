// Fetches a release of one program file from the update server and has the installing helper put it in place.
#pragma once

#include <QUrl>
#include <functional>

namespace platform {

struct UpdateRequest {
    /// "qvt", "qvtdll.so" or "updater".
    QString name;
    QString downloadFolder;
    /// Without a host the download goes direct.
    QString proxyHost;
    int proxyPort = 0;
    /// 0 to 100, while the program file arrives.
    std::function<void(int percent)> progress;
};

/// The address of a file of the release on the update server.
QUrl updateAddress(const QString& name);

/// The folder that the main program, the report library, the updater and the installing helper share.
QString installationFolder();

/// Downloads the file, the manifest and its signature into the download folder, in place of any earlier ones.
/// Throws NetworkError, or std::runtime_error when the folder cannot take them.
void downloadRelease(const UpdateRequest& request);

struct InstallOutcome {
    /// Empty when the helper has said that the file is installed.
    QString failure;
    explicit operator bool() const { return failure.isEmpty(); }
};

/// Has the helper check and install the downloaded file: as it is where the user may write the installation, else
/// with root's rights, which the desktop asks the user for.
InstallOutcome installRelease(const QString& name, const QString& downloadFolder);

/// The proxy of the settings, except on the administrators' workstation, which goes direct.
void useConfiguredProxy(UpdateRequest& request, const QString& host, int port);

} // namespace platform
