// The customer and contractor windows, opened by id. Each shows modally, with the board's events held back, and has
// committed what was edited in it when it returns.
#pragma once

#include "lib/db/DataSet.h"

class TfrmeContSmlDetails;
struct TContractorData;

/// The pages of the contractor frames, in their order.
enum class ContractorPage {
    Contact,
    Addresses,
    CurrentWork,
    Contracts,
    Locations,
    Insurance,
    InsDetails,
    Comments,
    Responses,
    SiteBans
};

/// "Contractor Details". For the contractor 0 it says "Job not assigned... no contractor".
void ViewContractorDetails(qint64 contractorId, ContractorPage page = ContractorPage::Contact);
/// The same on "Contact", where the alerts are, when the contractor has any; else on "Ins Details".
void ViewContractorAlertsFirst(qint64 contractorId);
/// "Contractor Account Details", of the accounts and audit windows.
void ViewContractorSmlDetails(qint64 contractorId, ContractorPage page = ContractorPage::Contact);

/// "Customer Details", on its "Sites" page and on that site.
void ViewCustomerDetails(qint64 clientId, qint64 siteId);
/// Its compact twin, of the accounts and audit windows.
void ViewCustomerSmlDetails(qint64 clientId, qint64 siteId);

/// "Job Account Details", of the job whose number is in that column of the list's current row.
void ViewJobSmlDetails(db::DataSet& list, const QString& column = "ID");

/// ID, FKCONTRACTOR, FKCLIENT and FKCLIENTSITE of the job, as it is now. When it has gone it says "Select Job first"
/// and ends the command, as the frame does when there is no job.
db::Row readJob(qint64 job);

/// Gives "Contractor Details" its full frame in place of the compact one.
void setFullContractorFrame(std::function<TfrmeContSmlDetails*(TContractorData&)> make);

/// Serves the commands that open these windows, and registers the customer panel.
void installDetailWindows();
