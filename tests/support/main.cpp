#include "lib/forms/Theme.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

QtMessageHandler usualMessageHandler = nullptr;

/// The offscreen platform complains of every window that is raised or resized.
void dropPlatformChatter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith("This plugin does not support"))
        usualMessageHandler(type, context, message);
}

/// The offscreen platform's screen, of the size WIDTHxHEIGHT in $QVT_TEST_SCREEN: the size that the windows of a
/// test program are meant to fit. Without it the platform's own, which is smaller than any desk has.
QByteArray offscreenPlatform(const QTemporaryDir& folder) {
    static const QRegularExpression size("^(\\d+)x(\\d+)$");
    const QRegularExpressionMatch wanted = size.match(qEnvironmentVariable("QVT_TEST_SCREEN"));
    if (!wanted.hasMatch())
        return "offscreen";
    QFile file(folder.filePath("screen.json"));
    if (!file.open(QIODevice::WriteOnly))
        return "offscreen";
    file.write(QString(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": %1, "height": %2,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}],
                          "windowFrameMargins": false})")
                   .arg(wanted.captured(1), wanted.captured(2))
                   .toUtf8());
    return "offscreen:configfile=" + QFile::encodeName(file.fileName());
}

} // namespace

int main(int argc, char** argv) {
    const QTemporaryDir folder;
    if (qEnvironmentVariableIsEmpty("QVT_TEST_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", offscreenPlatform(folder));
    // The driver needs an event loop that says when it has nothing left to do.
    qputenv("QT_NO_GLIB", "1");
    usualMessageHandler = qInstallMessageHandler(dropPlatformChatter);
    testing::InitGoogleMock(&argc, argv);
    QApplication application(argc, argv);
    forms::applyTheme();
    return RUN_ALL_TESTS();
}

/// For the leak checker: the database's client library never frees a few things of its own.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfbclient\nleak:libtommath\nleak:gconv\n";
}
