#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QVT_TEST_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleMock(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

/// For the leak checker: the database's client library never frees a few things of its own.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfbclient\nleak:libtommath\nleak:gconv\n";
}
