#include "QVT/dispatch/ReportRun.h"

#include "QVT/core/LocalStore.h"
#include "QVT/core/Settings.h"
#include "QVT/images/Images.h"
#include "lib/platform/Machine.h"
#include "lib/platform/Paths.h"
#include "lib/report/Error.h"
#include "lib/report/Frame.h"
#include "lib/report/Printing.h"
#include "lib/report/StandardPreview.h"

using namespace report;

namespace {

bool prints(Output output) {
    return output == Output::Print || (output == Output::AsPreferred && settings.DirectPrint);
}

TQRStandardPreview::Options previewOptions() {
    return {.folder = settings.DataDir, .userName = operatorName(), .icon = dmImages::icon};
}

} // namespace

Source reportQuery(const QString& sql, const db::Params& params) {
    return reportQuery(dmLocalStore->IB_TransactionReport, sql, params);
}

Source reportQuery(db::Transaction& transaction, const QString& sql, const db::Params& params) {
    return report::readRows(transaction, "ReportQuery", sql, params);
}

db::Value firstValue(const Source& source, const QString& column) {
    if (const auto value = source->value(0, column))
        return *value;
    throw Error("The query has no column " + column + ".");
}

Element reportLogo(int pixelsWide, int pixelsHigh) {
    return logoPicture(QImage(platform::programFile("kvraRiraZez.bmp")), pixelsWide, pixelsHigh);
}

QString operatorName() {
    return dmLocalStore->operatorName();
}

Band listingHeader(const QString& title) {
    return report::listingHeader(title, operatorName(), platform::computerName());
}

Band letterhead(const QString& title, const std::vector<Element>& facts, const Element& logo, const QString& address) {
    return report::letterhead(title, facts, logo, address, platform::computerName());
}

Band reportFooter(const QString& formNumber, const QStringList& notes, const Element& logo) {
    return report::reportFooter(formNumber, notes, logo);
}

Band documentFooter(const QString& formNumber) {
    return report::documentFooter(formNumber);
}

void runReport(Report form, Output output) {
    if (prints(output))
        outputReport(form.prepare(), output);
    else
        TQRStandardPreview(previewOptions()).preview(form);
}

bool outputReport(const Document& pages, Output output) {
    if (!prints(output)) {
        TQRStandardPreview window(previewOptions());
        window.preview(pages);
        return window.hasPrinted();
    }
    if (const Outcome printed = tryPrint(pages); !printed)
        throw Error(printed.error);
    return true;
}

Outcome tryPrint(const Document& pages) {
    return {print(pages).error};
}
