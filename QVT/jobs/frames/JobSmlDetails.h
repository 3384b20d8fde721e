// "Job Account Details": the compact job frame in a window. Posting is left to whoever opens it.
//
//     auto& data = dmLocalStore->group<TJobData>();
//     data.follow(IB_QInvoices, "FKJOB");
//     TJobSmlDetails(data).showModal();
#pragma once

#include "QVT/core/Dialog.h"
#include "QVT/jobs/frames/JobData.h"

class TJobSmlDetails : public TDialog {
public:
    /// Opens the data sets.
    explicit TJobSmlDetails(TJobData& jobData);

private:
    void SaveClose1Click();
};
