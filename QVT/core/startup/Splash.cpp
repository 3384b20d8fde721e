#include "QVT/core/startup/Splash.h"

#include "lib/platform/Paths.h"

namespace {

QPixmap picture() {
    QPixmap result(313, 196);
    result.fill(Qt::white);
    QPainter(&result).drawPixmap(result.rect(), QPixmap(platform::programFile("splash-screen.BMP")));
    return result;
}

} // namespace

TSplash::TSplash() : QSplashScreen(picture(), Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    showMessage("Version " + QApplication::applicationVersion(), Qt::AlignRight | Qt::AlignBottom);
    QTimer::singleShot(3000, this, &QWidget::hide);
    qApp->installEventFilter(this);
}

bool TSplash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched))
        hide();
    return QSplashScreen::eventFilter(watched, event);
}
