#include "QVT/Program.h"
#include "lib/forms/Theme.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    forms::applyTheme();
    return TProgram(QApplication::arguments().mid(1)).run();
}
