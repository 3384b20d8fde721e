#include "lib/platform/Dialer.h"

#include "lib/platform/Deployment.h"
#include "lib/platform/Shell.h"

#include <QRegularExpression>
#include <QSerialPort>

namespace platform {
namespace {

constexpr int longestDesktopNumber = 80;
constexpr int writeTimeoutMs = 5000;

struct Texts {
    QString confirmation, openFailure, pickUp, dialFailure;
};

const Texts& textsIn(TLanguage language) {
    static const Texts texts[] = {
        {"About to dial the number %1. Are you sure?", "Unable to open %1", "Pick up phone", "Unable to dial number"},
        {"Weet u zeker dat u nummer %1 wilt kiezen ?", "Kan %1 niet openen", "Pak de telefoon op",
         "Kan dit nummer niet kiezen"},
        {"Wollen Sie die Nummer %1 wählen ?",
         "Fehler beim Ansprechen des COM %1 Ports. Bitte überprüfen Sie, ob das Modem richtig angeschlossen ist und ob "
         "keine weitere Kommunikationssoftware aktiv ist.",
         "Nummer gewählt - Bitte nehmen Sie den Hörer ab und klicken dann auf OK",
         "Kann die angegebene Nummer nicht erreichen !"},
    };
    return texts[language];
}

bool sendLine(QSerialPort& port, const QString& command) {
    port.write(command.toLatin1() + "\r\n");
    return port.waitForBytesWritten(writeTimeoutMs) && port.bytesToWrite() == 0;
}

QString dialByDesktop(const QString& number) {
    // Cutting a long number short would call someone else.
    if (number.isEmpty() || number.size() > longestDesktopNumber)
        return "TapiInvalidAddress";
    QUrl call("tel:");
    call.setPath(number);
    return openUrl(call, Launch::Wait::Briefly) ? "TapiConnected" : "TapiNotAvailable";
}

} // namespace

QString dialCharacters(const QString& number) {
    return QString(number).remove(QRegularExpression("[^0-9*#+,]"));
}

void TDialer::Dial(QString& status) const {
    if (Mode == mTapi)
        status = dialByDesktop(dialCharacters(NumberToDial));
    else if (!Confirm || prompt(Message::Question, textsIn(Language).confirmation.arg(NumberToDial)))
        status = dialByModem(dialCharacters(NumberToDial));
}

QString TDialer::dialByModem(const QString& number) const {
    const Texts& texts = textsIn(Language);
    const QString portName = "COM" + QString::number(ComPort + 1);
    QSerialPort port(deployment("Dialler/" + portName));
    if (!port.open(QIODevice::WriteOnly)) {
        prompt(Message::Error, texts.openFailure.arg(portName));
        return "COMOPENERROR";
    }
    if (number.isEmpty() || !sendLine(port, DialCommand + number)) {
        prompt(Message::Error, texts.dialFailure);
        return "DIALERROR";
    }
    prompt(Message::Information, texts.pickUp);
    sendLine(port, "ATH"); // the handset carries the call from here
    return "OK";
}

} // namespace platform
