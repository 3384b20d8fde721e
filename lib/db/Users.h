// The server's security service: the users, their names and their passwords.
#pragma once

#include "lib/db/Connection.h"

#include <optional>

namespace db {

struct User {
    QString login;
    QString firstName;
    QString middleName;
    QString lastName;
    /// The server keeps no groups, so this is a tag of the user's: 0 as read when none has been set. A write without
    /// it leaves the tag alone.
    std::optional<int> groupId;
};

/// An ordinary user sees and changes only his own record; the others need the role RDB$ADMIN or SYSDBA.
class Users {
public:
    explicit Users(Login login);

    std::optional<User> find(const QString& login) const;
    std::vector<User> list() const;
    /// The password is taken whole.
    void add(const User& user, const QString& password);
    /// Sets the names and the group, and the password when one is given.
    void modify(const User& user, const std::optional<QString>& password = {});
    void remove(const QString& login);
    /// Lets the user manage users himself, or no longer, when he works under RDB$ADMIN.
    void setAdministrator(const QString& login, bool administrator);

private:
    Login login_;
};

} // namespace db
