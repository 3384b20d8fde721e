// Saves the report of an unexpected error, with the calls that led to it, as a compressed file and mails it.
#pragma once

#include "lib/platform/net/Mail.h"

namespace platform {

/// Both texts are free of passwords.
struct CrashReport {
    QString message;
    /// All that is sent: program, machine, error and stack trace.
    QString text;
};

/// Every hook is optional, and is called on the thread that reports.
class CrashReporter {
public:
    enum class SendMode { None = 0, MailClient = 1, Smtp = 2 };
    enum class Outcome {
        Filtered,
        Saved, ///< and not sent, because of the mode or the user's answer
        Sent,
        Failed,
    };

    SendMode sendMode = SendMode::None;
    Account smtp;
    Mailbox from;
    Mailbox to;
    /// Takes the report files; when empty, "CrashReports" in the application data folder does.
    QString outputFolder;

    /// Sees every error first; false drops the report.
    std::function<bool(const std::exception& error)> filter;
    /// Whether `dialog` is called.
    bool useDialog = false;
    /// Shows the report to the user; false keeps it from being sent.
    std::function<bool(const CrashReport&)> dialog;
    /// Tells the user why a report could not be saved or sent.
    std::function<void(const QString& reason)> failed;
    /// The passwords now in use. That of `smtp` need not be among them.
    std::function<QStringList()> passwords;

    /// Give it the caught exception itself, by reference: a copy does not know where it was thrown.
    Outcome report(const std::exception& error) const;

private:
    CrashReport describe(const std::exception& error) const;
    QString save(const CrashReport& report) const;
    void send(const CrashReport& report, const QString& file) const;
};

/// The text with asterisks in place of the given passwords, and of whatever it introduces as a password in SQL, an
/// address or a command line.
QString withoutPasswords(QString text, const QStringList& passwords = {});

} // namespace platform
