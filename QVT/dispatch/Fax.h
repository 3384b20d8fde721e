// Documents by fax. A send lasts until the fax server has queued or refused it; the windows keep painting meanwhile.
#pragma once

#include "QVT/dispatch/Outcome.h"

struct FaxDocument {
    QString number; ///< see faxNumberFor()
    QString recipientName;
    QString comments;
    QString attachment; ///< the full path of a PDF or a prepared report
};

/// The number to dial: in test mode the test number.
QString faxNumberFor(const QString& recipientsNumber);

/// Never throws: a failure is shown in a dialog and returned with its reason.
Outcome SendRightFax(const FaxDocument& fax);
/// The same, with the outcome in the status bar.
Outcome SendFax(const FaxDocument& fax);
/// The words for a result code of the fax server.
QString faxResultText(int code);

/// Whether faxing is on and the server takes our login; warns when it does not.
bool CheckFaxServer();
inline bool FaxServerReady() {
    return true;
}
inline bool FaxTransportAvailable() {
    return true;
}
void ShowNoFaxTransport(const QString& problem);

/// Help > Test Fax
void testRightFax();
