#include "lib/platform/Secrets.h"

#include "lib/platform/Deployment.h"
#include "lib/platform/Paths.h"
#include "lib/platform/WholeFile.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QtCore>
#include <qt6keychain/keychain.h>

using namespace std::chrono_literals;

namespace platform {
namespace {

const QString service = QStringLiteral("HalvicQVT");
constexpr auto busTimeout = 1000ms;
constexpr auto unlockTimeout = 30s; // the service may ask the user to unlock it

bool serviceStalled = false;

bool secretServiceRuns() {
    // Without a bus to connect to, the D-Bus library would try to launch one.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    const auto question = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                         "org.freedesktop.DBus", "ListNames");
    const auto answer = QDBusConnection::sessionBus().call(question, QDBus::Block, busTimeout.count());
    const QStringList names = answer.arguments().value(0).toStringList();
    return names.contains("org.freedesktop.secrets") || names.contains("org.kde.kwalletd5");
}

bool useKeychain() {
    return deployment("Secrets/Store") != "file" && !serviceStalled && secretServiceRuns();
}

/// Runs a job that deletes itself, and gives the secret that it read or an empty text; nothing when it failed.
std::optional<QString> run(QKeychain::Job* job, const QString& name) {
    std::optional<QString> result;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        const auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(job);
        if (job->error() == QKeychain::NoError)
            result = reader ? reader->textData() : QString();
        loop.quit();
    });
    QTimer::singleShot(unlockTimeout, &loop, [&] {
        serviceStalled = true;
        loop.quit();
    });
    job->setKey(name);
    job->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

QString filePath() {
    return settingsDir() + "/secrets.json";
}

QJsonObject readFile() {
    QFile file(filePath());
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

bool writeFile(const QJsonObject& secrets) {
    QDir().mkpath(settingsDir());
    try {
        writeWholeFile(filePath(), QJsonDocument(secrets).toJson(), PendingFile::Access::OwnerOnly);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

} // namespace

std::optional<QString> readSecret(const QString& name) {
    // The file holds a secret only when its last write missed the keychain, so it is the newer of the two.
    if (const QJsonValue stored = readFile().value(name); stored.isString())
        return stored.toString();
    return useKeychain() ? run(new QKeychain::ReadPasswordJob(service), name) : std::nullopt;
}

bool writeSecret(const QString& name, const QString& value) {
    QJsonObject secrets = readFile();
    if (useKeychain()) {
        auto* job = new QKeychain::WritePasswordJob(service);
        job->setTextData(value);
        if (run(job, name))
            return secrets.take(name).isUndefined() || writeFile(secrets);
    }
    secrets[name] = value;
    return writeFile(secrets);
}

} // namespace platform
