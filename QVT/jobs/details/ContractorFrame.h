// The compact contractor frame, and the base of the full one. Whoever shows it opens its data, which outlives it, and
// commits the edits.
#pragma once

#include "QVT/jobs/details/ContractorData.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "QVT/jobs/details/FramePieces.h"

class TfrmeContSmlDetails : public QWidget {
public:
    explicit TfrmeContSmlDetails(TContractorData& contractor);

    void showPage(ContractorPage page);

    QTabWidget* PageControl1 = nullptr;

protected:
    // For the full frame, which gives them menus of its own.
    forms::TzorvGrid* contacts_ = nullptr;
    forms::TzorvGrid* incompleteJobs_ = nullptr;
    forms::TzorvGrid* completeJobs_ = nullptr;
    forms::TzorvGrid* comments_ = nullptr;
    forms::TzorvGrid* responses_ = nullptr;
    forms::TzorvGrid* insurances_ = nullptr;
    forms::Memo* commentText_ = nullptr;
    TContractorData& data_;
    /// Posts the workers' compensation row, reads it again and compares the wages.
    void BitBtn1Click();
    /// Shows the calculated wages in red when the estimate falls short of them.
    void compareWages();
    /// The current comment's id; refuses one that cannot be faxed.
    qint64 currentFax() const;

private:
    forms::Item contactPage();
    forms::Item workPage();
    forms::Item addressesPage();
    forms::Item contractsPage();
    forms::Item locationsPage();
    forms::Item insurancePage();
    forms::Item insDetailsPage();
    forms::Item commentsPage();
    forms::Item responsesPage();

    void SendFaxNow1Click();
    void PrintFaxNow1Click();

    forms::Edit* calculatedWages_ = nullptr;
    bool wagesUnderstated_ = false;
};
