// The panel on which an operator works down the list of contractors until one takes the job.
#pragma once

#include "QVT/core/WorkPanel.h"
#include "QVT/jobs/allocation/AllocationData.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"

class TAllocationPanel : public TWorkPanel {
public:
    TAllocationPanel();

    void FormShow(Panel) override;
    void leave() override;
    void save() override;
    bool FormCloseQuery() override;
    qint64 currentJob() const override { return data_.IB_QJobAllocate.id(); }

private:
    forms::Item jobSummary();
    void setUpList();
    void showList(ContractorList kind);
    /// To the wildcard list of that kind, or back from it.
    void toggleList(ContractorList kind);
    void requireNoHold() const;
    void ViewContractorContacts1Click();

    TAllocationData& data_ = allocationData();
    forms::TzorvGrid* zorvGrid1 = new forms::TzorvGrid(data_.IB_QContractorList);
    QPushButton* BitBtnRecentJobsAllocate = nullptr;
    QLabel* listCaption_ = nullptr;
};
