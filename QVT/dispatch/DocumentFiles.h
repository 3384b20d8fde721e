// The files of a call-centre document, and what its senders have in common.
#pragma once

#include "lib/report/Report.h"

/// A number as it stands in file names and subjects.
QString sevenDigits(qint64 id);

/// Narrow at the top and the bottom for a fax, with room for a printer's edges otherwise.
report::Margins documentMargins(bool faxing, double faxMargin);

struct DocumentFiles {
    QString pdf;
    QString forFax; ///< the PDF, or the prepared report while UseRightFax is off
};

/// Writes the document into the CallCentre folder, where it stays.
DocumentFiles keepDocument(const report::Document& pages, const QString& name, const QString& title, bool faxing);

/// The refusal to start a document while another of its kind is under way. Returns its text.
QString refuseSecondDocument();

/// Which kinds of document are being built now, in Main->part<TDocumentsUnderWay>().
struct TDocumentsUnderWay {
    bool purchaseOrder = false;
    bool coverSheet = false; ///< of a job comment's fax or memo
    bool currentWork = false;
    bool survey = false;
};

/// Why a contractor gets no e-mail.
QString noEmailAddress(const QString& contractorName);

/// Shows how far the sending has come while the marker debub.txt exists.
void traceStep(const QString& step);

/// "Document Directory Invalid": tells the user and aborts the command.
void requireDocumentFolder();
