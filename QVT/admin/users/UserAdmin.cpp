#include "QVT/admin/users/UserAdmin.h"

#include "QVT/admin/users/UserDialog.h"
#include "QVT/core/Session.h"
#include "lib/db/SqlText.h"

namespace {

bool isPlainName(const QString& name, int longest) {
    return !name.isEmpty() && name.size() <= longest &&
           std::ranges::all_of(name, [](QChar c) { return (c >= 'A' && c <= 'Z') || c.isDigit() || c == '_'; });
}

const QString RoleGranted = "SELECT COUNT(*) FROM RDB$USER_PRIVILEGES "
                            "WHERE RDB$USER=:USER AND RDB$PRIVILEGE='M' AND RDB$RELATION_NAME=:ROLENAME";

} // namespace

bool isOperatorCode(const QString& code) {
    return isPlainName(code, OperatorCodeLength);
}

QString twinOf(const QString& login) {
    return "0V0" + login.mid(3);
}

QString roleIdentifier(const QString& role) {
    const QString name = role.trimmed().toUpper();
    // The server's own administrator role is the one name with another character.
    if (name != RoleNames[int(Role::RdbAdmin)] && !isPlainName(name, 31))
        throw db::Error("\"" + role + "\" is no role name.");
    return db::quotedName(name);
}

TUserAdmin::TUserAdmin(db::Login login) : connection_(std::move(login)) {
    connection_.connect();
}

std::optional<db::User> TUserAdmin::find(const QString& login) const {
    return users().find(login);
}

void TUserAdmin::save(const UserChange& change) {
    if (!isOperatorCode(operatorCodeOf(change.login)))
        throw db::Error("\"" + change.login + "\" is no login name.");
    const db::User user{change.login, change.firstName, change.email, change.lastName, change.group};
    const bool added = !exists(change.login);
    if (added)
        users().add(user, change.password.value_or(QString()));
    else
        users().modify(user, change.password);
    try {
        transaction_.atomically([&] {
            if (!transaction_.value(RoleGranted, {{"USER", change.login}, {"ROLENAME", "MANAGER"}}).integer())
                transaction_.execute("GRANT MANAGER TO " + db::quotedName(change.login));
            replicate(change.login, user);
        });
    } catch (const db::Error& error) {
        // A login without his role and names is taken back while the server still answers.
        if (added && !dropped(change.login))
            throw UnfinishedUser(error.message(), error.code(), error.codes());
        throw;
    }
}

void TUserAdmin::rememberInitialPassword(const QString& password) {
    transaction_.atomically([&] {
        transaction_.execute("EXECUTE PROCEDURE QVTSETINITIALPASSWORD(:PASSWORD)", {{"PASSWORD", password}});
    });
}

bool TUserAdmin::dropped(const QString& login) const {
    try {
        users().remove(login);
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

void TUserAdmin::remove(const QString& login) {
    for (const QString& role : rolesOf(login))
        revoke(login, role);
    users().remove(login);
    transaction_.execute("EXECUTE PROCEDURE REPL_USERS_IU(:USERNAME, '', '', '', NULL)", {{"USERNAME", login}});
    transaction_.execute("UPDATE REPL_USERS SET OP='D' WHERE USER_NAME=:USERNAME", {{"USERNAME", login}});
    transaction_.commit();
}

QString TUserAdmin::resetPassword(const QString& login) {
    std::optional<db::User> user = find(login);
    if (!user)
        throw db::Error("There is no user " + login + '.');
    const QString password = MakePassword(8);
    user->groupId.reset();
    users().modify(*user, password);
    return password;
}

void TUserAdmin::grant(const QString& login, const QString& role) {
    const QString name = roleIdentifier(role);
    const db::Params params{{"USER", login}, {"ROLENAME", role.trimmed().toUpper()}};
    if (!transaction_.value("SELECT COUNT(*) FROM RDB$ROLES WHERE RDB$ROLE_NAME=:ROLENAME", params).integer())
        transaction_.execute("CREATE ROLE " + name);
    if (!transaction_.value(RoleGranted, params).integer())
        transaction_.execute("GRANT " + name + " TO " + db::quotedName(login));
    if (role == RoleNames[int(Role::RdbAdmin)])
        users().setAdministrator(login, true);
    if (const std::optional<db::User> user = find(login))
        replicate(login, *user);
    transaction_.commit();
}

void TUserAdmin::revoke(const QString& login, const QString& role) {
    const QString name = roleIdentifier(role);
    const auto grantors =
        transaction_.rows("SELECT RDB$GRANTOR FROM RDB$USER_PRIVILEGES "
                          "WHERE RDB$USER=:USER AND RDB$PRIVILEGE='M' AND RDB$RELATION_NAME=:ROLENAME",
                          {{"USER", login}, {"ROLENAME", role.trimmed().toUpper()}});
    for (const db::Row& grantor : grantors)
        transaction_.execute("REVOKE " + name + " FROM " + db::quotedName(login) + " GRANTED BY " +
                             db::quotedName(grantor.at(0).text().trimmed()));
    transaction_.commit();
    if (role == RoleNames[int(Role::RdbAdmin)] && exists(login))
        users().setAdministrator(login, false);
}

QStringList TUserAdmin::rolesOf(const QString& login) {
    QStringList roles;
    for (const db::Row& row : transaction_.rows("SELECT DISTINCT RDB$RELATION_NAME FROM RDB$USER_PRIVILEGES "
                                                "WHERE RDB$USER=:USER AND RDB$PRIVILEGE='M' ORDER BY 1",
                                                {{"USER", login}}))
        roles << row.at(0).text().trimmed();
    return roles;
}

void TUserAdmin::replicate(const QString& login, const db::User& names) {
    // Passwords stay in the security database: the procedure is given none.
    const QString sql = "EXECUTE PROCEDURE REPL_USERS_IU(:USERNAME, :FIRSTNAME, :LASTNAME, :EMAIL, NULL)";
    db::Params params{
        {"USERNAME", login}, {"FIRSTNAME", names.firstName}, {"LASTNAME", names.lastName}, {"EMAIL", names.middleName}};
    transaction_.execute(sql, params);
    if (exists(twinOf(login))) {
        params[0].value = twinOf(login);
        transaction_.execute(sql, params);
    }
}
