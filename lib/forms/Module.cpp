#include "lib/forms/Module.h"

#include "lib/forms/detail/Input.h"

#include <QCoreApplication>

namespace forms {

void releaseApplication() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    input::unwatch();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace forms
