#include "QVT/dispatch/DocumentFiles.h"

#include "QVT/core/Utilities.h"
#include "QVT/dispatch/PdfOutput.h"
#include "lib/forms/Message.h"
#include "lib/platform/Paths.h"
#include "lib/report/Files.h"

QString sevenDigits(qint64 id) {
    return ZeroPadInt64(7, id);
}

report::Margins documentMargins(bool faxing, double faxMargin) {
    const double ends = faxing ? faxMargin : 12.7;
    return {.left = 17, .top = ends, .right = 9, .bottom = ends};
}

DocumentFiles keepDocument(const report::Document& pages, const QString& name, const QString& title, bool faxing) {
    const QString path = documentPath("CallCentre/" + name);
    const QString pdf = ExportReportToPdf(pages, path, title);
    if (!faxing || settings.UseRightFax)
        return {pdf, pdf};
    report::savePrepared(pages, path + ".qrp");
    return {pdf, path + ".qrp"};
}

QString refuseSecondDocument() {
    const QString refusal = "Fax Not Sent - Please send again manually";
    forms::showMessage(refusal);
    return refusal;
}

QString noEmailAddress(const QString& contractorName) {
    return "No email addresses supplied for " + contractorName + ".";
}

void traceStep(const QString& step) {
    if (platform::markerExists("debub.txt"))
        forms::showMessage(step);
}

void requireDocumentFolder() {
    if (!QDir(settings.DataDir).exists())
        forms::refuse({"Document Directory Invalid",
                       forms::Kind::Error,
                       {"Document directory invalid or inaccessible", "Please check or reset before proceeding.", "",
                        "Check Paths & Settings tab of Application Preferences"},
                       {{forms::mrOk, "Ok"}}});
}
