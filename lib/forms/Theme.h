// The program's looks, and the application object that nothing is thrown through.
#pragma once

#include <QApplication>

namespace forms {

/// One style, palette and type face whatever the desktop's are: the colours of grids and fields need a light ground.
void applyTheme();

/// Applies the theme. As a last resort it hands an exception that escaped every guard to the exception handler.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace forms
