// The compact contractor frame. Whoever shows it opens its data, which outlives it, and commits the edits.
#pragma once

#include "QVT/jobs/details/ContractorData.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "QVT/jobs/details/FramePieces.h"

class TfrmeContSmlDetails : public QWidget {
public:
    explicit TfrmeContSmlDetails(TContractorData& contractor);

    void showPage(ContractorPage page);

    QTabWidget* PageControl1 = nullptr;

private:
    forms::Item contactPage();
    forms::Item addressesPage();
    forms::Item contractsPage();
    forms::Item locationsPage();
    forms::Item insurancePage();
    forms::Item insDetailsPage();
    forms::Item commentsPage();
    forms::Item responsesPage();

    void BitBtn1Click();
    void SendFaxNow1Click();
    void PrintFaxNow1Click();
    /// The current comment's id; refuses one that cannot be faxed.
    qint64 currentFax() const;

    TContractorData& data_;
    forms::Edit* calculatedWages_ = nullptr;
    bool wagesUnderstated_ = false;
};
