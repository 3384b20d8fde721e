// The picture that shows for the first three seconds, or until it is clicked.
#pragma once

#include <QSplashScreen>

class TSplash : public QSplashScreen {
public:
    TSplash();
};
