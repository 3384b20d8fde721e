// The exceptions of the database layer.
#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

namespace db {

namespace code {
constexpr long LockConflict = 335544345;   ///< someone is editing the row now
constexpr long UpdateConflict = 335544336; ///< the row has changed since it was read
constexpr long NoPermission = 335544352;
constexpr long LoginFailed = 335544472;
constexpr long Unreachable = 335544721;
constexpr long UniqueKey = 335544665;
constexpr long UserException = 335544517;
constexpr long DynamicSql = 335544569; ///< a statement that does not prepare
constexpr long InvalidBlobId = 335544329;
constexpr long Shutdown = 335544856;        ///< an administrator ended the attachment
constexpr long NoCurrentRecord = 335544348; ///< the row was erased by another as this statement came to it
constexpr long ErasedRecord = 335544382;    ///< the row to change has been erased
} // namespace code

/// What the server refused the user: to read, or to change (a right that the login lacks, or any write in a read-only
/// transaction). Its first code says no permission for either.
enum class Refused { Nothing, Read, Write };

/// A refusal by the server, or by this layer (code 0: "Dataset is readonly", "Cannot Edit current Row").
/// The server's read "ISC ERROR CODE:n" and then its text; an exception of the database's own is its bare text.
/// Tell them apart by code(), an exception of the database's own by its name (Connection::raised()), a broken key by
/// constraint() and a refused read or write by refused(), never by their words.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, long code = 0, QList<long> codes = {})
        : std::runtime_error(message.toStdString()), code_(code), codes_(std::move(codes)) {}

    QString message() const { return QString::fromUtf8(what()); }
    /// The case: the server's first code, or the one that this layer knows it by (a lock conflict, a lost server).
    long code() const { return code_; }
    /// Every code that the server gave, in its order; empty for this layer's own.
    const QList<long>& codes() const { return codes_; }
    bool isLockConflict() const { return code_ == code::LockConflict; }
    bool isUpdateConflict() const { return code_ == code::UpdateConflict; }
    bool isConflict() const { return isLockConflict() || isUpdateConflict(); }
    /// Another transaction erased the row that a statement meant to change.
    bool isRowGone() const { return code_ == code::NoCurrentRecord || code_ == code::ErasedRecord; }
    /// The number of the database's own exception that refused; 0 for any other error.
    long exceptionNumber() const { return exceptionNumber_; }
    /// Its name, as the server gave it with the refusal: for a refusal where no statement can ask the database the
    /// number (Connection::raised()), as when the database refuses a connection. Empty for any other error.
    const QString& exceptionName() const { return exceptionName_; }
    /// The unique or primary key, or the unique index, that a write would have broken; empty for any other error.
    const QString& constraint() const { return constraint_; }
    /// Whether the server refused to let the user read or change; Refused::Nothing for any other error.
    Refused refused() const { return refused_; }

private:
    friend class Status;
    friend Error accessRefused(Refused what, const QString& text, QList<long> codes);

    long code_;
    QList<long> codes_;
    long exceptionNumber_ = 0;
    QString exceptionName_;
    QString constraint_;
    Refused refused_ = Refused::Nothing;
};

/// An error in the server's form: "ISC ERROR CODE:n", then the text.
Error serverError(long code, const QString& text, QList<long> codes = {});
/// The server's refusal to let the user read or change, in its form (no permission, then the text).
Error accessRefused(Refused what, const QString& text, QList<long> codes = {});

/// The code of a database error; 0 for any other exception.
inline long codeOf(const std::exception& exception) {
    const auto* error = dynamic_cast<const Error*>(&exception);
    return error ? error->code() : 0;
}

/// A value that its column cannot take. The message is fit to show to the user.
class BadValue : public Error {
public:
    using Error::Error;
};

/// A number too large for its place.
class OutOfRange : public BadValue {
public:
    using BadValue::BadValue;
};

/// What a number too large for its place is refused with.
inline OutOfRange outOfRange() {
    return OutOfRange("Value out of range");
}

/// Ends a command silently, once the user has been told what there is to tell. Deliberately no std::exception.
struct Abort {};

/// A commit that the transaction's owner holds back, the user having chosen to finish something first: the command
/// ends, and the transaction stays as it was for him to finish. Whoever commits several transactions goes on with the
/// others and then passes it on.
struct CommitHeld : Abort {};

} // namespace db
