#include "QVT/admin/Module.h"

#include "QVT/admin/audits/AuditorAdmin.h"
#include "QVT/admin/audits/JobAudits.h"
#include "QVT/admin/preferences/Preferences.h"
#include "QVT/admin/users/OwnLogon.h"
#include "QVT/admin/users/UserList.h"
#include "QVT/core/Main.h"

void installAdmin() {
    Main->serve(cmd::acnUserListExecute, acnUserListExecute);
    Main->serve(cmd::acnEditLogonExecute, acnEditLogonExecute);
    Main->serve(cmd::ShowPreferences, ShowPreferences);
    Main->registerModule<TfrmJobAudits>(Module::JobAudits);
    Main->serve(cmd::AuditorList1Click, AuditorList1Click);
}
