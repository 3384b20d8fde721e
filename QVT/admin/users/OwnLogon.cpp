#include "QVT/admin/users/OwnLogon.h"

#include "QVT/admin/users/UserAdmin.h"
#include "QVT/admin/users/UserDialog.h"
#include "QVT/core/ErrorReports.h"
#include "QVT/core/Main.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

/// Set by a password change; lasts until the program ends.
struct OwnLogonState {
    bool passwordChanged = false;
};

db::Login serviceLogin(const QString& user) {
    db::Login login = dmLocalStore->IB_Connection1.login;
    login.user = user;
    return login;
}

/// Whether the twin's password has been dated here: nobody but the twin and the administrators may look him up.
bool knowsTwin(db::Transaction& transaction, const QString& login) {
    return static_cast<bool>(
        transaction.row("SELECT FIRST 1 1 FROM USERAUDIT WHERE USER_NAME = :LOGIN", {{"LOGIN", twinOf(login)}}));
}

/// The names first, as the password that the connections log in with is the current one. The server dates a password
/// only when its own login sets it through QVTSETOWNPASSWORD, and refuses the initial password there.
void changeOwn(const db::User& user, const std::optional<QString>& password) {
    const db::Login login = serviceLogin(user.login);
    db::Users(login).modify(user);
    if (!password)
        return;
    // Anybody may, with no role: the sister product's login holds none of ours.
    db::Login plain = login;
    plain.role.clear();
    db::Connection connection(plain);
    connection.connect();
    db::Transaction transaction(connection, "Own password");
    transaction.execute("EXECUTE PROCEDURE QVTSETOWNPASSWORD(:PASSWORD)", {{"PASSWORD", *password}});
    transaction.commitAndClose();
}

/// Changes the twin's record under its own name; false when there is no such login or it would not take the change.
/// A twin that cannot be logged into and that the system has never heard of is none: nothing failed.
bool changeTwin(const db::User& user, const std::optional<QString>& password, bool known) {
    try {
        db::User twin = user;
        twin.login = twinOf(user.login);
        changeOwn(twin, password);
        return true;
    } catch (const db::Error& error) {
        if (known || error.code() != db::code::LoginFailed)
            warn("Password Changed",
                 {"Your system password for VQX could not be changed.", "Please change your VQX password manually."});
        return false;
    }
}

/// The twin's row is another login's, which the server may refuse to let this one write; his own change stands.
void writeForTwin(db::Transaction& audit, const std::function<void()>& work) {
    db::Savepoint attempt(audit);
    try {
        work();
        attempt.release();
    } catch (const db::Error& error) {
        if (error.code() != db::code::NoPermission && error.code() != db::code::UserException)
            throw;
    }
}

} // namespace

void acnEditLogonExecute() {
    requireConnection();
    if (Main->part<OwnLogonState>().passwordChanged)
        return inform("Password Changed",
                      {"You have already changed your password during this session.",
                       "You must exit and re-login to change it again."},
                      "Ok");
    EditOwnLogon(dmLocalStore->loginName());
}

bool EditOwnLogon(const QString& login) {
    TdmLocalStore& store = *dmLocalStore;
    const db::User user = store.GetUserDetails(login);
    TIB_UserDialog dialog;
    dialog.setCaption("Edit My logon details");
    dialog.setUserName(operatorCodeOf(login));
    dialog.SetUserNameReadOnly(true);
    dialog.hideGroup();
    dialog.setFirstName(user.firstName);
    dialog.setEmail(user.middleName);
    dialog.setLastName(user.lastName);
    dialog.setPassword({});
    dialog.startInPassword();
    const bool ok = dialog.Execute();
    if (ok)
        ChangeOwnLogon(login, dialog.Password(), dialog.LastName(), dialog.Email(), dialog.FirstName());
    const db::User now = store.GetUserDetails(login);
    store.OperatorFirstName = now.firstName.trimmed();
    store.OperatorLastName = now.lastName.trimmed();
    store.OperatorEmail = now.middleName.trimmed();
    Main->showSessionStatus();
    return ok;
}

void ChangeOwnLogon(const QString& login, const QString& password, const QString& lastName, const QString& email,
                    const QString& firstName) {
    TdmLocalStore& store = *dmLocalStore;
    const QString current = store.IB_Connection1.login.password;
    const bool changing = !password.isEmpty() && password != current;
    db::Transaction& audit = store.IB_Transaction3;
    try {
        // The server dates a password change that it is given, so the same password again is not given.
        const std::optional<QString> newPassword = changing ? std::optional(password) : std::nullopt;
        const db::User user{login, firstName, email, lastName};
        const bool twinKnown = knowsTwin(audit, login);
        changeOwn(user, newPassword);
        const bool twinChanged = changeTwin(user, newPassword, twinKnown);

        const QString sql = "EXECUTE PROCEDURE REPL_USERS_IU(:USERNAME, :FIRSTNAME, :LASTNAME, :EMAIL, NULL)";
        db::Params names{{"USERNAME", login}, {"FIRSTNAME", firstName}, {"LASTNAME", lastName}, {"EMAIL", email}};
        audit.execute(sql, names);
        if (twinChanged)
            writeForTwin(audit, [&] {
                names[0].value = twinOf(login);
                audit.execute(sql, names);
            });
        audit.commit();
    } catch (const db::Error& error) {
        audit.rollback();
        // The user's choice, not a fault: the server's words say what to do.
        if (error.exceptionName() == "INITIAL_PASSWORD")
            return showError("Password not Changed", {"Your system password has NOT been changed.", error.message()});
        reportException(error, false);
        if (!settings.ZuvideEmailReports)
            show({"Action Failed",
                  Kind::Confirmation,
                  {"This action has failed.", "A report of this failure has been sent to", "zorv for response."}});
        return;
    }

    // Only now is the change certain.
    if (changing) {
        Main->part<OwnLogonState>().passwordChanged = true;
        store.ReplacementPassword = password;
        show({"Password Changed",
              Kind::Confirmation,
              {"Your system password has now been changed", "and will be current from the next time you logon.",
               "Please exit the application now and restart", "for your new password to take effect."}});
    } else {
        store.ReplacementPassword = current;
        show({"Password not Changed",
              Kind::Confirmation,
              {"Your system password has NOT been changed", "Audit update not achieved."}});
    }
}

bool UserExists(const QString& login, const QString& password) {
    db::Login asked = dmLocalStore->IB_Connection1.login;
    if (!password.isEmpty())
        asked.password = password;
    return db::Users(asked).find(login.toUpper()).has_value();
}
