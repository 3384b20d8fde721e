#include "lib/forms/Theme.h"

#include <QApplication>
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
    if (qEnvironmentVariableIsEmpty("QVT_TEST_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
