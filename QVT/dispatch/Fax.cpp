#include "QVT/dispatch/Fax.h"

#include "QVT/core/ErrorReports.h"
#include "QVT/core/Main.h"
#include "QVT/core/Settings.h"
#include "QVT/dispatch/ReportRun.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/net/FaxServer.h"
#include "lib/report/Files.h"

using platform::deployment;
using platform::TFax;
using platform::TFaxServer;

namespace {

TFaxServer serviceLogin(const QString& password) {
    return {settings.FaxServerName, deployment("Fax/User"), password};
}

TFaxServer testLogin(const QString& server) {
    return {server, deployment("Fax/TestUser"), {}};
}

/// The server reads no prepared reports, so one of those travels as a PDF made in `folder`.
QString faxable(const QString& path, const QTemporaryDir& folder) {
    if (!path.endsWith(".qrp", Qt::CaseInsensitive))
        return path;
    const QString pdf = folder.filePath("fax.pdf");
    report::writePdf(report::loadPrepared(path), pdf);
    return pdf;
}

struct ServerAnswer {
    int code;
    QString words;
};

ServerAnswer transmit(const FaxDocument& document) {
    const forms::BusyCursor busy;
    const QTemporaryDir folder;
    TFax fax(settings.UseTestFax ? testLogin(settings.FaxServerName) : serviceLogin(settings.FaxPWord));
    fax.ToName = document.recipientName;
    fax.ToFaxNumber = document.number;
    fax.IsFineMode = true;
    fax.Priority = 2;
    fax.UserComments = document.comments;
    if (const Outcome attached = outcomeOf([&] { fax.Attachments << faxable(document.attachment, folder); }); !attached)
        return {TFax::TransmissionError, attached.error};
    const int code = fax.Send();
    return {code, fax.failure()};
}

/// Returns whether the step of the test fax worked.
bool testStep(const QString& failure, const std::function<void()>& step) {
    try {
        const forms::BusyCursor busy;
        step();
        return true;
    } catch (const std::exception& error) {
        forms::showMessage(failure);
        reportException(error, false);
        return false;
    }
}

void addressTestFax(TFax& fax, const QString& path) {
    fax.ToName = deployment("Fax/TestName");
    fax.ToFaxNumber = deployment("Fax/TestNumber");
    fax.ToVoiceNumber = deployment("Fax/TestVoiceNumber");
    fax.ToCompany = deployment("Fax/TestCompany");
    fax.ToCityState = deployment("Fax/TestCityState");
    fax.IsFineMode = true;
    report::Report page{.title = "Test Fax",
                        .pageHeader = letterhead("Test Fax", {}),
                        .detail = report::label("This page tests the fax server. It needs no answer."),
                        .pageFooter = documentFooter({})};
    report::writePdf(page.prepare(), path);
    fax.Attachments << path;
}

} // namespace

QString faxNumberFor(const QString& recipientsNumber) {
    return settings.UseTestFax ? settings.TestFaxNo : recipientsNumber;
}

QString faxResultText(int code) {
    switch (code) {
    case 0: return "Fax has been successfully sent.";
    case 1: return "Line Busy";
    case 2: return "Transmission Error";
    case 3: return "Poor Quality";
    case 4: return "No Answer";
    case 19: return "Bad Phone";
    default: return "Unknown errorcode... please report errorcode: " + QString::number(code);
    }
}

Outcome SendRightFax(const FaxDocument& fax) {
    if (fax.number.trimmed().isEmpty()) {
        const QString reason = "No fax number supplied for " + fax.recipientName + ".";
        forms::showError("Fax Send Error", {reason, "Fax has failed"});
        return {reason};
    }
    const auto [code, words] = transmit(fax);
    if (code == TFax::Sent)
        return {};
    forms::showError("Fax Server Error",
                     {"There has been an error on selected Fax server [" + settings.FaxServerName + "].",
                      "Error reported was:", faxResultText(code), words});
    return {faxResultText(code)};
}

Outcome SendFax(const FaxDocument& fax) {
    const Outcome sent = SendRightFax(fax);
    Main->setStatus(0, sent ? faxResultText(TFax::Sent) : sent.error);
    return sent;
}

bool CheckFaxServer() {
    if (!settings.UseFax || !FaxServerReady())
        return false;
    const Outcome answered = outcomeOf([] {
        const forms::BusyCursor busy;
        serviceLogin(settings.UseFaxAuth ? settings.FaxPWord : QString()).CreateObject();
    });
    if (!answered)
        forms::showError("Fax Server Warning",
                         {"The selected Fax server [" + settings.FaxServerName + "] is not available.",
                          "Please correct before proceeding."});
    return bool(answered);
}

void ShowNoFaxTransport(const QString& problem) {
    forms::warn("No Fax Transport", {"There is no fax transport available at the moment.", "Problem Description:",
                                     problem, "Manual printing or re-faxing may be necessary."});
}

void testRightFax() {
    const QString testServer = deployment("Fax/TestServer");
    const TFaxServer server = testLogin(testServer.isEmpty() ? settings.FaxServerName : testServer);
    const QTemporaryDir folder;
    TFax fax(server);
    if (!testStep("Failed to create Fax Server Object", [&] { fax = server.CreateObject(); }) ||
        !testStep("Failed to create Fax Document Object", [&] { addressTestFax(fax, folder.filePath("test.pdf")); }))
        return;
    const int code = fax.Send();
    forms::showMessage(code == TFax::Sent ? "Test Fax Tested OK" : "Error sending test fax: " + QString::number(code));
}
