// Dials a telephone number for the operator: through a modem on a serial port, or the desktop's tel: handler.
#pragma once

#include <QString>
#include <functional>

namespace platform {

/// The deployment file names the device behind each port.
enum TComPort { dpCOM1, dpCOM2, dpCOM3, dpCOM4 };
enum TLanguage { dlEnglish, dlDutch, dlGerman };
enum TMode { mDirect, mTapi };

/// The digits and the signs * # + and "," of a number; anything else could be a command to a modem.
QString dialCharacters(const QString& number);

class TDialer {
public:
    enum class Message { Question, Information, Error };

    /// Shows a message and returns once it is closed: false when a question was answered with No.
    using Prompt = std::function<bool(Message kind, const QString& text)>;

    explicit TDialer(Prompt prompt) : prompt(std::move(prompt)) {}

    TComPort ComPort = dpCOM1;
    bool Confirm = true; ///< in direct mode
    QString NumberToDial;
    TLanguage Language = dlEnglish;
    QString DialCommand = "ATDT";
    TMode Mode = mDirect;

    /// The status becomes "OK", "COMOPENERROR" or "DIALERROR" in direct mode, where a declined call leaves it as it
    /// was, and else "TapiConnected", "TapiNotAvailable" or "TapiInvalidAddress".
    void Dial(QString& status) const;

private:
    QString dialByModem(const QString& number) const;

    Prompt prompt;
};

} // namespace platform
