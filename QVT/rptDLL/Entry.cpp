// The library's one entry point. Nothing is thrown back to the program, and nothing of the library is left running
// when it returns, so that the program may unload it at once.
#include "QVT/rptDLL/ReportOptions.h"
#include "lib/forms/Message.h"
#include "lib/forms/Module.h"
#include "lib/platform/net/StackTrace.h"
#include "lib/report/Module.h"

#include <QApplication>

namespace {

QString text(const char* value) {
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

extern "C" __attribute__((visibility("default"))) short
OpenPrintDialog(quintptr parentWindow, const char* server, const char* path, const char* userName, const char* password,
                const char* sqlRole, const char* firstName, const char* lastName) noexcept {
    try {
        // The program has started the database client; this copy must not register handlers of its own with it.
        db::useStartedClient();
        forms::setExceptionHandler([](const std::exception& error) { forms::showError("Error", {error.what()}); });
        QWidget* parent = parentWindow ? QWidget::find(WId(parentWindow)) : nullptr;
        if (!parent)
            parent = QApplication::activeWindow();
        const rpt::Caller caller{.login = {text(server), text(path), text(userName), text(password), text(sqlRole)},
                                 .firstName = text(firstName),
                                 .lastName = text(lastName),
                                 .hostFolder = QCoreApplication::applicationDirPath()};
        forms::guarded([&] {
            rpt::TfrmReportOptions dialog(caller, parent);
            dialog.LoadLists();
            dialog.showModal();
        });
    } catch (...) {
    }
    // What this copy of the layers keeps for later would stay behind, out of reach, once the library is unloaded.
    try {
        report::releaseCaches();
        forms::releaseApplication();
    } catch (...) {
    }
    platform::releaseThrowRecords();
    return 0;
}
