#include "lib/forms/Theme.h"
#include "updater/UpdaterWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("zorv Updater");
    QApplication::setApplicationVersion(QVT_VERSION);
    forms::applyTheme();
    TSDIAppForm window;
    window.show();
    return QApplication::exec();
}
