#include "QVT/dispatch/Module.h"

#include "QVT/core/Main.h"
#include "QVT/dispatch/BoardCommands.h"
#include "QVT/dispatch/Email.h"
#include "QVT/dispatch/Fax.h"
#include "QVT/dispatch/PODetails.h"
#include "QVT/dispatch/PrintOptions.h"

void installDispatch() {
    Main->serve("FaxOrderToContractorClick", FaxOrderToContractorClick);
    Main->serve("EmailOrdertoContractor1Click", EmailOrdertoContractor1Click);
    Main->serve("PrintPurchaseOrder1Click", PrintPurchaseOrder1Click);
    Main->serve("ToggleFaxStatus1Click", ToggleFaxStatus1Click);
    Main->serve("PrintJobDetails1Click", PrintJobDetails1Click);
    Main->serve("POrderClick", POrderClick);
    Main->serve("ApplicationChecklist1Click", ApplicationChecklist1Click);
    Main->serve("JobDetails1Click", JobDetails1Click);
    Main->serve("testRightFax", testRightFax);
    Main->serve("PrintOptionsClick", PrintOptionsClick);
    Main->serveDialog<TPODetails>("PurchaseOrderNotes1Click");

    Main->afterCreate.connect([] { CheckFaxServer(); });
    Main->onClose.connect(haltEmails);
    LastBatchType = 0;
    Main->afterLastEmail.connect([] {
        if (LastBatchType > 0 && Main->MainProgBar->isHidden())
            CheckUnprocessedBatch(std::exchange(LastBatchType, 0));
    });
}
