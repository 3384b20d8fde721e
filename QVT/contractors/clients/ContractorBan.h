// "Select Contractor to Ban": every contractor, with his alerts, holds and jobs at the portfolio window's current site,
// to ban him from that site or from all of the client's sites. It lives inside the portfolio window and goes with it.
#pragma once

#include "QVT/contractors/clients/ClientWrites.h"
#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"

class TClientTypes;

class TfrmContractorBan : public TDialog {
public:
    explicit TfrmContractorBan(TClientTypes& portfolios);

    void ToggleContractorOnhold1Click();
    void BanContractorfromthissite1Click();
    void BanContractorfromallsites1Click();
    void RemoveBanforthissite1Click();
    void RemoveBanforallsites1Click();

    db::DataSet IB_QContractors;

private:
    /// The portfolio window's current site, or all of its client's.
    BanPlace place(bool allSites) const;

    TClientTypes& portfolios_;
};
