// The exceptions of the database layer.
#pragma once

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
} // namespace code

/// A refusal by the server, or by this layer (code 0: "Dataset is readonly", "Cannot Edit current Row").
/// The server's read "ISC ERROR CODE:n" and then its text; an exception of the database's own is its bare text.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, long code = 0) : std::runtime_error(message.toStdString()), code_(code) {}

    QString message() const { return QString::fromUtf8(what()); }
    long code() const { return code_; }
    bool isLockConflict() const { return code_ == code::LockConflict; }
    bool isUpdateConflict() const { return code_ == code::UpdateConflict; }
    bool isConflict() const { return isLockConflict() || isUpdateConflict(); }

private:
    long code_;
};

/// A value that its column cannot take. The message is fit to show to the user.
class BadValue : public Error {
public:
    using Error::Error;
};

/// What a number too large for its place is refused with.
inline BadValue outOfRange() {
    return BadValue("Value out of range");
}

/// Ends a command silently, once the user has been told what there is to tell. Deliberately no std::exception.
struct Abort {};

} // namespace db
