#include "QVT/jobs/allocation/AllocationPanel.h"

#include "QVT/core/Main.h"
#include "QVT/images/Images.h"
#include "QVT/jobs/MemoMenu.h"
#include "QVT/jobs/allocation/Allocation.h"
#include "QVT/jobs/allocation/AllocationRules.h"
#include "QVT/jobs/allocation/ContractorContact.h"
#include "QVT/jobs/details/DetailWindows.h"

using namespace forms;

namespace {

const QString MomentFormat = ShortDateFormat + " HH:mm";

RowTest expired(const QString& column) {
    return [column](const db::Row& row) { return hasExpired(row[column]); };
}

Control<Text> fact(const QString& caption, const QString& column) {
    return text(caption, column).bold();
}

} // namespace

TAllocationPanel::TAllocationPanel() {
    setUpList();
    Memo *IB_Memo1, *IB_Memo2;
    Column{
        Heading("Allocate Job", QColor(0, 96, 128)),
        jobSummary(),
        Row{
            Column{
                Row{label("").bold().as(listCaption_), stretch(),
                    label("F2 Phone    Shift+F2 Details    F9 Allocate    Shift+F8 Cancel")},
                zorvGrid1,
            }
                .grow(2),
            Column{
                memo("Problem Description:", "PROBLEM").spellChecked().as(IB_Memo1).grow(2),
                memo("Location:", "LOCATION").spellChecked().as(IB_Memo2),
                Row{stretch(), button("Recent Jobs", [] { Main->run(cmd::BitBtnRecentJobsAllocateClick); })
                                   .icon(dmImages::icon("history"))
                                   .as(BitBtnRecentJobsAllocate)},
            }
                .grow(1),
        }
            .grow(),
    }
        .bindTo(data_.IB_QJobAllocate)
        .attachTo(this);
    setMemoMenus(IB_Memo1, IB_Memo2, WithSpellCheck::No);
}

Item TAllocationPanel::jobSummary() {
    return Row{
        Group("Site",
              Form{
                  Row{fact("No:", "ID"), fact("Op:", "OPERATOR")},
                  Row{fact("Site:", "NAMESITE"), text("FKCLIENTSITE").chars(7)},
                  Row{text("Address:", "SITESTREET1"), text("SITECITY").chars(14)},
                  text("Zone:", "ZONE"),
                  Row{text("Contact:", "CONTACTSITE"), text("Ph:", "CONTACTPHONE").chars(14)},
              })
            .grow(),
        Group("Call",
              Form{
                  Row{text("Call:", "CALLDATE").format(MomentFormat), text("Incident:", "INCDATE").chars(11)},
                  Row{text("Caller:", "CALLERNAME"), text("Ph:", "CALLERPHONE").chars(14)},
                  text("Customer Ord#:", "ORDERNO"),
                  edit("Event Number:", "CLIENTORDNO"),
                  check("Photo Required", "PHOTOREQ").colour(Qt::red).hidden(),
              })
            .grow(),
        Group("Work",
              Form{
                  Row{fact("Trade:", "TRADE").chars(7), text("TRADEDESCRIPTION")},
                  Row{text("WorkType:", "WORKTYPE").chars(7), text("WORKDESCRIPTION")},
                  Row{text("WorkOrder:", "DEBTORTYPE").chars(7), text("WORKORDER")},
                  fact("Response:", "URGENT"),
              })
            .grow(),
    };
}

void TAllocationPanel::setUpList() {
    zorvGrid1->column("CNAME", "Name")
        .stretch()
        .colour(Qt::darkBlue)
        .colour(Qt::red, QColor(240, 208, 210), isYes("FLAG1"))
        .bar(Edge::Right, 0, Qt::darkGreen, isYes("FLAG2"))
        .bar(Edge::Right, 1, Qt::red, isYes("FLAG1"))
        .bar(Edge::Right, 2, QColor(255, 128, 0), positive("EXPCOUNT"))
        .bar(Edge::Right, 3, Qt::blue, expired("TSAEXPIRY"))
        .bar(Edge::Right, 4, Qt::green, isYes("TONHOLD"))
        .bar(Edge::Right, 5, QColor(255, 0, 128), expired("CHEMCERTEXPIRY"))
        .bar(Edge::Right, 6, Qt::darkMagenta, isYes("ONHOLD"))
        .bar(Edge::Right, 7, Qt::darkMagenta, isYes("ZONHOLD"));
    zorvGrid1->column("TNAME", "Contract", 170);
    zorvGrid1->column("LASTRESPONSE", "Response", 220);
    zorvGrid1->column("LATESTRESPONSE", "Latest").format(MomentFormat);
    zorvGrid1->setRowHeight(25);
    zorvGrid1->setIncrementalSearch(true, [](const QString& typed) { Main->setStatus(0, typed); });
    zorvGrid1->OnDblClick = [this] { ViewContractorContacts1Click(); };
    onKey(zorvGrid1, "Shift+F2", [this] {
        requireNoHold();
        ViewContractorDetails(data_.IB_QContractorList["CID"].integer(), ContractorPage::Comments);
    });
    const auto wildcard = [this](const QString& caption, ContractorList kind) {
        return MenuItem(caption, [this, kind] { toggleList(kind); }).checkedWhen([this, kind] {
            return data_.listKind() == kind;
        });
    };
    setPopup(zorvGrid1, {
                            {"View Contractor Contacts", "F2", [this] { ViewContractorContacts1Click(); }},
                            separator(),
                            wildcard("Wildcard - this trade", ContractorList::ThisTrade),
                            wildcard("Wildcard - all trades", ContractorList::AllTrades),
                            separator(),
                            Main->action(cmd::acnSaveJobExecute),
                        });
}

void TAllocationPanel::FormShow(Panel) {
    BitBtnRecentJobsAllocate->setVisible(data_.IB_QJobAllocate["RECENTJOBCOUNT"].integer() > 0);
    showList(ContractorList::Standard);
}

void TAllocationPanel::leave() {
    CancelJobAllocation1Click();
}

bool TAllocationPanel::FormCloseQuery() {
    const db::Transaction& allocation = dmLocalStore->IB_TransactionAllocate;
    if (!allocation.isActive())
        return true;
    switch (askAboutPendingWork(
        "Job Allocation",
        {"A Job Allocation is pending. Either complete ", "the allocation and save or cancel with Shift-F8."},
        "Cancel Allocation")) {
    case PendingWork::Save: save(); return !allocation.isActive();
    case PendingWork::Drop:
        // As Cancel Job Allocation does: the contractors' responses so far are kept.
        endAllocation();
        return true;
    case PendingWork::Stay: return false;
    }
    return false;
}

void TAllocationPanel::save() {
    SaveAllocation();
}

void TAllocationPanel::showList(ContractorList kind) {
    if (!data_.IB_QJobAllocate.isOpen())
        return;
    data_.openList(kind);
    zorvGrid1->showColumn("TNAME", data_.WildcardThisTrade());
    listCaption_->setText(data_.WildcardAllTrades()   ? "Wildcard - all trades"
                          : data_.WildcardThisTrade() ? "Wildcard - this trade"
                                                      : "Contractors in turn");
    zorvGrid1->setFocus();
}

void TAllocationPanel::toggleList(ContractorList kind) {
    showList(data_.listKind() == kind ? ContractorList::Standard : kind);
}

void TAllocationPanel::requireNoHold() const {
    if (const auto refusal = whyNotPhone(data_.IB_QContractorList.row()))
        refuse(*refusal);
}

void TAllocationPanel::ViewContractorContacts1Click() {
    requireNoHold();
    const qint64 contractor = data_.IB_QContractorList["CID"].integer();
    if (contractor == 0)
        return showMessage("Can't record Response, Please try again");
    TContractorContact contact(contractor);
    const ModalResult result = showDetailWindow(contact);
    zorvGrid1->setFocus();
    if (result != mrCancel)
        return;
    if (!contact.response().isEmpty())
        addContractorResponse(currentJob(), contractor, contact.response());
    dmLocalStore->IB_TransactionAdmin2.atomically([&] { data_.recordTurn(contact.isOnHold()); });
    // He moves to the back of the list, and stays selected in case he has said yes.
    data_.IB_QContractorList.refresh();
}
