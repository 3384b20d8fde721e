#include "QVT/dispatch/PrintOptions.h"

#include "QVT/core/Guards.h"
#include "QVT/core/LocalStore.h"
#include "QVT/core/Main.h"
#include "lib/forms/Message.h"
#include "lib/platform/Paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <dlfcn.h>

namespace {

using OpenPrintDialog = short (*)(quintptr, const char*, const char*, const char*, const char*, const char*,
                                  const char*, const char*);

} // namespace

void PrintOptionsClick() {
    requireConnection();
    openReportLibrary(platform::programFile(reportLibraryFile));
}

void openReportLibrary(const QString& path) {
    if (!QFileInfo::exists(path))
        return forms::showError("Print Library Missing",
                                {"Report library extenstion file is missing.", "Print Options are not available."});
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    const auto entry = library ? reinterpret_cast<OpenPrintDialog>(dlsym(library, "OpenPrintDialog")) : nullptr;
    if (!entry) {
        if (library)
            dlclose(library);
        return forms::showError("Error", {QString("Unable to load %1").arg(QFileInfo(path).fileName())});
    }
    {
        const AutoSaveSuspended timer;
        const db::Login login = dmLocalStore->freshLogin();
        const QByteArray server = login.server.toUtf8(), database = login.database.toUtf8(), user = login.user.toUtf8(),
                         password = login.password.toUtf8(), role = login.role.toUtf8(),
                         first = dmLocalStore->OperatorFirstName.toUtf8(),
                         last = dmLocalStore->OperatorLastName.toUtf8();
        entry(quintptr(Main->winId()), server, database, user, password, role, first, last);
        QCoreApplication::processEvents();
    }
    dlclose(library);
}
