// The audit window's transactions and data sets, its views of the jobs, and its ways of saving.
#pragma once

#include "QVT/accounts/joblist/JobListData.h"

/// Which allocated jobs the audit window lists. The first six outlive the window: Main->part<TAuditViews>().
struct TAuditViews {
    /// A new window's views: audited jobs only.
    void reset();
    void addConditions(db::Conditions& conditions) const;

    bool audited = true, paid = false, finalised = false, external = false, invoicedOnly = false, notBatchable = false;
    bool openAudits = false, nonConformancesAll = false, nonConformancesOpen = false;
};

class TJobAuditsData : public TJobListData {
public:
    TJobAuditsData();

    /// Opens the window's data, the job list first.
    void OpenData() { open(); }

    db::DataSet IB_QJobInvoices; ///< the audits of the job
    db::DataSet IB_QInvDetails;  ///< the audit selected there, whole
    db::DataSet IB_QAuditors;
    qint64 lastAuditId = 0; ///< the one the wizard made last
};
