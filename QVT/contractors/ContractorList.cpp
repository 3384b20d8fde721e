#include "QVT/contractors/ContractorList.h"

#include "QVT/contractors/ContractorDetails.h"
#include "QVT/contractors/Holds.h"
#include "QVT/contractors/TempHold.h"
#include "QVT/core/Main.h"
#include "QVT/core/WorkPanel.h"
#include "QVT/core/board/JobMarks.h"
#include "QVT/jobs/details/ContractorData.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

using Flag = bool TContractorViews::*;

/// The view commands, in menu order.
const std::vector<std::pair<Cmd, Flag>> viewCommands{
    {cmd::ViewDeletedContractors1Click, &TContractorViews::ShowDeletedContractors},
    {cmd::ViewONHOLDContractor1Click, &TContractorViews::ShowOnHoldContractors},
    {cmd::ViewAlertContractors1Click, &TContractorViews::ShowAlertContractors},
    {cmd::ViewCallWaitingContractors1Click, &TContractorViews::ShowCallWaitingContractors},
    {cmd::ViewCurrentWorkContractors1Click, &TContractorViews::ShowCurrentWorkContractors},
    {cmd::ViewTempOnHold1Click, &TContractorViews::ShowTempOnHoldContractors},
};

const QString AlertsCondition = "(SELECT COUNT(*) FROM QVTCONTRACTORALERTS WHERE "
                                "QVTCONTRACTORALERTS.FKCONTRACTOR=QVTCONTRACTOR.ID)>0";
const QString CurrentWorkCondition =
    "(SELECT COUNT(*) FROM QVTJOB WHERE QVTJOB.FKCONTRACTOR=QVTCONTRACTOR.ID AND (QVTJOB.COMDATE IS NULL OR "
    "(QVTJOB.COMDATE IS NOT NULL AND QVTJOB.INVOICEDATE IS NULL)))>0";

RowTest temporarilyHeld() {
    return [](const db::Row& row) {
        return !row["TONHOLD"].isNull() && row["TONHOLD"].dateTime() > QDateTime::currentDateTime();
    };
}

TContractorViews& views() {
    return Main->part<TContractorViews>();
}

TContractorListingData& listing() {
    return dmLocalStore->group<TContractorListingData>();
}

db::DataSet& list() {
    return listing().IB_QContractorListing;
}

db::Transaction& admin() {
    return dmLocalStore->IB_TransactionAdmin;
}

/// Writes and commits at once, so that the row's lock is not held. The frame's pending edits are posted first, so
/// that a note typed there does not replace the line appended here.
void writeNow(const std::function<void(db::Transaction&)>& write) {
    admin().postAll();
    write(admin());
    admin().commit();
}

void ToggleONHOLD1Click() {
    const qint64 contractor = list().id();
    if (!contractor)
        return;
    const bool place = toggled(list()["FLAG1"].text());
    const auto reason = askHoldReason(place);
    if (!reason)
        return;
    const QString line = holdNoteLine(place ? holdEvents::PlacedOnHold : holdEvents::OnHoldRemoved, *reason);
    writeNow([&](db::Transaction& work) { setContractorFlag(work, contractor, ContractorFlag::OnHold, place, line); });
}

void DeleteContractor1Click() {
    const qint64 contractor = list().id();
    if (!contractor)
        return;
    const bool remove = toggled(list()["FLAG3"].text());
    const auto reason = prompt("Delete Contractor", remove ? "Reason:" : "Comment:");
    if (!reason)
        return;
    const QString line = holdNoteLine(remove ? holdEvents::Deleted : holdEvents::Undeleted, *reason);
    writeNow(
        [&](db::Transaction& work) { setContractorFlag(work, contractor, ContractorFlag::Deleted, remove, line); });
}

void InsertContractor1Click() {
    const ModalResult answer = show({"Create Contractor",
                                     Kind::Confirmation,
                                     {"Insert new blank Contractor?", "Confirm to proceed."},
                                     {{mrYes, "Ok"}, {mrCancel, "Cancel"}}});
    if (answer != mrYes)
        return;
    qint64 contractor = 0;
    writeNow([&](db::Transaction& work) { contractor = insertContractor(work); });
    Main->BtnSaveAsClick();
    list().setOrdering(1);
    list().locate("ID", contractor);
}

void PlaceTemporaryHOLD1Click() {
    const qint64 contractor = list().id();
    if (contractor == 0)
        refuse({"No Contractor Selected", Kind::Information, {"Please select a Contractor."}});
    if (ContractorTempHold(contractor, !list()["TONHOLD"].isNull())) {
        dmLocalStore->group<TContractorData>().IB_QContractorDetails.refreshRow();
        list().refreshRow();
    }
}

void showView(Flag view) {
    views().flip(view);
    for (const auto& [command, flag] : viewCommands)
        Main->action(command)->setChecked(views().*flag);
    admin().commit();
}

class TContractorPanel : public TWorkPanel {
public:
    TContractorPanel() {
        grid_->setIncrementalSearch(true, [](const QString& text) { Main->setStatus(0, text); });
        addContractorColumns(*grid_, false);
        setPopup(grid_, PopupActionBarEx4());
        Column{
            Heading("Contractor Details", settings.Std1Color),
            Split(Qt::Horizontal, {Item(grid_).grow(1), Item(frame_).grow(3)}),
        }
            .attachTo(this);
    }

    void FormShow(Panel) override {
        list().open();
        data_.follow(list());
        forms::focus(grid_);
    }
    void reopen() override { FormShow(Panel::Contractors); }
    qint64 currentParty() const override { return list().id(); }

private:
    static MenuItems PopupActionBarEx4() {
        return {
            MenuItem(Main->action(cmd::ToggleONHOLD1Click)),
            MenuItem(Main->action(cmd::InsertContractor1Click)),
            MenuItem(Main->action(cmd::PlaceTemporaryHOLD1Click)),
            MenuItem("Delete Contractor", "", Main->action(cmd::DeleteContractor1Click)).captionFrom([] {
                return list()["FLAG3"].isYes() ? "UnDelete Contractor" : "Delete Contractor";
            }),
            separator(),
            MenuItem(Main->action(cmd::ViewDeletedContractors1Click)),
            MenuItem(Main->action(cmd::ViewONHOLDContractor1Click)),
            MenuItem(Main->action(cmd::ViewAlertContractors1Click)),
            MenuItem(Main->action(cmd::ViewCallWaitingContractors1Click)),
            MenuItem(Main->action(cmd::ViewCurrentWorkContractors1Click)),
            MenuItem(Main->action(cmd::ViewTempOnHold1Click)),
        };
    }

    TContractorData& data_ = dmLocalStore->group<TContractorData>();
    TzorvGrid* grid_ = new TzorvGrid(list());
    TfrmeContDetails* frame_ = new TfrmeContDetails(data_);
};

} // namespace

void TContractorViews::flip(Flag view) {
    const bool on = !(this->*view);
    for (const auto& [command, flag] : viewCommands)
        this->*flag = false;
    this->*view = on;
}

void TContractorViews::addConditions(db::Conditions& conditions) const {
    conditions.add(ShowDeletedContractors ? "FLAG3='Y'" : "FLAG3='N' OR FLAG3 IS NULL")
        .addIf(ShowOnHoldContractors, "FLAG1='Y'")
        .addIf(ShowCallWaitingContractors, "FLAG2='Y'")
        .addIf(ShowAlertContractors, AlertsCondition)
        .addIf(ShowCurrentWorkContractors, CurrentWorkCondition)
        .addIf(ShowTempOnHoldContractors, "TONHOLD>CURRENT_TIMESTAMP");
}

QString contractorListSql(const QString& extraColumns) {
    return R"(SELECT ID, NAME, UPPER(NAME) UNAME, FLAG1, FLAG2, FLAG3, TONHOLD, CRCODE, SAPCODE, AREA)" + extraColumns +
           R"(,
            (SELECT COUNT(*) FROM QVTCONTRACTORALERTS A WHERE A.FKCONTRACTOR = QVTCONTRACTOR.ID) ALERTCOUNT,
            (SELECT COUNT(*) FROM QVTJOB J WHERE J.FKCONTRACTOR = QVTCONTRACTOR.ID AND J.COMDATE IS NULL) INCOMPJOBS,
            (SELECT COUNT(*) FROM QVTJOB J WHERE J.FKCONTRACTOR = QVTCONTRACTOR.ID AND J.COMDATE IS NOT NULL
                AND J.INVOICEDATE IS NULL) COMPJOBS,
            (SELECT COUNT(*) FROM QVTCONTRELATIONS L JOIN QVTCONTRACT T ON T.ID = L.FKCONTRACT
                WHERE L.FKCONTRACTOR = QVTCONTRACTOR.ID AND L.ONHOLD = 'Y'
                AND CURRENT_DATE BETWEEN T.DATEFROM AND T.DATETO) ONHOLD,
            (SELECT COUNT(*) FROM QVTCONTBANS B WHERE B.FKCONTRACTOR = QVTCONTRACTOR.ID) BANCOUNT
        FROM QVTCONTRACTOR)";
}

GridColumn& contractorStateBars(GridColumn& name) {
    using namespace marks;
    return name.bar(Edge::Right, 0, Qt::red, isYes("FLAG1"))
        .bar(Edge::Right, 1, Qt::blue, positive("ALERTCOUNT"))
        .bar(Edge::Right, 2, Green, isYes("FLAG2"))
        .bar(Edge::Right, 3, Qt::yellow, positive("INCOMPJOBS"))
        .bar(Edge::Right, 4, LateOrange, positive("COMPJOBS"));
}

std::optional<QString> askHoldReason(bool place) {
    return place ? prompt("Place Contractor OnHold", "Reason:") : prompt("Remove Contractor OnHold", "Comment:");
}

void addContractorColumns(TzorvGrid& grid, bool accountsMarks) {
    using namespace marks;
    GridColumn& number = grid.column("ID", "ID", 55);
    GridColumn& name = grid.column("NAME", "Name", 220).stretch();
    if (accountsMarks) {
        number.colour(Navy)
            .bold()
            .bar(Edge::Left, 0, Qt::red, negated(isSet("CRCODE")))
            .bar(Edge::Left, 1, Qt::red, negated(isSet("SAPCODE")));
        name.bold(positive("INCOMPJOBS"));
    } else {
        number.colour(Qt::red, positive("BANCOUNT"));
        name.colour(Navy).colour(Qt::red, ProjectPink, isYes("FLAG1"));
    }
    contractorStateBars(name).bar(Edge::Right, 5, Fuchsia, isYes("FLAG3"));
    if (!accountsMarks)
        name.bar(Edge::Right, 6, Qt::green, temporarilyHeld()).bar(Edge::Right, 7, Purple, positive("ONHOLD"));
}

TContractorListingData::TContractorListingData()
    : IB_QContractorListing(admin(), "IB_QContractorListing", contractorListSql()) {
    IB_QContractorListing.conditions([](db::Conditions& conditions) { views().addConditions(conditions); })
        .orderings({{"ID", "ID"}, {"NAME", "UNAME, ID", "UNAME DESC, ID"}}, 2)
        .hints(
            {{"ID", "Contractor ID\r\nsystem generated\r\nred ID=Site Bans current"},
             {"NAME", "Contractor Name:\r\ngreen bar=onhold waiting;\r\nblue bar=alerts current;\r\nred bar=contractor "
                      "ONHOLD\r\nyellow bar=Current Jobs (awaiting completion)\r\norange bar=Completed Jobs "
                      "(awaiting invoice)\r\nfuschia bar=deleted\r\nlime bar=Temporary ONHOLD"}});
    IB_QContractorListing.beforeScroll.connect([this] { posted_ = admin().postAll() || posted_; });
    IB_QContractorListing.afterScroll.connect([this] {
        if (std::exchange(posted_, false))
            admin().commit();
    });
}

void installContractorPanel() {
    Main->registerPanel<TContractorPanel>(Panel::Contractors);
    Main->serve(cmd::ToggleONHOLD1Click, ToggleONHOLD1Click);
    Main->serve(cmd::DeleteContractor1Click, DeleteContractor1Click);
    Main->serve(cmd::InsertContractor1Click, InsertContractor1Click);
    Main->serve(cmd::PlaceTemporaryHOLD1Click, PlaceTemporaryHOLD1Click);
    const std::vector<std::pair<Cmd, QString>> captions{
        {cmd::ToggleONHOLD1Click, "Toggle ONHOLD"},
        {cmd::InsertContractor1Click, "Insert Contractor"},
        {cmd::PlaceTemporaryHOLD1Click, "Toggle Temporary HOLD"},
        {cmd::DeleteContractor1Click, "Delete Contractor"},
        {cmd::ViewDeletedContractors1Click, "View Deleted Contractors"},
        {cmd::ViewONHOLDContractor1Click, "View ONHOLD Contractors"},
        {cmd::ViewAlertContractors1Click, "View Alert Contractors"},
        {cmd::ViewCallWaitingContractors1Click, "View Call Waiting Contractors"},
        {cmd::ViewCurrentWorkContractors1Click, "View Current Work Contractors"},
        {cmd::ViewTempOnHold1Click, "View Temp OnHold Contractors"}};
    for (const auto& [command, caption] : captions)
        Main->action(command)->setText(caption);
    for (const auto& [command, flag] : viewCommands) {
        Main->action(command)->setCheckable(true);
        Main->serve(command, [flag] { showView(flag); });
    }
}
