#include "QVT/contractors/CsvExport.h"

#include "QVT/core/Main.h"
#include "lib/db/DataSet.h"
#include "lib/forms/Message.h"
#include "lib/platform/Shell.h"
#include "lib/report/Csv.h"

#include <QApplication>
#include <QDir>

using namespace forms;

void exportToCsv(const QString& status, const QString& fileName, const QString& queryName, const QString& sql,
                 const db::Params& params) {
    std::optional<BusyCursor> busy(std::in_place);
    Main->setStatus(0, status);
    const auto clearStatus = qScopeGuard([] { Main->setStatus(0, {}); });
    const QString folder = settings.ExportDir;
    QDir().mkpath(folder);
    const std::optional<QString> path = report::exportPath(folder, report::fileNameFrom(fileName));
    const auto failed = [] {
        showError(QApplication::applicationName(), {"File write error.", "Please close file before exporting"});
    };
    if (!path)
        return failed();
    db::DataSet query(dmLocalStore->IB_TransactionAdmin, queryName, sql);
    query.open(params);
    try {
        report::writeCsv(*path, query.columns(), query.rows());
    } catch (const std::exception&) {
        return failed();
    }
    busy.reset();
    Main->setStatus(0, {});
    const Message opened{QApplication::applicationName(),
                         Kind::Confirmation,
                         {"", "Export complete", "Open export file now in Excel? "},
                         {{mrYes, "Yes"}, {mrCancel, "Cancel"}}};
    if (forms::show(opened) == mrYes)
        platform::openFile(*path);
}
