// How the sending or printing of a document went.
#pragma once

#include "lib/platform/net/Network.h"

#include <QString>
#include <exception>
#include <optional>

/// True when it worked.
struct Outcome {
    QString error;           ///< fit to show and to record
    bool unanswered = false; ///< the server let the whole time-out go by, as it may for the next document too
    explicit operator bool() const { return error.isEmpty(); }
};

/// Runs `work`, and returns what it throws as the error.
template <class Work>
Outcome outcomeOf(Work work) {
    try {
        work();
        return {};
    } catch (const platform::NetworkError& error) {
        return {error.message(), error.timedOut()};
    } catch (const std::exception& error) {
        return {*error.what() ? QString::fromUtf8(error.what()) : QStringLiteral("Unknown Error")};
    }
}

/// What became of a document that may leave in several ways at once.
struct Delivery {
    std::optional<Outcome> fax; ///< none when no fax was attempted
    bool emailed = false;       ///< at least one e-mail was queued, or has gone where that is awaited
    bool emailedAfter = false;  ///< an e-mail was queued after the fax, and so reached the addressee all the same
    bool printed = false;       ///< a comment that was previewed went to the printer from there
    QString FaxErrorText;       ///< why it does not count as sent

    bool faxed() const { return fax && *fax; }
    /// Sent: the last way attempted decides, a fax unless an e-mail followed it, else a queued e-mail. Paper does not
    /// count.
    explicit operator bool() const { return fax && !emailedAfter ? faxed() : emailed; }
};
