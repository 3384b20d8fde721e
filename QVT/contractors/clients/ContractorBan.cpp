#include "QVT/contractors/clients/ContractorBan.h"

#include "QVT/contractors/ContractorList.h"
#include "QVT/contractors/Holds.h"
#include "QVT/contractors/clients/ClientWrites.h"
#include "QVT/contractors/clients/Portfolios.h"
#include "QVT/core/board/JobMarks.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

using namespace forms;
using namespace marks;

namespace {

const QString ContractorsSql = R"(
    SELECT C.ID, C.NAME, C.AREA, C.FLAG1, C.FLAG2, C.NOTE,
        (SELECT COUNT(*) FROM QVTCONTRACTORALERTS WHERE FKCONTRACTOR = C.ID) ALERTCOUNT,
        (SELECT COUNT(*) FROM QVTJOB WHERE FKCONTRACTOR = C.ID AND FKCLIENTSITE = :SITE AND COMDATE IS NULL) INCOMPJOBS,
        (SELECT COUNT(*) FROM QVTJOB WHERE FKCONTRACTOR = C.ID AND FKCLIENTSITE = :SITE AND COMDATE IS NOT NULL
            AND INVOICEDATE IS NULL) COMPJOBS,
        (SELECT COUNT(*) FROM QVTCONTBANS WHERE FKCONTRACTOR = C.ID AND FKCLIENTSITE = :SITE) BAN
    FROM QVTCONTRACTOR C)";

} // namespace

TfrmContractorBan::TfrmContractorBan(TClientTypes& portfolios)
    : TDialog("Select Contractor to Ban", {}, &portfolios),
      IB_QContractors(portfolios.IB_Transaction, "IB_QBanContractors", ContractorsSql),
      portfolios_(portfolios) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    IB_QContractors.link(portfolios.IB_QClientSites, {}, {{"SITE", "ID"}})
        .orderings({{"ID", "C.ID"}, {"NAME", "C.NAME"}, {"AREA", "C.AREA, C.NAME"}}, 2)
        .hints({{"ID", "ID=Contractor ID"},
                {"NAME", "NAME=Contractor Name:\r\nred bar=contractor ONHOLD\r\nblue bar=alerts current\r\ngreen "
                         "bar=current OnHold response - refer recent responses\r\nyellow bar & bold=complete/current "
                         "jobs this site\r\norange bar=current invoice(s) this site"}});
    auto* grid = new TzorvGrid(IB_QContractors);
    grid->column("ID", "No", 50).bold();
    contractorStateBars(grid->column("NAME", "Name").stretch().bold(positive("INCOMPJOBS")))
        .bar(Edge::Right, 5, Qt::black, positive("BAN"));
    grid->column("AREA", "Area", 80);
    setPopup(grid, {{"Toggle Contractor Onhold", [this] { ToggleContractorOnhold1Click(); }},
                    separator(),
                    {"Ban Contractor from this site", [this] { BanContractorfromthissite1Click(); }},
                    {"Ban Contractor from all sites (this client)", [this] { BanContractorfromallsites1Click(); }},
                    {"Remove Ban for this site", [this] { RemoveBanforthissite1Click(); }},
                    {"Remove Ban for all sites (this client)", [this] { RemoveBanforallsites1Click(); }},
                    separator(),
                    {"Close", [this] { closeWith(mrCancel); }}});
    Column{grid}.attachTo(this);
    resize(560, 520);
    IB_QContractors.open();
}

BanPlace TfrmContractorBan::place(bool allSites) const {
    return {portfolios_.IB_QClientSites.id(), portfolios_.IB_QClient.id(), allSites};
}

void TfrmContractorBan::BanContractorfromthissite1Click() {
    if (!IB_QContractors.id() || !portfolios_.IB_QClientSites.id())
        return;
    if (IB_QContractors["BAN"].integer() >= 1)
        return showError("Contractor Ban", {"Contractor is already banned."});
    banContractor(portfolios_.IB_Transaction, IB_QContractors.id(), place(false));
    IB_QContractors.refresh();
}

void TfrmContractorBan::BanContractorfromallsites1Click() {
    if (!IB_QContractors.id() || !portfolios_.IB_QClient.id())
        return;
    banContractor(portfolios_.IB_Transaction, IB_QContractors.id(), place(true));
}

void TfrmContractorBan::RemoveBanforthissite1Click() {
    if (!IB_QContractors.id())
        return;
    if (IB_QContractors["BAN"].integer() == 0)
        return showError("Contractor Ban", {"Contractor is not banned."});
    liftBan(portfolios_.IB_Transaction, IB_QContractors.id(), place(false));
    IB_QContractors.refresh();
}

void TfrmContractorBan::RemoveBanforallsites1Click() {
    if (!IB_QContractors.id())
        return;
    liftBan(portfolios_.IB_Transaction, IB_QContractors.id(), place(true));
}

void TfrmContractorBan::ToggleContractorOnhold1Click() {
    if (!IB_QContractors.id())
        return;
    const bool removing = IB_QContractors["FLAG1"].text() == "Y";
    const auto text = askHoldReason(!removing);
    if (!text)
        return;
    const QString line = holdNoteLine(removing ? holdEvents::OnHoldRemoved : holdEvents::PlacedOnHold, *text);
    setContractorFlag(portfolios_.IB_Transaction, IB_QContractors.id(), ContractorFlag::OnHold, !removing, line);
    portfolios_.IB_Transaction.commit();
}
