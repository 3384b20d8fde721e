#include "lib/platform/Updates.h"

#include "lib/platform/Deployment.h"
#include "lib/platform/InstallCodes.h"
#include "lib/platform/Machine.h"
#include "lib/platform/Shell.h"
#include "lib/platform/WholeFile.h"
#include "lib/platform/net/Http.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <unistd.h>

namespace platform {

namespace {

void save(const QString& path, const QByteArray& bytes) {
    try {
        writeWholeFile(path, bytes);
    } catch (const FileError& error) {
        throw std::runtime_error(QString("Cannot create file \"%1\". %2").arg(path, error.reason()).toStdString());
    }
}

QString why(int code) {
    switch (code) {
    case install::BadName: return "the installer refused the file's name";
    case install::BadSignature: return "the release's signature does not hold for this file";
    case install::IoError: return "the installer could not read or write a file";
    case install::Untrusted: return "the installation or its key may be changed by others than root";
    case install::NotNewer: return "the release is not newer than the one installed";
    case 126:
    case 127: return "permission to install was refused";
    default: return "the installer failed with code " + QString::number(code);
    }
}

} // namespace

QUrl updateAddress(const QString& name) {
    return QUrl(deployment("Updates/Host") + "/dmdocuments/" + deployment("Updates/Folder") + "/" + name);
}

QString installationFolder() {
    return QDir::cleanPath(deployment("Updates/InstallRoot") + "/qvt");
}

void useConfiguredProxy(UpdateRequest& request, const QString& host, int port) {
    const bool direct = computerName() == deployment("Workstations/Administrator").toUpper();
    request.proxyHost = direct ? QString() : host;
    request.proxyPort = direct ? 0 : port;
}

void downloadRelease(const UpdateRequest& request) {
    const QDir folder(request.downloadFolder);
    for (const QString& name : {request.name, QString(install::manifestName), QString(install::signatureName)})
        QFile::remove(folder.filePath(name));

    HttpOptions options;
    options.proxyHost = request.proxyHost;
    options.proxyPort = request.proxyPort;
    options.accept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
    // The server's answer alone names neither the file nor the server.
    const auto fetch = [&options](const QString& name) {
        const QUrl address = updateAddress(name);
        try {
            return httpGet(address, options);
        } catch (const NetworkError& error) {
            throw NetworkError(
                QString("%1 could not be downloaded from %2: %3")
                    .arg(name, address.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery), error.message()),
                error.unreachable() ? NetworkError::Kind::Unreachable : NetworkError::Kind::Failed, error.timedOut());
        }
    };
    // Fetched first, so that a release without its signature stops before the long download.
    const QByteArray manifest = fetch(install::manifestName);
    const QByteArray signature = fetch(install::signatureName);
    if (request.progress)
        options.progress = [&request](qint64 received, qint64 length) {
            if (length > 0)
                request.progress(int(received * 100 / length));
        };
    const QByteArray file = fetch(request.name);
    save(folder.filePath(install::manifestName), manifest);
    save(folder.filePath(install::signatureName), signature);
    save(folder.filePath(request.name), file);
}

InstallOutcome installRelease(const QString& name, const QString& downloadFolder) {
    const QString helper = QDir(installationFolder()).filePath(install::helperName);
    if (!QFileInfo(helper).isExecutable())
        return {"the installer " + helper + " is missing"};
    const QStringList arguments{QFileInfo(downloadFolder).absoluteFilePath(), name};
    const bool writable = access(QFile::encodeName(installationFolder()).constData(), W_OK) == 0;
    const Launched done = writable ? runToTheEnd(helper, arguments) : runElevated(helper, arguments);
    if (done)
        return {};
    return {done.exitCode ? why(done.exitCode) : done.error};
}

} // namespace platform
