#include "QVT/admin/users/UserList.h"

#include "QVT/admin/users/UserDialog.h"
#include "QVT/admin/users/rptUserList.h"
#include "QVT/core/Main.h"
#include "QVT/dispatch/ReportRun.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Paths.h"

using namespace forms;

namespace {

const QString UsersSql = R"(SELECT TRIM(U.SEC$USER_NAME) USER_NAME, U.SEC$FIRST_NAME FIRST_NAME,
    U.SEC$MIDDLE_NAME MIDDLE_NAME, U.SEC$LAST_NAME LAST_NAME,
    COALESCE((SELECT A.SEC$VALUE FROM SEC$USER_ATTRIBUTES A WHERE A.SEC$USER_NAME = U.SEC$USER_NAME
              AND A.SEC$KEY = 'GROUPID'), '0') GRP
FROM SEC$USERS U WHERE U.SEC$USER_NAME STARTING WITH '0Q0' ORDER BY U.SEC$USER_NAME)";

const QString PrivilegesSql =
    "SELECT RDB$ROLE_NAME, case when (select count(*) from rdb$user_privileges where rdb$user=:USERNAME AND "
    "RDB$PRIVILEGE='M' AND RDB$RELATION_NAME=RDB$ROLES.RDB$ROLE_NAME)>0 then 'Y' else 'N' end COUNTACTIVE, CASE WHEN "
    "(SELECT FIRST 1 SUBSTRING(RDB$GRANTOR FROM 1 FOR 3) FROM RDB$USER_PRIVILEGES WHERE "
    "RDB$RELATION_NAME=RDB$ROLE_NAME AND RDB$USER=:USERNAME2)='0Q0' THEN (SELECT FIRST 1 SUBSTRING(RDB$GRANTOR FROM 4 "
    "FOR 32) FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME=RDB$ROLE_NAME AND RDB$USER=:USERNAME2) ELSE (SELECT "
    "FIRST 1 RDB$GRANTOR FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME=RDB$ROLE_NAME AND RDB$USER=:USERNAME2) END "
    "DISPGRANTOR, (SELECT FIRST 1 RDB$GRANTOR FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME=RDB$ROLE_NAME AND "
    "RDB$USER=:USERNAME2) GRANTOR, (SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME=RDB$ROLE_NAME AND "
    "RDB$USER=:USERNAME3) GRANTORCOUNT FROM RDB$ROLES ORDER BY RDB$ROLE_NAME";

/// Empty and a single blank both mean no name.
QString nameOf(const db::Value& value) {
    return value.text().trimmed();
}

/// "OP1 : Parker, Olive"
QString captionOf(const db::Row& user) {
    const QString last = nameOf(user["LAST_NAME"]);
    const QString first = nameOf(user["FIRST_NAME"]);
    QString names = last.isEmpty() ? first : first.isEmpty() ? last : last + ", " + first;
    if (names.isEmpty())
        names = nameOf(user["MIDDLE_NAME"]);
    return user["USER_NAME"].text().mid(3, 32) + (names.isEmpty() ? "" : " : " + names);
}

/// The lamp of a role that is set; its bottom-left pixel has the colour that is to be transparent.
QImage setLamp() {
    QImage lamp = QImage(platform::programFile("ledgrn.bmp")).convertToFormat(QImage::Format_ARGB32);
    if (lamp.isNull())
        return lamp;
    const QRgb clear = lamp.pixel(0, lamp.height() - 1);
    for (int y = 0; y < lamp.height(); ++y)
        for (int x = 0; x < lamp.width(); ++x)
            if (lamp.pixel(x, y) == clear)
                lamp.setPixel(x, y, qRgba(0, 0, 0, 0));
    return lamp;
}

struct UserListWindow {
    QPointer<TUserList2> window;
};

} // namespace

TUserList2::TUserList2() : TDialog("User List", "user_list", Main) {
    setMinimumSize(365, 500);
    resize(560, 560);
    stayOnTop();
    auto* boldCode = new QLabel;
    QFont bold = boldCode->font();
    bold.setBold(true);
    boldCode->setFont(bold);
    codeLine_ = boldCode;
    UserList1 = new TzorvGrid;
    UserList1->setObjectName("UserList1");
    UserList1->setMarking(true);
    zorvGrid1 = new TzorvGrid;
    zorvGrid1->setObjectName("zorvGrid1");
    auto* noDatabase = new QLabel("No related database.");
    noDatabase->hide();

    Row{
        Column{UserList1}.grow(3),
        Column{
            Row{button("Add User", [this] { AddUserBtnClick(); }),
                button("Delete User", [this] { DelUserBtnClick(); })},
            Row{button("Edit Details", [this] { ModifyUser(); }),
                button("Refresh", [this] { RefreshUserStatusBtnClick(); })},
            Row{label("Roles for:"), labelled({}, boldCode), stretch()},
            label({}).as(nameLine_),
            label({}).as(emailLine_),
            label({}).as(updateLine_),
            Row{label("Grantor:"), label({}).as(grantorLine_), stretch()},
            Column{zorvGrid1, labelled({}, noDatabase)}.grow(),
            Row{button("Report All", [this] { PrintUserReport(false, "All"); }), button("Help", [this] { showHelp(); }),
                button("Close", [this] { closeWith(mrOk); })},
        }
            .grow(2),
    }
        .attachTo(this);

    setPopup(UserList1,
             {{"Reset Password", [this] { ResetPassword1Click(); }}, {"Close", [this] { closeWith(mrOk); }}});
    setPopup(zorvGrid1, {
                            {"Grant this Role", [this] { GrantRoles(false); }},
                            {"Revoke this Role", [this] { RevokeRoles(false); }},
                            {"Report this Role",
                             [this] { PrintUserReport(true, (*IB_QPrivileges)["RDB$ROLE_NAME"].text().trimmed()); }},
                            {"Grant All Roles", [this] { GrantRoles(true); }},
                            {"Revoke All Roles", [this] { RevokeRoles(true); }},
                        });
    UserList1->OnDblClick = [this] { ModifyUser(); };
}

TUserList2::~TUserList2() = default;

void TUserList2::connectAs(const db::Login& login) {
    FormClose();
    admin_ = std::make_unique<TUserAdmin>(login);

    IB_QUsers = std::make_unique<db::DataSet>(admin().transaction(), "IB_QUsers", UsersSql);
    IB_QUsers->key({"USER_NAME"}).calculated("CAPTION", captionOf);
    IB_QPrivileges = std::make_unique<db::DataSet>(admin().transaction(), "IB_QPrivileges", PrivilegesSql);
    IB_QPrivileges->key({"RDB$ROLE_NAME"});
    UserList1->clearColumns();
    UserList1->column("CAPTION", "Users").stretch().tickBox();
    UserList1->column("GRP", "Grp", 30).align(Qt::AlignCenter);
    UserList1->bindTo(IB_QUsers.get());
    zorvGrid1->clearColumns();
    zorvGrid1->column("RDB$ROLE_NAME", "Role", 76).stretch();
    GridColumn& set = zorvGrid1->column("COUNTACTIVE", "Set", 30).align(Qt::AlignCenter);
    // Without the lamp the flag shows as it is.
    if (const QImage lamp = setLamp(); !lamp.isNull())
        set.picture(lamp, isYes("COUNTACTIVE"));
    zorvGrid1->bindTo(IB_QPrivileges.get());
    IB_QUsers->afterScroll.connect([this] { UserList1Click(); });
    IB_QPrivileges->currentChanged.connect([this] {
        const db::Row& role = IB_QPrivileges->row();
        grantorLine_->setText(role["GRANTORCOUNT"].text() + ' ' + role["DISPGRANTOR"].text().trimmed());
    });
    GetUsersList();
}

void TUserList2::GetUsersList() {
    IB_QUsers->close();
    // The list of users stays as it was for the length of a transaction.
    admin().transaction().commit();
    IB_QUsers->open();
    UserList1Click();
}

QString TUserList2::selectedLogin() const {
    return IB_QUsers && !IB_QUsers->isEmpty() ? (*IB_QUsers)["USER_NAME"].text() : QString();
}

void TUserList2::UserList1Click() {
    const QString login = selectedLogin();
    if (login.isEmpty()) {
        for (QLabel* line : {codeLine_, nameLine_, emailLine_, updateLine_, grantorLine_})
            line->clear();
        emailLine_->setToolTip({});
        zorvGrid1->hide();
        return;
    }
    zorvGrid1->show();
    IB_QPrivileges->open({{"USERNAME", login}, {"USERNAME2", login}, {"USERNAME3", login}});
    const db::Row& user = IB_QUsers->row();
    codeLine_->setText(login.mid(3));
    nameLine_->setText((nameOf(user["FIRST_NAME"]) + ' ' + nameOf(user["LAST_NAME"])).trimmed());
    emailLine_->setText(nameOf(user["MIDDLE_NAME"]));
    emailLine_->setToolTip(nameOf(user["MIDDLE_NAME"]));
    const db::Value updated = admin().transaction().value(
        "SELECT MAX(RCDCREATE) LASTUPDATE FROM USERAUDIT WHERE USER_NAME=:USERNAME", {{"USERNAME", login}});
    updateLine_->setText(updated.isNull() ? "Never updated"
                                          : "Last Update: " + updated.dateTime().toString("dd.MM.yy hh:mm"));
}

void TUserList2::selectCode(const QString& code) {
    IB_QUsers->locate("USER_NAME", LoginPrefix + code);
    UserList1Click();
    UserList1->setFocus();
}

bool TUserList2::AnyUserChecked() const {
    return !UserList1->markedRows().empty();
}

QStringList TUserList2::chosenLogins() const {
    QStringList logins;
    for (const db::Row& row : UserList1->markedRows())
        logins << row["USER_NAME"].text();
    if (logins.isEmpty() && !selectedLogin().isEmpty())
        logins << selectedLogin();
    return logins;
}

void TUserList2::AddUserBtnClick() {
    TIB_UserDialog dialog;
    dialog.setCaption("Add user");
    dialog.SetUserNameReadOnly(false);
    dialog.setPassword(platform::deployment("Users/InitialPassword"));
    bool saved = false;
    const auto save = [&] {
        const QString login = LoginPrefix + dialog.UserName();
        std::optional<bool> exists;
        {
            const BusyCursor busy;
            exists = admin().exists(login);
        }
        if (!AppConfirm(*exists ? "Confirm modify existing user?" : "Confirm add new user?"))
            return;
        UserChange change{login, dialog.FirstName(), dialog.LastName(), dialog.Email(), dialog.Group()};
        // The initial password of the boxes is for new logins; an existing one keeps his unless it was typed over.
        if (!*exists || dialog.passwordEdited())
            change.password = dialog.Password();
        const BusyCursor busy;
        admin().save(change);
        // An installation's initial password may have changed since the server was told it.
        if (!*exists)
            admin().rememberInitialPassword(platform::deployment("Users/InitialPassword"));
        saved = true;
    };
    dialog.Execute(save);
    if (!saved)
        return;
    GetUsersList();
    selectCode(dialog.UserName());
}

void TUserList2::ModifyUser() {
    const QString login = selectedLogin();
    if (login.isEmpty())
        return;
    const db::User user = admin().find(login).value_or(db::User{login});
    TIB_UserDialog dialog;
    dialog.setCaption("Modify user");
    dialog.setUserName(login.mid(3));
    dialog.SetUserNameReadOnly(true);
    dialog.setFirstName(user.firstName);
    dialog.setEmail(user.middleName);
    dialog.setLastName(user.lastName);
    dialog.setGroup(user.groupId.value_or(0));
    dialog.setPassword({});
    dialog.SetPasswordTabStop(true);
    const auto save = [&] {
        UserChange change{login, dialog.FirstName(), dialog.LastName(), dialog.Email(), dialog.Group()};
        if (dialog.passwordEdited() && !dialog.Password().isEmpty())
            change.password = dialog.Password();
        const BusyCursor busy;
        admin().save(change);
    };
    if (!dialog.Execute(save))
        return;
    GetUsersList();
    selectCode(login.mid(3));
}

void TUserList2::DelUserBtnClick() {
    const QStringList logins = chosenLogins();
    if (logins.isEmpty())
        return;
    if (AnyUserChecked() &&
        !confirm("Multiple Operation", {"There are multiple records selected.", "Delete multiple users?"}))
        return;
    for (const QString& login : logins) {
        if (forms::show({"Confirm",
                         Kind::Confirmation,
                         {"Confirm delete User: " + login + "... continue?"},
                         {{mrYes, "Yes"}, {mrCancel, "Cancel"}}}) != mrYes)
            continue;
        const BusyCursor busy;
        admin().remove(login);
    }
    GetUsersList();
    IB_QUsers->first();
    UserList1Click();
    UserList1->setFocus();
}

void TUserList2::ResetPassword1Click() {
    const QStringList logins = chosenLogins();
    if (logins.isEmpty())
        return;
    if (AnyUserChecked() && !confirm("Multiple Operation", {"There are multiple records selected.",
                                                            "Reset password operation will be applied to all ",
                                                            "selected users across all servers.", "Continue?"}))
        return;
    QStringList reset;
    QStringList failed;
    for (const QString& login : logins) {
        try {
            const BusyCursor busy;
            reset << login.mid(3) + ": " + admin().resetPassword(login);
        } catch (const db::Error& error) {
            failed << login.mid(3) + ": " + error.message();
        }
    }
    // Shown this once, and kept nowhere.
    if (!reset.isEmpty())
        inform("Password Reset", QStringList{"The new temporary password:"} + reset);
    if (!failed.isEmpty())
        showError("Password Reset Failed", QStringList{"The password could not be reset:"} + failed);
    GetUsersList();
}

void TUserList2::GrantRoles(bool all) {
    const QString login = selectedLogin();
    if (login.isEmpty() || IB_QPrivileges->isEmpty())
        return;
    QStringList roles;
    if (all)
        for (const db::Row& row : IB_QPrivileges->rows())
            roles << row["RDB$ROLE_NAME"].text().trimmed();
    else
        roles << (*IB_QPrivileges)["RDB$ROLE_NAME"].text().trimmed();
    for (const QString& role : roles)
        admin().grant(login, role);
    IB_QPrivileges->refresh();
    zorvGrid1->setFocus();
}

void TUserList2::RevokeRoles(bool all) {
    const QString login = selectedLogin();
    if (login.isEmpty() || IB_QPrivileges->isEmpty())
        return;
    const QString current = (*IB_QPrivileges)["RDB$ROLE_NAME"].text().trimmed();
    if (!all && current == RoleNames[int(Role::Manager)])
        return forms::show({"Minimum Role required",
                            Kind::Confirmation,
                            {"The minimum role required is MANAGER.", "Delete user or grant/revoke other roles."}}),
               void();
    const QStringList roles = all ? admin().rolesOf(login) : QStringList{current};
    for (const QString& role : roles)
        admin().revoke(login, role);
    IB_QPrivileges->refresh();
    zorvGrid1->setFocus();
}

void TUserList2::RefreshUserStatusBtnClick() {
    GetUsersList();
    IB_QUsers->first();
    UserList1Click();
}

void TUserList2::FormClose() {
    // A lost server must not keep the window open.
    if (admin_ && admin().connection().isConnected())
        admin().transaction().commit();
    // The next opening attaches anew, under whoever is logged in then.
    UserList1->bindTo(nullptr);
    zorvGrid1->bindTo(nullptr);
    IB_QPrivileges.reset();
    IB_QUsers.reset();
    admin_.reset();
}

void acnUserListExecute() {
    const TSession& session = *dmLocalStore;
    if (!session.isSysdba() && !session.roleIs(Role::RdbAdmin))
        return inform("No Access", {"Your login does not permit User Management."}, "Ok");
    requireConnection();
    QPointer<TUserList2>& window = Main->part<UserListWindow>().window;
    if (!window)
        window = new TUserList2;
    db::Login login = session.IB_Connection1.login;
    if (!session.ReplacementPassword.isEmpty())
        login.password = session.ReplacementPassword;
    window->connectAs(login);
    window->show();
    window->raise();
    window->activateWindow();
}

void TUserList2::PrintUserReport(bool filter, const QString& role) {
    runReport(TrptUserList(admin(), filter ? std::optional(role) : std::nullopt));
}
