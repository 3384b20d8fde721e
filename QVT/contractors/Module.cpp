#include "QVT/contractors/Module.h"

#include "QVT/contractors/AccountContractors.h"
#include "QVT/contractors/ContractAdmin.h"
#include "QVT/contractors/ContractorDetails.h"
#include "QVT/contractors/ContractorList.h"
#include "QVT/contractors/ContractorReports.h"
#include "QVT/contractors/CurrentWork.h"
#include "QVT/contractors/clients/Portfolios.h"
#include "QVT/contractors/lookups/ApplicationAdmin.h"
#include "QVT/contractors/templates/Templates.h"

void installContractors() {
    installContractorFrame();
    installContractorPanel();
    installContractAdmin();
    installAccountContractors();
    installContractorReports();
    installClientTypes();
    installApplicationAdmin();
    installTemplates();
    installCurrentWork();
}
