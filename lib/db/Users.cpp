#include "lib/db/Users.h"

#include "lib/db/SqlText.h"
#include "lib/db/Transaction.h"

namespace db {
namespace {

// The service is reached through SQL, which unlike the services API takes any value, also one that starts with '-'.
// Its statements have no parameters, so their values are quoted.

const QString Select = "SELECT U.SEC$USER_NAME, U.SEC$FIRST_NAME, U.SEC$MIDDLE_NAME, U.SEC$LAST_NAME, "
                       "(SELECT A.SEC$VALUE FROM SEC$USER_ATTRIBUTES A WHERE A.SEC$USER_NAME = U.SEC$USER_NAME "
                       "AND A.SEC$KEY = 'GROUPID') FROM SEC$USERS U";

/// Each call has a connection of its own, as the list of users stays as it was for the length of a transaction.
std::vector<Row> run(const Login& login, const QString& sql, const Params& params = {}) {
    Connection connection(login);
    connection.connect();
    Transaction transaction(connection, "Users");
    auto rows = transaction.rows(sql, params);
    transaction.commitAndClose();
    return rows;
}

User userOf(const Row& row) {
    return {row.at(0).text(), row.at(1).text(), row.at(2).text(), row.at(3).text(), row.at(4).text().toInt()};
}

QString clauses(const User& user, const std::optional<QString>& password) {
    const Column name{.length = 32};
    const auto quoted = [&](const QString& text) { return quotedText(name.accept(text).text()); };
    return quotedName(user.login.trimmed()) + (password ? " PASSWORD " + quotedText(*password) : QString()) +
           " FIRSTNAME " + quoted(user.firstName) + " MIDDLENAME " + quoted(user.middleName) + " LASTNAME " +
           quoted(user.lastName) +
           (user.groupId ? " TAGS (GROUPID = '" + QString::number(std::clamp(*user.groupId, 0, 999)) + "')"
                         : QString());
}

} // namespace

Users::Users(Login login) : login_(std::move(login)) {
    // No other role means anything to the service.
    if (login_.role.trimmed().toUpper() != "RDB$ADMIN")
        login_.role.clear();
}

std::optional<User> Users::find(const QString& login) const {
    const auto rows = run(login_, Select + " WHERE U.SEC$USER_NAME = :LOGIN", {{"LOGIN", login.trimmed().toUpper()}});
    return rows.empty() ? std::nullopt : std::optional(userOf(rows.front()));
}

std::vector<User> Users::list() const {
    std::vector<User> users;
    for (const Row& row : run(login_, Select + " ORDER BY U.SEC$USER_NAME"))
        users.push_back(userOf(row));
    return users;
}

void Users::add(const User& user, const QString& password) {
    run(login_, "CREATE USER " + clauses(user, password));
}

void Users::modify(const User& user, const std::optional<QString>& password) {
    run(login_, "ALTER USER " + clauses(user, password));
}

void Users::remove(const QString& login) {
    run(login_, "DROP USER " + quotedName(login.trimmed()));
}

void Users::setAdministrator(const QString& login, bool administrator) {
    run(login_, "ALTER USER " + quotedName(login.trimmed()) + (administrator ? " GRANT" : " REVOKE") + " ADMIN ROLE");
}

} // namespace db
