#include "QVT/Program.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return TProgram(QApplication::arguments().mid(1)).run();
}
