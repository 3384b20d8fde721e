// The picture that shows for the first three seconds, or until it is clicked. It gives way to the first dialog, so
// that nobody types into a login prompt that it covers.
#pragma once

#include <QSplashScreen>

class TSplash : public QSplashScreen {
public:
    TSplash();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
