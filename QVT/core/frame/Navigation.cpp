// The commands that lead to a panel or a module window. Each is enabled once its destination has been registered.
#include "QVT/core/Main.h"

namespace {

bool isOfficeRole() {
    return dmLocalStore->roleIs(Role::Accounts, Role::Manager);
}

void checkFreeToLeave() {
    requireConnection();
    refuseWhileCallout();
}

void showModule(Module id) {
    Main->ShowWorkPanel(Panel::None);
    Main->openModule(id);
}

void ViewCustomersClick() {
    checkFreeToLeave();
    Main->CloseAllTransactions1Click();
    dmLocalStore->usesJobBoard() ? Main->ShowWorkPanel(Panel::Customers) : showModule(Module::ClientTypes);
}

void viewContractorsClick() {
    checkFreeToLeave();
    if (isOfficeRole()) {
        Main->closeModule(Module::JobAudits);
        Main->openModule(Module::AccntContractorDetails);
        for (const auto& dataSet : dmLocalStore->IB_TransactionAdmin.dataSets())
            if (dataSet && dataSet->name() == "IB_QContactContractor")
                dataSet->refresh();
        return;
    }
    if (dmLocalStore->isAdmin())
        Main->closeModule(Module::ClientTypes);
    if (!Main->isShowing(Panel::Board))
        Main->BtnSaveAsClick();
    Main->CloseAllTransactions1Click();
    if (Main->isShowing(Panel::Comment) || Main->isShowing(Panel::Allocation) || Main->isShowing(Panel::JobDetails))
        Main->currentPanel()->leave();
    Main->ShowWorkPanel(Panel::Contractors);
}

void ClientPortfolios1Click() {
    checkFreeToLeave();
    showModule(Module::ClientTypes);
}

void Accounts1Click() {
    checkFreeToLeave();
    Main->ShowWorkPanel(Panel::None);
    Main->closeModule(Module::JobAudits);
    showModule(Module::JobInvoicing);
    Main->useAccountsComment(true);
}

void InvoiceChecking1Click() {
    checkFreeToLeave();
    showModule(Module::InvoiceChecking);
}

void acnJobAuditsExecute() {
    checkFreeToLeave();
    if (Main->moduleWindow(Module::JobAudits))
        return;
    Main->ShowWorkPanel(Panel::None);
    Main->CloseAllTransactions1Click();
    Main->CloseModuleForms();
    Main->closeModule(Module::JobInvoicing);
    Main->closeModule(Module::InvoiceChecking);
    Main->openModule(Module::JobAudits);
}

void ContractAdmin1Click() {
    showModule(Module::ContractListing);
}

void ApplicationAdministration1Click() {
    Main->ShowWorkPanel(Panel::None);
    if (!Main->moduleWindow(Module::ApplicationAdmin))
        Main->openModule(Module::ApplicationAdmin);
}

void acnPreferencesExecute() {
    const ModalDetail showing;
    Main->run(cmd::ShowPreferences);
    Main->setHelp(1100, "Job_Status");
}

} // namespace

void TMain::serveOpeners() {
    using enum Module;
    const auto needs = [this](Module id) { return [this, id] { return isRegistered(id); }; };
    serve(cmd::ViewCustomersClick, ViewCustomersClick,
          [this] { return dmLocalStore->usesJobBoard() ? isRegistered(Panel::Customers) : isRegistered(ClientTypes); });
    serve(cmd::viewContractorsClick, viewContractorsClick,
          [this] { return isOfficeRole() ? isRegistered(AccntContractorDetails) : isRegistered(Panel::Contractors); });
    serve(cmd::ClientPortfolios1Click, ClientPortfolios1Click, needs(ClientTypes));
    serve(cmd::Accounts1Click, Accounts1Click, needs(JobInvoicing));
    serve(cmd::InvoiceChecking1Click, InvoiceChecking1Click, needs(InvoiceChecking));
    serve(cmd::acnJobAuditsExecute, acnJobAuditsExecute, needs(JobAudits));
    serve(cmd::ContractAdmin1Click, ContractAdmin1Click, needs(ContractListing));
    serve(cmd::ApplicationAdministration1Click, ApplicationAdministration1Click, needs(ApplicationAdmin));
    // Its second half is served by the module that knows the window.
    serve(cmd::acnPreferencesExecute, acnPreferencesExecute, [this] { return isServed(cmd::ShowPreferences); });
}

void TMain::useAccountsComment(bool accounts) {
    redirect(cmd::JobComment1Click, accounts ? cmd::AccntsComment1Click : cmd::JobComment1Click);
}
