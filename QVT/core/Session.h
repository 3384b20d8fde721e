// Who is logged in, under which role, and how far the session has come. Reached as dmLocalStore.
#pragma once

#include "lib/db/Users.h"

#include <QStringList>

enum class Role { Operator, Accounts, DbAdmin, Manager, RdbAdmin };

/// The roles' names on the server, in the order of Role.
inline const QStringList RoleNames{"OPERATOR", "ACCOUNTS", "DBADMIN", "MANAGER", "RDB$ADMIN"};
inline const QString LoginPrefix = QStringLiteral("0Q0");
inline const QString SystemLogin = QStringLiteral("SYSDBA");

/// The operator code of a login: without its prefix. SYSDBA stays whole.
QString operatorCodeOf(const QString& login);

class TSession {
public:
    TSession();

    db::Connection IB_Connection1;

    /// With its prefix: "0Q0OP1".
    QString loginName() const { return IB_Connection1.login.user; }
    /// As the audit columns hold it: "OP1".
    QString operatorCode() const { return operatorCodeOf(loginName()); }
    /// The login from its fourth character on, whoever it is: "OP1", but "DBA" for SYSDBA.
    QString loginWithoutPrefix() const { return loginName().mid(3, 32).toUpper(); }
    /// First and last name.
    QString operatorName() const { return OperatorFirstName + ' ' + OperatorLastName; }
    bool isSysdba() const { return loginName() == SystemLogin; }

    QString roleName() const { return IB_Connection1.login.role; }
    /// Any of them: roleIs(Role::Accounts, Role::Manager).
    bool roleIs(std::same_as<Role> auto... roles) const { return (... || (roleName() == RoleNames[int(roles)])); }
    /// DBADMIN or RDB$ADMIN.
    bool isAdmin() const { return roleIs(Role::DbAdmin, Role::RdbAdmin); }
    /// OPERATOR or an administrator: the roles that work from the job board.
    bool usesJobBoard() const { return roleIs(Role::Operator) || isAdmin(); }

    /// A user's names from the server's security database; empty ones for a user that this login cannot see.
    /// The login to log in afresh with now: after a password change, with the new password.
    db::Login freshLogin() const;
    db::User GetUserDetails(const QString& userName) const;
    /// After a login: a MANAGER's transactions become read-only, and the operator's names are read.
    void applyLogin();

    /// Ends the program once the running command has returned. What has not been committed is rolled back.
    void endProgram();
    /// endProgram() has been called.
    bool hasEnded() const { return ended_; }
    db::Signal<> onEnd;

    QString OperatorFirstName, OperatorLastName;
    QString OperatorEmail; ///< the security database keeps it as the middle name
    QString RoleOfTheDay;
    /// Set by a password change; the connection takes it at its next disconnect.
    QString ReplacementPassword;
    /// The role that the server refused this login on its password, which then works as MANAGER; empty when none.
    QString RefusedRole;

    bool SessionConnected = false; ///< the login succeeded
    bool ConnectionUsable = false;
    bool ProgramEnding = false;
    bool NewCalloutSession = false; ///< this copy of the program serves one call-out
    bool ForceSmtpCrashReports = false;
    bool ReportAllErrors = false; ///< the crash reporter's filter lets everything through

private:
    bool ended_ = false;
};
