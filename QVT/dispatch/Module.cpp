#include "QVT/dispatch/Module.h"

#include "QVT/core/Main.h"
#include "QVT/dispatch/BoardCommands.h"
#include "QVT/dispatch/ClientSurvey.h"
#include "QVT/dispatch/Email.h"
#include "QVT/dispatch/Fax.h"
#include "QVT/dispatch/InvoiceTermsAlert.h"
#include "QVT/dispatch/ManagerReports.h"
#include "QVT/dispatch/PODetails.h"
#include "QVT/dispatch/PrintOptions.h"
#include "QVT/dispatch/RecordBrowsers.h"
#include "QVT/dispatch/SurveyPreview.h"

void installDispatch() {
    Main->serve(cmd::FaxOrderToContractorClick, FaxOrderToContractorClick);
    Main->serve(cmd::EmailOrdertoContractor1Click, EmailOrdertoContractor1Click);
    Main->serve(cmd::PrintPurchaseOrder1Click, PrintPurchaseOrder1Click);
    Main->serve(cmd::ToggleFaxStatus1Click, ToggleFaxStatus1Click);
    Main->serve(cmd::PrintJobDetails1Click, PrintJobDetails1Click);
    Main->serve(cmd::POrderClick, POrderClick);
    Main->serve(cmd::ApplicationChecklist1Click, ApplicationChecklist1Click);
    Main->serve(cmd::JobDetails1Click, JobDetails1Click);
    Main->serve(cmd::testRightFax, testRightFax);
    Main->serve(cmd::PrintOptionsClick, PrintOptionsClick);
    Main->serve(cmd::ClientSurvey1Click, ClientSurvey1Click);
    Main->serve(cmd::ViewSurveySummary1Click, ViewSurveySummary1Click);
    Main->serve(cmd::BroadcastClientSurveys1Click, BroadcastClientSurveys1Click);
    Main->serve(cmd::AlertContractorofInvoiceTerms1Click, AlertContractorofInvoiceTerms1Click);
    Main->serveDialog<TPODetails>(cmd::PurchaseOrderNotes1Click);
    Main->serveDialog<TfrmBatchRecordBrowser>(cmd::BrowseBatchRecords1Click);
    Main->serveDialog<TfrmBroadcastRecordBrowser>(cmd::BrowseBroadcastMessages1Click);

    installManagerReports();

    Main->afterCreate.connect([] { CheckFaxServer(); });
    Main->onClose.connect(haltEmails);
    Main->afterLastEmail.connect([] {
        int& last = Main->part<TBatchProcessing>().LastBatchType;
        if (last > 0 && Main->MainProgBar->isHidden())
            CheckUnprocessedBatch(std::exchange(last, 0));
    });
}
