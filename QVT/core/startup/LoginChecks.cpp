#include "QVT/core/startup/LoginChecks.h"

#include "QVT/core/Dialog.h"
#include "QVT/core/LocalStore.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

constexpr int PasswordDays = 60;

struct Duty {
    const char* caption;
    const char* DAYROLE;
};

constexpr Duty duties[] = {
    {"Phones (Operator)", "Operator"},       {"Administration Officer", "Administrations"},
    {"Allocations Officer ", "Allocations"}, {"Team Leader", "Team Leader"},
    {"Miscellaneous", "Miscellaneous"},      {"Job Followup", "Job Followup"},
};

class TRoleSelect : public TDialog {
public:
    TRoleSelect() : TDialog("Role for the Day") {
        std::vector<Option> options;
        for (const Duty& duty : duties)
            options.push_back({duty.caption});
        Column{
            radios({}, {}, options, 1).as(RoleGroup),
            Row{stretch(), button("Save && Close", [this] { BitBtnSaveClick(); }).isDefault()},
        }
            .attachTo(this);
        RoleGroup->setIndex(-1);
        // With none chosen the group would take no focus, and the first Tab would reach Save & Close.
        RoleGroup->button(0)->setFocus();
        setMinimumWidth(280);
        stayOnTop();
    }

    RadioGroup* RoleGroup = nullptr;

private:
    bool FormCloseQuery() override { return RoleGroup->index() >= 0; }

    void BitBtnSaveClick() {
        if (FormCloseQuery())
            closeWith(mrOk);
        else
            showMessage("Role for the day must be selected before continuing.");
    }
};

bool isHousingLogin() {
    return dmLocalStore->loginName().contains("HOUSING");
}

bool isExempt() {
    return dmLocalStore->isSysdba() || dmLocalStore->loginName() == "0Q0ZORV" || isHousingLogin();
}

void tellDowngraded() {
    inform("Login Downgraded", {"Your login will be downgraded to MANAGER", "until you reset your password.",
                                "Once reset, you must log off and on again", "to restore your previous role access."});
}

} // namespace

// The server counts the grace logins as it lets them in, and refuses a role above MANAGER after the third; the program
// connected again as MANAGER then (RefusedRole), and here only says what the server did.
void checkPasswordAge() {
    TdmLocalStore& store = *dmLocalStore;
    const bool downgraded = !store.RefusedRole.isEmpty() && !store.isSysdba();
    if (isExempt()) {
        // The server holds these logins too while they are on a password that an administrator gave them.
        if (downgraded)
            tellDowngraded();
        return;
    }
    // The newest row counts: a password change adds one and leaves the older ones.
    const db::Row age =
        store.IB_Transaction3.row("SELECT FIRST 1 LOGINATTEMPTS, CURRENT_TIMESTAMP-RCDCREATE DAYSPWCHANGE "
                                  "FROM USERAUDIT WHERE USER_NAME=UPPER(:USER_NAME) ORDER BY RCDCREATE DESC, ID DESC",
                                  {{"USER_NAME", store.loginName()}});
    // A login without a row has never set a password of its own: it has nothing that expired, and the server lets it
    // in only as MANAGER until it sets one.
    if (!age) {
        tellDowngraded();
        return;
    }
    // Only whole days count.
    if (age["DAYSPWCHANGE"].decimal() < PasswordDays + 1)
        return;
    warn("Password Expired", {"Your password has expired. You are required ", "to change your password every 60 days.",
                              "3 Grace Logins are in process, after which", "you will be downgraded to MANAGER."});
    if (downgraded)
        tellDowngraded();
}

void settleRoleOfTheDay() {
    TdmLocalStore& store = *dmLocalStore;
    if (isHousingLogin())
        store.RoleOfTheDay = "Operator";
    if (isExempt() || !store.roleIs(Role::Operator, Role::DbAdmin))
        return;

    if (const db::Row declared = store.IB_Transaction3.row(
            "SELECT DAYROLE FROM QVTROLELOGS "
            "WHERE RCDCREATE>=CURRENT_DATE AND RCDCREATE<CURRENT_DATE+1 AND USERCREATE=:USERNAME",
            {{"USERNAME", store.loginWithoutPrefix()}})) {
        store.RoleOfTheDay = declared["DAYROLE"].text();
        return;
    }

    TRoleSelect window;
    window.showModal();
    const int index = window.RoleGroup->index();
    // Only the end of the program closes the window without a choice.
    if (index < 0)
        return;
    store.IB_Transaction3.execute("INSERT INTO QVTROLELOGS(DAYROLE, DAYROLEIDX) VALUES(:DAYROLE, :DAYROLEIDX)",
                                  {{"DAYROLE", duties[index].DAYROLE}, {"DAYROLEIDX", index}});
    store.RoleOfTheDay = duties[index].DAYROLE;
}
