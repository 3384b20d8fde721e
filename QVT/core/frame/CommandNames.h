// The main window's commands, one constant each, named after the handler that serves it. The frame takes only these,
// so that a misspelt command does not compile.
#pragma once

#include <QString>
#include <string_view>

/// A command of the main window. Only the constants of `cmd` below make one.
class Cmd {
public:
    constexpr std::string_view name() const { return name_; }
    QString text() const { return QString::fromLatin1(name_.data(), qsizetype(name_.size())); }
    friend constexpr bool operator==(Cmd, Cmd) = default;

private:
    friend struct cmd;
    consteval explicit Cmd(const char* name) : name_(name) {}

    std::string_view name_;
};

#define QVT_COMMAND(name)                                                                                              \
    static constexpr Cmd name {                                                                                        \
#name                                                                                                          \
    }

struct cmd {
    QVT_COMMAND(AboutClick);
    QVT_COMMAND(AccntsComment1Click);
    QVT_COMMAND(Accounts1Click);
    QVT_COMMAND(acnAllocateJobExecute);
    QVT_COMMAND(acnEditLogonExecute);
    QVT_COMMAND(acnJobAuditsExecute);
    QVT_COMMAND(acnMonitorExecute);
    QVT_COMMAND(acnNewCalloutExecute);
    QVT_COMMAND(acnPreferencesExecute);
    QVT_COMMAND(acnPrintSetupExecute);
    QVT_COMMAND(acnRecallJobExecute);
    QVT_COMMAND(acnRollBackExecute);
    QVT_COMMAND(acnSaveJobExecute);
    QVT_COMMAND(acnServerStatusExecute);
    QVT_COMMAND(acnToggleJobCompleteExecute);
    QVT_COMMAND(acnUserListExecute);
    QVT_COMMAND(acnViewJobStatusExecute);
    QVT_COMMAND(acnWhatsThis);
    QVT_COMMAND(acnzorvTrackerExecute);
    QVT_COMMAND(AlertContractorofInvoiceTerms1Click);
    QVT_COMMAND(AllJobs1Click);
    QVT_COMMAND(ApplicationAdministration1Click);
    QVT_COMMAND(ApplicationChecklist1Click);
    QVT_COMMAND(Approval1Click);
    QVT_COMMAND(AsADocket1Click);
    QVT_COMMAND(AsADocketofthisJob1Click);
    QVT_COMMAND(AsParent2Click);
    QVT_COMMAND(AsParent3Click);
    QVT_COMMAND(AuditorList1Click);
    QVT_COMMAND(BitBtnRecentJobsAllocateClick);
    QVT_COMMAND(BitBtnRecentJobsClick);
    QVT_COMMAND(BroadcastClientSurveys1Click);
    QVT_COMMAND(BroadcastContractorCurrentWork1Click);
    QVT_COMMAND(BrowseBatchRecords1Click);
    QVT_COMMAND(BrowseBroadcastMessages1Click);
    QVT_COMMAND(BtnFileExitClick);
    QVT_COMMAND(BtnSaveAsClick);
    QVT_COMMAND(CancelFaxMemo1Click);
    QVT_COMMAND(CancelJob1Click);
    QVT_COMMAND(CancelJob2Click);
    QVT_COMMAND(CancelJobAllocation1Click);
    QVT_COMMAND(CancelNewJobCallout1Click);
    QVT_COMMAND(ChecingStatistics1Click);
    QVT_COMMAND(ClearONHOLDstatus1Click);
    QVT_COMMAND(ClientPortfolios1Click);
    QVT_COMMAND(ClientSurvey1Click);
    QVT_COMMAND(CloseAllTransactions1Click);
    QVT_COMMAND(Complete1Click);
    QVT_COMMAND(ContractAdmin1Click);
    QVT_COMMAND(ContractorResponseTemplates1Click);
    QVT_COMMAND(ContractorsONHold1Click);
    QVT_COMMAND(ContractorsWork1Click);
    QVT_COMMAND(CopyJob1Click);
    QVT_COMMAND(CreateBatchVoucher1Click);
    QVT_COMMAND(CustomerDetails1Click);
    QVT_COMMAND(DeleteActionExecute);
    QVT_COMMAND(DeleteContractor1Click);
    QVT_COMMAND(DocketProcessingStatistics1Click);
    QVT_COMMAND(EditGLCodes1Click);
    QVT_COMMAND(editJobCommentTemplatesClick);
    QVT_COMMAND(Email1Click);
    QVT_COMMAND(EmailOrdertoContractor1Click);
    QVT_COMMAND(Estimate1Click);
    QVT_COMMAND(ExploreDocumentsDirectory1Click);
    QVT_COMMAND(Fax1Click);
    QVT_COMMAND(FaxOrderToContractorClick);
    QVT_COMMAND(FinaliseDODEClosedJobs1Click);
    QVT_COMMAND(GeneralInformationHelpClick);
    QVT_COMMAND(HelpContentsWebhelp1Click);
    QVT_COMMAND(InsertContractor1Click);
    QVT_COMMAND(InvoiceChecking1Click);
    QVT_COMMAND(InvoiceStatistics1Click);
    QVT_COMMAND(JobComment1Click);
    QVT_COMMAND(JobDetails1Click);
    QVT_COMMAND(Jobsawaitingapproval1Click);
    QVT_COMMAND(Jobsawaitingestimate1Click);
    QVT_COMMAND(JobsRequiringFollowup1Click);
    QVT_COMMAND(JobsRequiringPhotos1Click);
    QVT_COMMAND(MarkJobAttended1Click);
    QVT_COMMAND(MenuItem11Click);
    QVT_COMMAND(MenuItem38Click);
    QVT_COMMAND(MenuItem39Click);
    QVT_COMMAND(MenuItem40Click);
    QVT_COMMAND(MenuItem41Click);
    QVT_COMMAND(N5daynoresponse1Click);
    QVT_COMMAND(NewCalloutSession1Click);
    QVT_COMMAND(NewDocket1Click);
    QVT_COMMAND(oggleTempOnHold1Click);
    QVT_COMMAND(OpenDataExecute);
    QVT_COMMAND(OpenmUpdater1Click);
    QVT_COMMAND(OpenQVTSession1Click);
    QVT_COMMAND(PhotoRequired1Click);
    QVT_COMMAND(PlaceTemporaryHOLD1Click);
    QVT_COMMAND(POrderClick);
    QVT_COMMAND(PreInvoiceReport1Click);
    QVT_COMMAND(PrintJobDetails1Click);
    QVT_COMMAND(PrintOptionsClick);
    QVT_COMMAND(PrintPurchaseOrder1Click);
    QVT_COMMAND(ProcessAccountsReceivables1Click);
    QVT_COMMAND(ProcessVouchers1Click);
    QVT_COMMAND(PurchaseOrderNotes1Click);
    QVT_COMMAND(QuickSupport1Click);
    QVT_COMMAND(Quote1Click);
    QVT_COMMAND(ReviewComments1Click);
    QVT_COMMAND(RoleAudit1Click);
    QVT_COMMAND(RoleCommentProfiles1Click);
    QVT_COMMAND(ROZuzFinal1Click);
    QVT_COMMAND(Search1Click);
    QVT_COMMAND(SearchforHelponClick);
    QVT_COMMAND(ShowPreferences);
    QVT_COMMAND(ShowStartupTips1Click);
    QVT_COMMAND(ShowStatistics1Click);
    QVT_COMMAND(ShowTipoftheDay1Click);
    QVT_COMMAND(SQLMonitor1Click);
    QVT_COMMAND(StandardJobText1Click);
    QVT_COMMAND(testRightFax);
    QVT_COMMAND(ToggleFaxStatus1Click);
    QVT_COMMAND(ToggleONHOLD1Click);
    QVT_COMMAND(UNCancelJob1Click);
    QVT_COMMAND(UpdatezorvUpdater1Click);
    QVT_COMMAND(ViewADockets1Click);
    QVT_COMMAND(ViewADockets4Click);
    QVT_COMMAND(ViewAlertContractors1Click);
    QVT_COMMAND(ViewCallWaitingContractors1Click);
    QVT_COMMAND(ViewContactorDetailsClick);
    QVT_COMMAND(ViewContractorDetails1Click);
    QVT_COMMAND(viewContractorsClick);
    QVT_COMMAND(ViewCurrentWorkContractors1Click);
    QVT_COMMAND(ViewCustomerDetails1Click);
    QVT_COMMAND(ViewCustomerDetails4Click);
    QVT_COMMAND(ViewCustomersClick);
    QVT_COMMAND(ViewDeletedContractors1Click);
    QVT_COMMAND(ViewJobDetails3Click);
    QVT_COMMAND(viewJobDetailsClick);
    QVT_COMMAND(ViewONHOLDContractor1Click);
    QVT_COMMAND(ViewSurveySummary1Click);
    QVT_COMMAND(ViewTempOnHold1Click);
    QVT_COMMAND(WhatsThis2Click);
};

#undef QVT_COMMAND
