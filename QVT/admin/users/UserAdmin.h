// What an administrator does to the logins and their roles, without a window. Each call commits what it did.
#pragma once

#include "lib/db/Transaction.h"
#include "lib/db/Users.h"

/// What Add User and Edit Details write.
struct UserChange {
    QString login; ///< with its prefix
    QString firstName, lastName, email;
    int group = 0;
    std::optional<QString> password; ///< only when it is to change
};

/// The security service made the login, but the database then failed to take his role and names; the two cannot
/// commit as one. Saving the same login again finishes it.
class UnfinishedUser : public db::Error {
public:
    using Error::Error;
};

/// Only these reach a statement as a name: the letters A to Z, digits and "_", 28 at most.
bool isOperatorCode(const QString& code);
/// The user's login in the sister product: "0V0" and the operator code.
QString twinOf(const QString& login);
/// The role's name as SQL takes it; throws for a name that is not a plain one.
QString roleIdentifier(const QString& role);

class TUserAdmin {
public:
    /// Works on an attachment of its own under the administrator's login.
    explicit TUserAdmin(db::Login login);

    db::Connection& connection() { return connection_; }
    db::Transaction& transaction() { return transaction_; }

    std::optional<db::User> find(const QString& login) const;
    bool exists(const QString& login) const { return find(login).has_value(); }
    /// Adds or modifies the login, and makes sure that he holds MANAGER. What it wrote to the database is undone on a
    /// failure, and so is a new login; one that cannot be taken back brings UnfinishedUser.
    void save(const UserChange& change);
    /// Tells the server the password that new logins are given, which it then refuses as anybody's own.
    void rememberInitialPassword(const QString& password);
    /// Drops the login and every role that he was granted, which a new login of his name would inherit.
    void remove(const QString& login);
    /// Sets a temporary password and returns it.
    QString resetPassword(const QString& login);
    /// Creates the role if need be. RDB$ADMIN also lets the user manage users.
    void grant(const QString& login, const QString& role);
    /// Whoever granted it.
    void revoke(const QString& login, const QString& role);
    QStringList rolesOf(const QString& login);

private:
    void replicate(const QString& login, const db::User& names);
    /// False when the login could not be dropped.
    bool dropped(const QString& login) const;
    db::Users users() const { return db::Users(connection_.login); }

    db::Connection connection_;
    db::Transaction transaction_{connection_, "IB_Transaction1"};
};
