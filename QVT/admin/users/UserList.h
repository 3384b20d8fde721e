// "User List": the administrators' window over the logins of the system and their SQL roles.
#pragma once

#include "QVT/admin/users/UserAdmin.h"
#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"
#include "lib/forms/Grid.h"

class TUserList2 : public TDialog {
public:
    TUserList2();
    ~TUserList2() override;

    /// Attaches anew under the session's login, and rebuilds the list.
    void connectAs(const db::Login& login);
    void GetUsersList();
    /// "Report All" passes false and "All".
    void PrintUserReport(bool filter, const QString& role);

    QString LoginPrefix = "0Q0";
    /// The window's own attachment, under the administrator's login.
    TUserAdmin& admin() { return *admin_; }

private:
    void FormClose() override;
    void UserList1Click();
    void AddUserBtnClick();
    void ModifyUser();
    void DelUserBtnClick();
    void ResetPassword1Click();
    void GrantRoles(bool all);
    void RevokeRoles(bool all);
    void RefreshUserStatusBtnClick();
    void selectCode(const QString& code);
    /// The ticked rows' logins, or else the selected one's.
    QStringList chosenLogins() const;
    bool AnyUserChecked() const;
    QString selectedLogin() const;

    std::unique_ptr<TUserAdmin> admin_;
    std::unique_ptr<db::DataSet> IB_QUsers;
    std::unique_ptr<db::DataSet> IB_QPrivileges;
    forms::TzorvGrid* UserList1 = nullptr;
    forms::TzorvGrid* zorvGrid1 = nullptr;
    QLabel* codeLine_ = nullptr;
    QLabel* nameLine_ = nullptr;
    QLabel* emailLine_ = nullptr;
    QLabel* updateLine_ = nullptr;
    QLabel* grantorLine_ = nullptr;
};

/// File > User Administration > User List
void acnUserListExecute();
