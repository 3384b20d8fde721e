#include "lib/platform/Machine.h"

#include "lib/platform/Deployment.h"

#include <QDir>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <pwd.h>
#include <unistd.h>

// Last, since its macros clash with Qt's names.
#include <X11/XKBlib.h>

namespace platform {

QString computerName() {
    return QSysInfo::machineHostName().section('.', 0, 0).toUpper();
}

QString userName() {
    const passwd* account = getpwuid(getuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString::number(getuid());
}

bool capsLockOn() {
    // Merely asking for the X11 interface crashes Qt on some other platforms.
    if (QGuiApplication::platformName() == "xcb") {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        XkbStateRec state{};
        return XkbGetState(x11->display(), XkbUseCoreKbd, &state) == Success && (state.locked_mods & LockMask);
    }
    // Other window systems do not tell, but the keyboard's lamp does.
    const QDir lamps("/sys/class/leds");
    return std::ranges::any_of(lamps.entryList({"*::capslock"}), [&](const QString& lamp) {
        QFile brightness(lamps.filePath(lamp + "/brightness"));
        return brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0;
    });
}

QString defaultPrinter() {
    return QPrinterInfo::defaultPrinterName();
}

QString printerFolder() {
    return deployment("Folders/Printer");
}

} // namespace platform
