#include "QVT/admin/users/rptUserList.h"

#include "QVT/admin/users/UserAdmin.h"
#include "QVT/dispatch/ReportRun.h"
#include "lib/report/Frame.h"

using namespace report;

namespace {

/// The maker's own support login.
const QString SupportLogin = "0Q0ZORV";

QString nameOf(const QString& stored) {
    return stored.trimmed();
}

} // namespace

Report TrptUserList(TUserAdmin& admin, const std::optional<QString>& role) {
    std::vector<db::User> users;
    for (db::User& user : db::Users(admin.connection().login).list())
        if (user.login.startsWith("0Q0") && user.login != SupportLogin &&
            (!role || admin.rolesOf(user.login).contains(*role)))
            users.push_back(std::move(user));
    std::ranges::sort(users, [](const db::User& a, const db::User& b) {
        const int byName = QString::compare(nameOf(a.lastName), nameOf(b.lastName), Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : QString::compare(a.login, b.login, Qt::CaseInsensitive) < 0;
    });

    Records people;
    Records roles;
    for (const db::User& user : users) {
        const db::Value age = admin.transaction().value(
            "SELECT CAST(CURRENT_TIMESTAMP-MAX(RCDCREATE) AS INTEGER) AGEDAYS FROM USERAUDIT WHERE USER_NAME=:UserName",
            {{"UserName", user.login}});
        people.push_back(
            {user.login, user.login.mid(3, 32), nameOf(user.firstName), nameOf(user.lastName), user.middleName, age});
        for (const QString& held : admin.rolesOf(user.login))
            roles.push_back({user.login, held});
    }
    const auto master = rows({"UserName", "dispUserName", "FirstName", "LastName", "email", "AGEDAYS"}, people);
    const auto held = rows({"UserName", "RDB$ROLE_NAME"}, roles);
    held->link("UserName", master, "UserName");

    const Table table{{"User Name", 30, field("dispUserName").bold()},
                      {"First Name", 30, field("FirstName")},
                      {"Last Name", 30, field("LastName")},
                      {"Email Address", 0, field("email")},
                      {"Days since last update", 32, field("AGEDAYS")}};
    QStringList notes{"Missing age denotes never updated", "Sorted by Last Name"};
    if (role)
        notes << "Filtered on Role: " + *role;
    Report form{
        .title = "QVT System Users and DB Roles",
        .margins = {.left = 12.7, .top = 9, .right = 19, .bottom = 12.7},
        .data = master,
        // The source of this list is the database server, not the computer that prints it.
        .pageHeader = Band{report::letterhead("QVT System Users and DB Roles", {}, reportLogo(), {},
                                              admin.connection().login.server),
                           table.heads()},
        .detail = table.cells(),
        .subDetails = {{.data = held, .detail = Row{gap(30), field("RDB$ROLE_NAME").size(8)}, .printIfEmpty = false}},
        .pageFooter = ::reportFooter("49", notes, gap())};
    form["title"].size(13);
    return form;
}
