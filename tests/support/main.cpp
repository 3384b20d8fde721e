#include "lib/forms/Theme.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <gmock/gmock.h>

namespace {

QtMessageHandler usualMessageHandler = nullptr;

/// The offscreen platform complains of every window that is raised or resized.
void dropPlatformChatter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith("This plugin does not support"))
        usualMessageHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    // The windows are made for a screen of 1280 × 1024, and one of the offscreen platform's own size (800 pixels
    // square) would push what drops or pops up past it back to the left.
    QTemporaryFile screens(QDir::tempPath() + "/qvt-screen-XXXXXX.json");
    if (qEnvironmentVariableIsEmpty("QVT_TEST_DISPLAY")) {
        if (!screens.open() ||
            screens.write(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1280, "height": 1024,
                                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0 ||
            !screens.flush())
            qFatal("The tests' screen cannot be described in %s", qPrintable(screens.fileName()));
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    }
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
