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
};

/// An ordinary user sees and changes only his own record; the others need the role RDB$ADMIN or SYSDBA.
class Users {
public:
    explicit Users(Login login);

    std::optional<User> find(const QString& login) const;
    std::vector<User> list() const;
    void add(const User& user, const QString& password);
    /// Sets the names, and the password when one is given.
    void modify(const User& user, const std::optional<QString>& password = {});
    void remove(const QString& login);

private:
    Login login_;
};

} // namespace db
