#include "QVT/core/AppException.h"

#include "QVT/core/ErrorReports.h"
#include "QVT/core/Main.h"
#include "lib/db/Error.h"
#include "lib/forms/Message.h"
#include "lib/platform/Machine.h"
#include "lib/platform/net/CrashReporter.h"

using namespace forms;

namespace {

/// The unique keys that have a dialog of their own.
const QString PortfolioCodeTaken = "UNQ_QVTCLIENTTYPE";
const QString WorkOrderTaken = "UNQ_QVTWORKORDER";

const db::Error* databaseError(const std::exception& exception) {
    return dynamic_cast<const db::Error*>(&exception);
}

/// The server's refusals that are expected in daily work, and so not reported.
constexpr long ExpectedCodes[] = {db::code::InvalidBlobId, db::code::NoPermission,   db::code::LoginFailed,
                                  db::code::Unreachable,   db::code::UpdateConflict, db::code::LockConflict,
                                  db::code::DynamicSql,    db::code::Shutdown};

/// A lost server fails each call that follows in the same command, and the command's own tidying up after it: the user
/// hears of it once, and again only for a command that he starts once this one is over.
bool serverLossTold = false;

void tellOfServerLoss(const std::function<void()>& tell) {
    if (std::exchange(serverLossTold, true))
        return;
    // Once the message has gone, as a message lets queued calls run; and only once the command is over, as what it
    // does after the message may let them run too.
    const auto over = qScopeGuard([] { forms::afterCommand([] { serverLossTold = false; }); });
    tell();
}

/// One error on its way through the known failures.
class Failure {
public:
    explicit Failure(const std::exception& exception)
        : exception_(exception), text_(exception.what()), shown_(messageOf(exception)), code_(db::codeOf(exception)) {
        if (const db::Error* error = databaseError(exception))
            refused_ = error->refused(), key_ = error->constraint();
    }

    void answer() const {
        if (!answerAccess() && !answerInput() && !answerEnvironment() && !answerProgram())
            fromServer() ? answerDatabaseError() : answerUnknownError();
    }

private:
    /// Words that come from elsewhere than the server: this program, Qt, the system. Among them are some that nothing
    /// here produces, which are answered as the list of known failures has them all the same: "Login failed", "The
    /// window does not have scroll bars", "Use escape key to abandon changes" (told by the boxes themselves), "Out of
    /// system resources", "Abstract Error", "dataset is busy fetching data", "Dataset is currently fetching", "make a
    /// visible window modal" and "Unknown error message".
    bool has(const QString& part) const { return text_.contains(part); }
    bool is(long code) const { return code_ == code; }
    /// The database's own exceptions are worded for the user, and are answered as any other.
    bool fromServer() const { return code_ != 0 && code_ != db::code::UserException; }

    /// True for OK. A dialog that is closed otherwise leaves the error to the later tests.
    static bool acknowledged(const QString& caption, Kind kind, const QStringList& lines) {
        return show({caption, kind, lines}) == mrOk;
    }

    static bool cancelsEdits(const QString& caption, const QStringList& lines) {
        if (!acknowledged(caption, Kind::Warning, lines))
            return false;
        dmLocalStore->cancelAllEdits();
        return true;
    }

    static void okOrExit(const QString& caption, const QStringList& lines) {
        if (show({caption, Kind::Error, lines, {{mrOk, "OK"}, {mrCancel, "Exit"}}}) != mrOk)
            dmLocalStore->endProgram();
    }

    static QStringList loginProblem(const QString& advice) {
        QStringList lines{"There a problem with your login....", "Your username or password are not valid,",
                          "OR your role is incorrectly selected.", ""};
        if (platform::capsLockOn())
            lines << "Your CAPS LOCK is ON";
        return lines << advice << "";
    }

    static void refuseEdit(const QString& reason) {
        warn("No Permission", {"You do not have permission", "To edit data under the current login.", reason});
    }

    bool refusedToRead() const {
        QStringList lines{
            "There is a problem with your login....",       "Your username or password are not valid,",
            "OR your role is incorrectly selected.",        "Please try again or request your Application",
            "Administrator to correct your login details.", "The application will now exit."};
        if (settings.Debug)
            lines << "Message as follows:" << shown_;
        if (!acknowledged("Permissions Error", Kind::Error, lines))
            return false;
        dmLocalStore->endProgram();
        return true;
    }

    bool answerAccess() const {
        if (has("Login failed"))
            dmLocalStore->ProgramEnding = true;
        else if (is(db::code::LockConflict))
            warn("Edit Conflict", {"Someone else is editing this record.",
                                   "You may: ", "   wait and try to refresh the data before trying to edit again,",
                                   "or", "   return to make your changes at a later time.",
                                   "This conflict has been emailed to zorv for analysis.", shown_});
        else if (is(db::code::UpdateConflict))
            showError("Record Version Superceded",
                      {"Someone else has already saved their work on this record",
                       "and it is different to the way it was when you opened it.",
                       "You must: ", "   refresh your view on this record before attempting to make changes."});
        else if (refused_ == db::Refused::Read)
            return refusedToRead();
        else
            return refused_ == db::Refused::Write &&
                   cancelsEdits("Permissions Error",
                                {"You do not have permission", "to edit data under the current login.",
                                 "[update/write access]"});
        return true;
    }

    bool answerInput() const {
        if (has("File could not be created")) {
            warn("File Creation Error", {"The file you were trying to create (.pdf)",
                                         "has not been created. Check your preferences and try again."});
            return true;
        }
        if (key_ == PortfolioCodeTaken &&
            cancelsEdits("ClientType Code", {"Portfolio codes MUST be unique and this one is already used.",
                                             "Please try again with a unique code."}))
            return true;
        if (has("Value out of range")) {
            showError("Database Busy", {"The number you have entered", "is too large for this field."});
            return true;
        }
        if (has("is not a valid integer value") || has("The window does not have scroll bars"))
            return true;
        const QString escape = "Use escape key to abandon changes.";
        return (has("is not a valid date and time") &&
                cancelsEdits("Invalid Data", {"Invalid date or time value", "Edits will be cancelled."})) ||
               (has("is not a valid floating point value") &&
                acknowledged("Invalid Data", Kind::Warning, {"Invalid floating point value", escape})) ||
               (has("Use escape key to abandon changes") &&
                acknowledged("Invalid Data", Kind::Warning, {"Invalid date or time value", escape}));
    }

    bool answerEnvironment() const {
        if (has("There is no default printer currently selected") &&
            acknowledged("Default Printer Error", Kind::Error,
                         {"A default printer is not selected", "Printing/faxing operations will fail.",
                          "Rectify before continuing."}))
            return true;
        if (has("Cannot print to")) {
            showError("Printer Error", {shown_});
        } else if (is(db::code::Unreachable)) {
            tellOfServerLoss([] {
                okOrExit("Server Not Available",
                         {"There a problem with the server....", "it is either not available to you or it is offline.",
                          "Please check the application preferences  ", "or exit the application now."});
            });
        } else if (is(db::code::LoginFailed)) {
            okOrExit("Password Error", loginProblem("Click OK to try again or Exit the Application"));
        } else if (has("Your user name and password are not defined")) {
            showError("Password Error", loginProblem("Click OK to Exit the Application"));
            dmLocalStore->endProgram();
        } else {
            return has("Out of system resources");
        }
        return true;
    }

    bool answerProgram() const {
        if (has("Abstract Error") || is(db::code::DynamicSql))
            return true;
        if (is(db::code::InvalidBlobId))
            reportException(exception_, false);
        else if (has("Dataset is readonly"))
            refuseEdit("[dataset readonly]");
        else if (has("Cannot Edit current Row") || has("Cannot Insert a new Row"))
            refuseEdit("[no edit-no insert]");
        else if (key_ == WorkOrderTaken)
            showError("Unique Constraint Violation",
                      {"You are trying to save two identical WorkOrders", " for the same client. Please try again."});
        else if (has("dataset is busy fetching data") || has("Dataset is currently fetching"))
            Main ? Main->setStatus(0, "Busy fetching records....") : void();
        else if (has("make a visible window modal") || has("Unknown error message"))
            return true;
        else if (is(db::code::Shutdown))
            showError("Connection Shutdown", {"The Administrator has disconnected this session.",
                                              "Please exit and restart if you wish to continue."});
        else if (dynamic_cast<const db::BadValue*>(&exception_))
            warn("Invalid Data", {shown_});
        else
            return false;
        return true;
    }

    void answerDatabaseError() const {
        // First, so that the report is made even if the operator then ends the program.
        reportException(exception_);
        if (acknowledged("Database Error", Kind::Error,
                         {"There has been a database error.", "The exception message is as follows:", shown_,
                          "The application may cease to function correctly.",
                          "You are advised to close the application and start again.",
                          "If this problem persists, please contact application support.",
                          "Click OK to exit the application now."}))
            dmLocalStore->endProgram();
    }

    void answerUnknownError() const {
        const bool exit =
            confirm("Unknown Error",
                    {"There has been an unknown exception.", "The exception message is as follows:", shown_,
                     "You may choose to Cancel and continue here and try to save your work",
                     "Click OK to exit the application now.",
                     "Details of this error will be sent to the developer in either case."},
                    Kind::Error);
        reportException(exception_);
        if (exit)
            dmLocalStore->endProgram();
    }

    const std::exception& exception_;
    const QString text_;
    const QString shown_;
    const long code_;
    db::Refused refused_ = db::Refused::Nothing;
    QString key_; ///< the unique key that a write would have broken
};

} // namespace

void AppException(const std::exception& exception) {
    try {
        Failure(exception).answer();
    } catch (const std::exception& further) {
        qWarning().noquote() << "While handling an error:" << messageOf(further);
    } catch (const db::Abort&) {
    }
}

QString messageOf(const std::exception& exception) {
    return platform::withoutPasswords(QString(exception.what()).trimmed(), passwordsInUse());
}

bool ZuvideLogV71ExceptionNotify(const std::exception& exception) {
    static const QStringList expected{
        "There is no default printer currently selected",
        "Cannot Edit current Row",
        "Cannot Insert a new Row",
        "is not a valid date and time",
        "is not a valid integer value",
        "Use escape key to abandon changes",
        "dataset is busy fetching data",
        "Dataset is currently fetching",
        "Login failed",
        "The window does not have scroll bars",
        "Your user name and password are not defined",
        "Value out of range",
        "Dataset is readonly",
        "Out of system resources",
        "is not a valid floating point value",
        "Abstract Error",
        "File could not be created",
        "make a visible window modal",
        "Unknown error message",
    };
    if (dmLocalStore->ReportAllErrors)
        return true;
    if (std::ranges::find(ExpectedCodes, db::codeOf(exception)) != std::end(ExpectedCodes))
        return false;
    if (const db::Error* error = databaseError(exception);
        error && (error->constraint() == PortfolioCodeTaken || error->constraint() == WorkOrderTaken))
        return false;
    const QString message = QString::fromUtf8(exception.what());
    return std::ranges::none_of(expected, [&](const QString& part) { return message.contains(part); });
}
