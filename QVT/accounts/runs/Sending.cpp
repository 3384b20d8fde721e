#include "QVT/accounts/runs/Sending.h"

#include "QVT/dispatch/ReportRun.h"
#include "lib/platform/Paths.h"

namespace {

bool paperIsOff() {
    return platform::markerExists("APARAbort.txt");
}

} // namespace

Outcome mailTaxDocument(DocumentMail mail) {
    if (platform::markerExists("APARPrintAbort.txt") && !QFile::exists(mail.Attachment))
        return {};
    mail.showFailure = false;
    return EmailDocument(mail).wait();
}

Outcome faxTaxDocument(const FaxDocument& fax) {
    return paperIsOff() ? Outcome() : SendFax(fax);
}

Outcome printTaxDocument(const report::Document& pages) {
    return paperIsOff() ? Outcome() : tryPrint(pages);
}
