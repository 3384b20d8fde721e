#include "QVT/contractors/ContractAdmin.h"

#include "QVT/contractors/ContractWizards.h"
#include "QVT/contractors/ContractWrites.h"
#include "QVT/contractors/ContractorList.h"
#include "QVT/contractors/ContractorReports.h"
#include "QVT/contractors/Holds.h"
#include "QVT/core/Main.h"
#include "QVT/core/board/JobMarks.h"
#include "QVT/dispatch/ReportRun.h"
#include "QVT/images/Images.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

using namespace forms;
using namespace marks;

namespace {

const QColor HeadingColour(0xE3EDF7);

const QString ContractsSql = R"(
    SELECT ID, CODE, NAME, DATEFROM, DATETO, TRADE, TERMS, INVTERMS, MARGIN, USERCREATE, USERUPDATE, RCDUPDATE,
        RCDCREATE, (SELECT COUNT(*) FROM QVTCONTRELATIONS WHERE FKCONTRACT = QVTCONTRACT.ID) CONTRACTORS,
        (SELECT FIRST 1 ID FROM QVTJOBTYPE WHERE CODE = QVTCONTRACT.TRADE ORDER BY ID) FKJOBTYPE
    FROM QVTCONTRACT)";

// A contractor holds a rate for each item in each zone, so his zones are counted with one look along the index of his
// rates for each zone rather than by reading every rate.
const QString RelationsSql = R"(
    SELECT L.ID, L.FKCONTRACTOR, L.FKCONTRACT, L.ONHOLD,
        (SELECT NOTE FROM QVTCONTRACTOR WHERE ID = L.FKCONTRACTOR) NOTE,
        (SELECT NAME FROM QVTCONTRACTOR WHERE ID = L.FKCONTRACTOR) NAME,
        (SELECT FLAG1 FROM QVTCONTRACTOR WHERE ID = L.FKCONTRACTOR) FLAG1,
        (SELECT COUNT(*) FROM QVTRATES WHERE FKCONTREL = L.ID) RATES,
        (SELECT COUNT(*) FROM QVTZONE Z WHERE EXISTS (SELECT 1 FROM QVTRATES WHERE FKCONTREL = L.ID AND FKZONE = Z.ID))
            ZONES
    FROM QVTCONTRELATIONS L ORDER BY 6, L.ID)";

const QString RatesSql = R"(
    SELECT R.ID, R.FKCONTREL, R.FKZONE, R.FKJOBTYPE, R.FKITEM, R.RATE, R.MARKUP, R.RTYPE, R.ONHOLD,
        I.ITYPE, I.CODE, I.DESCRIPTION, (SELECT CODE FROM QVTJOBTYPE WHERE ID = R.FKJOBTYPE) TRADE, Z.CODE ZONE
    FROM QVTRATES R LEFT JOIN QVTSCHEDITEMS I ON I.ID = R.FKITEM LEFT JOIN QVTZONE Z ON Z.ID = R.FKZONE
    ORDER BY I.DESCRIPTION, R.ID)";

/// The hints are written "COLUMN=text"; the part before "=" names the column.
QHash<QString, QString> hintsOf(const QStringList& entries) {
    QHash<QString, QString> hints;
    for (const QString& entry : entries)
        hints.insert(entry.section('=', 0, 0), entry.section('=', 1));
    return hints;
}

QDateTime now() {
    const QDateTime moment = QDateTime::currentDateTime();
    return moment.addMSecs(-moment.time().msec());
}

RowTest countIsZero(const QString& column) {
    return [column](const db::Row& row) { return row[column].integer() == 0; };
}

Message deleteQuestion(const QString& caption, const QStringList& lines) {
    return {caption, Kind::Warning, lines, {{mrOk, "DELETE"}, {mrCancel, "Cancel"}}};
}

} // namespace

TContractListing::TContractListing()
    : TModuleWindow("Contract Administration", "Contract_Administration"),
      IB_Transaction1(dmLocalStore->IB_Connection1, "IB_Transaction1"),
      IB_Query1(IB_Transaction1, "IB_Query1", ContractsSql),
      IB_Query2(IB_Transaction1, "IB_Query2", RelationsSql),
      IB_Query3(IB_Transaction1, "IB_Query3", RatesSql),
      IB_QItems(IB_Transaction1, "IB_QItems",
                "SELECT ID, CODE, DESCRIPTION, CODE || ' ' || COALESCE(DESCRIPTION, '') SHOWN FROM QVTSCHEDITEMS "
                "ORDER BY CODE"),
      IB_QZones(IB_Transaction1, "IB_QZones",
                "SELECT ID, CODE ZONE, CODE || ' ' || COALESCE(DESCRIPTION, '') SHOWN FROM QVTZONE WHERE ZACTIVE='Y' "
                "ORDER BY CODE") {
    IB_Query1.writes("QVTCONTRACT")
        .idsFrom("GEN_QVTCONTRACT_ID")
        .conditions([this](db::Conditions& conditions) { conditions.addIf(!showAll_, "DATETO>=CURRENT_DATE"); })
        .orderings({{"CODE", "CODE, ID"}, {"TRADE", "TRADE, CODE"}, {"NAME", "NAME, ID"}}, 1)
        .hints(hintsOf({"CODE=Contract Code:\r\norange bar=expires within 30 days\r\nblue bar=not yet started",
                        "NAME=Contract Name:\r\nbold=margin greater than zero", "TRADE=Trade",
                        "CONTRACTORS=No of contractors\r\nregistered for this contract\r\nred if zero"}));
    IB_Query2.link(IB_Query1, {{"L.FKCONTRACT", "ID"}})
        .hints(hintsOf({"NAME=Contractor Name:\r\nred bar=contractor ONHOLD - all contracts\r\npurple bar=contractor "
                        "ONHOLD - this contract",
                        "RATES=Number of rates current", "ZONES=Number of Zones current"}));
    IB_Query3.writes("QVTRATES")
        .idsFrom("GEN_QVTRATES_ID")
        .link(IB_Query2, {{"R.FKCONTREL", "ID"}})
        .hints(
            hintsOf({"DESCRIPTION=Scheduled rate item:\r\nred bar=after hours rate\r\nblue bar=normal hours "
                     "rate\r\ngreen bar=direct labour rate\r\norange bar=sub-contract rate",
                     "ZONE=Zone for this item", "RATE=Rate for this item", "MARKUP=Markup percentage for this item"}));
    // Every commit of the window's transaction, whoever asks for it, keeps no rate without its item and zone.
    IB_Transaction1.mayCommit = [this] {
        if (Main->AutoSaving)
            return !holdsUnfinishedRate();
        if (!settleNewRates())
            throw db::CommitHeld();
        return true;
    };
    IB_Transaction1.afterCommit.connect([this] { newRates_.clear(); });
    // The server's key keeps one rate for each item and zone, also against a colleague who saved it a moment ago; the
    // edit stays, for the user to choose another.
    IB_Query3.onError.connect([this](const db::Error& error) {
        if (isSecondRate(error)) {
            showError("Second Rate", secondRateRefusal(IB_Transaction1, IB_Query3.row()));
            throw db::Abort{};
        }
    });
    IB_Query3.afterPost.connect([this] {
        setRateEditing(false);
        askLaterAboutRate();
    });
    IB_Query3.afterCancel.connect([this] {
        setRateEditing(false);
        askLaterAboutRate();
    });

    // The contract is changed only after Edit, which F2 gives in the boxes too; until then they say so.
    const auto box = [this](Control<Edit> control) {
        contractBoxes_.push_back(control.get());
        return control.readOnlyWhen([this] { return !IB_Query1.isEditing(); }).onKey("F2", [this] { Edit1Click(); });
    };
    const auto editor = [box](const QString& caption, const QString& column) { return box(edit(caption, column)); };
    const auto dateEditor = [box](const QString& caption, const QString& column) {
        return box(dateEdit(caption, column));
    };
    for (db::Signal<>* change :
         {&IB_Query1.afterEdit, &IB_Query1.afterPost, &IB_Query1.afterCancel, &IB_Query1.currentChanged})
        change->connect([this] { showContractEditing(); });
    Column{
        Heading("Contract Administration", HeadingColour),
        Split(Qt::Horizontal,
              {Column{Heading("Contracts", HeadingColour), makeContractGrid()}.grow(2),
               Column{Form{Row{editor("Code:", "CODE").chars(12), editor("Name:", "NAME"),
                               editor("Trade:", "TRADE").upper().chars(6)},
                           Row{dateEditor("Start Date:", "DATEFROM"), dateEditor("End Date:", "DATETO"),
                               editor("Terms:", "TERMS")
                                   .chars(5)
                                   .hint("Terms under which contractors must be\r\npaid after all their documentation "
                                         "is compliant"),
                               editor("Invoice Terms:", "INVTERMS")
                                   .chars(5)
                                   .hint("Terms under which contractors must submit\r\ntheir invoice after job "
                                         "completion"),
                               editor("Margin:", "MARGIN").chars(8), label({}).as(contractHint_)}}
                          .bindTo(IB_Query1),
                      Split(Qt::Horizontal, {Column{Heading("Contractors", HeadingColour), makeRelationGrid()}.grow(2),
                                             Column{Heading("Rates", HeadingColour), makeRateGrid()}.grow(3)})
                          .grow()}
                   .grow(5)})
            .grow(),
    }
        .attachTo(this);
}

TContractListing::~TContractListing() {
    // The picker reads through this window's transaction, so it goes first.
    delete picker_.data();
}

TzorvGrid* TContractListing::makeContractGrid() {
    contracts_ = new TzorvGrid(IB_Query1);
    const RowTest endsSoon = [](const db::Row& row) { return row["DATETO"].date().startOfDay() < now().addDays(30); };
    const RowTest notStarted = [=](const db::Row& row) {
        return !endsSoon(row) && row["DATEFROM"].date().startOfDay() >= now();
    };
    const RowTest expired = [](const db::Row& row) { return row["DATETO"].date() < QDate::currentDate(); };
    contracts_->column("CODE", "Code", 90)
        .bar(Edge::Right, 0, LateOrange, endsSoon)
        .bar(Edge::Right, 1, Qt::blue, notStarted)
        .bar(Edge::Right, 2, Qt::red, expired);
    contracts_->column("NAME", "Name").stretch().bold([](const db::Row& row) {
        return !row["MARGIN"].isNull() && row["MARGIN"].decimal() != db::Decimal(0);
    });
    contracts_->column("TRADE", "Trade", 60);
    contracts_->column("CONTRACTORS", "Contractors", 70)
        .bold()
        .colour(Navy)
        .colour(Qt::red, countIsZero("CONTRACTORS"));
    setPopup(
        contracts_,
        {MenuItem("New Contract", [this] { NewContract1Click(); }).icon(dmImages::icon("new")),
         MenuItem("Copy Contract (revision)", [this] { CopyContractrevision1Click(); }).icon(dmImages::icon("copy")),
         MenuItem("Show All", [this] { ShowAll1Click(); }).checkedWhen([this] { return showAll_; }),
         MenuItem("Print this Contract", [this] { PrintthisContract1Click(); }).icon(dmImages::icon("print")),
         separator(), MenuItem("Delete Contract", [this] { DeleteContract1Click(); }).icon(dmImages::icon("delete")),
         MenuItem("Edit", "F2", [this] { Edit1Click(); }).icon(dmImages::icon("edit")), separator(),
         MenuItem("Save", [this] { Save2Click(); }).icon(dmImages::icon("save")),
         MenuItem("Close", [this] { Close1Click(); })});
    return contracts_;
}

TzorvGrid* TContractListing::makeRelationGrid() {
    relations_ = new TzorvGrid(IB_Query2);
    relations_->column("NAME", "Contractor")
        .stretch()
        .bar(Edge::Right, 0, Qt::red, isYes("FLAG1"))
        .bar(Edge::Right, 1, Purple, isYes("ONHOLD"));
    relations_->column("RATES", "Rates", 50).bold().colour(Navy).colour(Qt::red, countIsZero("RATES"));
    relations_->column("ZONES", "Zones", 50);
    relations_->OnDblClick = [this] { zorvGrid3DblClick(); };
    setPopup(
        relations_,
        {MenuItem("Toggle Contractor Onhold (all Contracts)", [this] { ToggleContractorOnholdallContracts1Click(); }),
         MenuItem("Toggle Contractor Onhold (this Contract)", [this] { ToggleContractorOnholdthisContract1Click(); }),
         separator(), MenuItem("Add Contractor", [this] { AddContractor1Click(); }).icon(dmImages::icon("contractor")),
         MenuItem("Delete Contractor", [this] { DeleteContractor1Click(); }).icon(dmImages::icon("delete")),
         separator(), MenuItem("Save", [this] { Save2Click(); }).icon(dmImages::icon("save")),
         MenuItem("Close", [this] { Close1Click(); })});
    return relations_;
}

TzorvGrid* TContractListing::makeRateGrid() {
    rates_ = new TzorvGrid(IB_Query3);
    rates_->setMarking(true);
    rates_->column("CODE", "Code", 50).readOnly();
    rates_->column("DESCRIPTION", "Item")
        .stretch()
        .choices(IB_QItems, "ID", "SHOWN", "FKITEM")
        .bar(Edge::Right, 0, Green, equals("ITYPE", "L"))
        .bar(Edge::Right, 1, Qt::blue, equals("RTYPE", "N"))
        .bar(Edge::Right, 1, Qt::red, equals("RTYPE", "A"))
        .bar(Edge::Right, 2, LateOrange, equals("ITYPE", "S"))
        .bar(Edge::Right, 3, Purple, isYes("ONHOLD"));
    rates_->column("ZONE", "Zone", 90).choices(IB_QZones, "ID", "SHOWN", "FKZONE");
    rates_->column("RATE", "Rate", 70).format("#,##0.00;; ");
    rates_->column("MARKUP", "MU%", 50);
    setPopup(rates_,
             {MenuItem("New Rate", [this] { NewRate1Click(); }).icon(dmImages::icon("new")),
              MenuItem("Bulk-load schedule items", [this] { AddSCRates1Click(); }),
              MenuItem("Edit", "F2", [this] { Edit2Click(); }).icon(dmImages::icon("edit")),
              MenuItem("Toggle Normal/AH Rate", [this] { ToggleNormalAHRate1Click(); }), separator(),
              MenuItem("Print this Zone", [this] { PrintthisZone1Click(); }).icon(dmImages::icon("print")),
              MenuItem("Toggle ONHOLD this Zone", [this] { ONHOLDthisZone1Click(); }), separator(),
              MenuItem("Delete (selected) Rate(s)", [this] { DeleteRate1Click(); }).icon(dmImages::icon("delete")),
              MenuItem("Delete this Zone", [this] { DeletethisZone1Click(); }), separator(),
              MenuItem("Save", [this] { Save2Click(); }).icon(dmImages::icon("save")),
              MenuItem("Close", [this] { Close1Click(); })});
    return rates_;
}

void TContractListing::FormShow() {
    IB_Transaction1.start();
    IB_Query1.open();
    IB_Query2.open();
    IB_Query3.open();
    showContractEditing();
    contracts_->setFocus();
}

void TContractListing::FormClose() {
    delete picker_.data();
    IB_Transaction1.commitAndClose();
}

void TContractListing::Save2Click() {
    IB_Transaction1.commit();
}

void TContractListing::showContractEditing() {
    const bool editing = IB_Query1.isEditing();
    for (QLineEdit* box : contractBoxes_)
        box->setPlaceholderText(editing ? QString() : "F2");
    contractHint_->setText(editing ? "Editing: Ctrl+S saves" : "F2 edits the contract");
}

void TContractListing::askLaterAboutRate() {
    // Not from within the data set's own post or cancel, nor while the user is moving on in the grid.
    if (const qint64 rate = IB_Query3.id(); newRates_.contains(rate))
        later(this, [this, rate] { settleNewRate(rate); });
}

bool TContractListing::settleNewRates() {
    if (newRates_.empty())
        return true;
    IB_Query3.post();
    for (const qint64 rate : std::set(newRates_))
        if (!settleNewRate(rate))
            return false;
    return true;
}

bool TContractListing::holdsUnfinishedRate() {
    if (newRates_.empty())
        return false;
    // Nothing of what the user is typing is posted meanwhile.
    if (IB_Query3.isEditing() && newRates_.contains(IB_Query3.id()))
        return true;
    return std::ranges::any_of(newRates_, [this](qint64 rate) { return rateGaps(IB_Transaction1, rate).any(); });
}

bool TContractListing::settleNewRate(qint64 rate) {
    if (askingAboutRate_ || !newRates_.contains(rate) || (IB_Query3.isEditing() && IB_Query3.id() == rate))
        return true;
    const RateGaps gaps = rateGaps(IB_Transaction1, rate);
    if (!gaps.exists || !gaps.any()) {
        newRates_.erase(rate);
        return true;
    }
    const QString missing = gaps.item && gaps.zone ? "no item and no zone" : gaps.item ? "no item" : "no zone";
    const Message question{"Incomplete Rate",
                           Kind::Warning,
                           {"This new rate has " + missing + ".", "A rate is kept only with its item and its zone.",
                            "Finish it, or delete it?"},
                           {{mrOk, "Finish"}, {mrAbort, "Delete"}}};
    const ModalResult answer = [&] {
        const QScopedValueRollback asking(askingAboutRate_, true);
        return forms::show(question);
    }();
    if (answer == mrAbort) {
        deleteRate(IB_Transaction1, rate);
        newRates_.erase(rate);
        IB_Query3.refresh();
        return true;
    }
    // Back to the rate, at what it lacks, from wherever the question came.
    showInFront();
    const db::Row where = IB_Transaction1.row(
        "SELECT L.FKCONTRACT, R.FKCONTREL FROM QVTRATES R JOIN QVTCONTRELATIONS L ON L.ID = R.FKCONTREL WHERE R.ID=:ID",
        {{"ID", rate}});
    IB_Query1.locate("ID", where["FKCONTRACT"]);
    IB_Query2.locate("ID", where["FKCONTREL"]);
    IB_Query3.locate("ID", rate);
    if (IB_Query3.id() == rate) {
        setRateEditing(true);
        IB_Query3.edit();
        rates_->focusColumn(gaps.item ? "DESCRIPTION" : "ZONE");
    }
    return false;
}

void TContractListing::setRateEditing(bool editing) {
    ratesEditable_ = editing;
    rates_->setEditable(editing);
}

void TContractListing::NewContract1Click() {
    const qint64 contract = newContract(IB_Transaction1);
    IB_Query1.refresh();
    IB_Query1.locate("ID", contract);
    // A right click leaves the focus in another list, where F2 and the typing that follows would go astray.
    contractBoxes_.front()->setFocus();
}

void TContractListing::CopyContractrevision1Click() {
    if (IB_Query1.id())
        runCopyContractWiz(*this);
}

void TContractListing::ShowAll1Click() {
    showAll_ = !showAll_;
    IB_Query1.refresh();
}

void TContractListing::PrintthisContract1Click() {
    const qint64 contract = IB_Query1.id();
    Save2Click();
    dmLocalStore->IB_TransactionReport.commit();
    runReport(TrptContConts(contract));
}

void TContractListing::PrintthisZone1Click() {
    const qint64 contract = IB_Query1.id(), zone = IB_Query3["FKZONE"].integer();
    Save2Click();
    dmLocalStore->IB_TransactionReport.commit();
    runReport(TrptZoneConts(contract, zone));
}

void TContractListing::DeleteContract1Click() {
    if (!IB_Query1.id())
        return;
    const Message question = deleteQuestion(
        "Delete Contract", {"Deleting contract:", IB_Query1["NAME"].text(), "will also delete all contractor relations",
                            "and all rates associated with each contractor.", "This action cannot be reversed.",
                            "Click DELETE to remove this contract."});
    if (forms::show(question) == mrOk)
        IB_Query1.remove();
}

void TContractListing::Edit1Click() {
    IB_Query1.edit();
}

void TContractListing::ToggleContractorOnholdallContracts1Click() {
    const qint64 contractor = IB_Query2["FKCONTRACTOR"].integer();
    if (!contractor)
        return;
    const bool place = toggled(IB_Query2["FLAG1"].text());
    const auto reason = askHoldReason(place);
    if (!reason)
        return;
    holdOnContracts(
        IB_Transaction1, contractor, -1, place, place,
        holdNoteLine(place ? holdEvents::PlacedOnHoldAllContracts : holdEvents::OnHoldRemovedAllContracts, *reason));
    Save2Click();
}

void TContractListing::ToggleContractorOnholdthisContract1Click() {
    const qint64 contractor = IB_Query2["FKCONTRACTOR"].integer();
    if (!contractor)
        return;
    const bool place = toggled(IB_Query2["ONHOLD"].text());
    const auto reason = askHoldReason(place);
    if (!reason)
        return;
    const QString contract = IB_Query1["NAME"].text();
    // A hold on one contract, placed or lifted, also ends the hold for all work.
    holdOnContracts(IB_Transaction1, contractor, IB_Query1.id(), place, false,
                    holdNoteLine(place ? holdEvents::placedOnHoldOnContract(contract)
                                       : holdEvents::onHoldRemovedOnContract(contract),
                                 *reason));
    Save2Click();
}

void TContractListing::AddContractor1Click() {
    if (!IB_Query1.id())
        return;
    if (!picker_) {
        picker_ = new TfrmContractorAdd(*this);
        picker_->showModeless();
    }
    picker_->raise();
}

void TContractListing::DeleteContractor1Click() {
    if (!IB_Query2.id())
        return;
    const Message question =
        deleteQuestion("Delete Contractor",
                       {"Deleting:", IB_Query2["NAME"].text(), "from contract: ", IB_Query1["NAME"].text(),
                        "will also delete rates associated with this", "Contractor for this Contract.",
                        "This action cannot be reversed.", "Click DELETE to remove this contractor association."});
    if (forms::show(question) != mrOk)
        return;
    removeFromContract(IB_Transaction1, IB_Query2.id());
    Save2Click();
}

void TContractListing::NewRate1Click() {
    if (!IB_Query2.id())
        return;
    IB_Query3.insert();
    IB_Query3.set("FKJOBTYPE", IB_Query1["FKJOBTYPE"]);
    IB_Query3.post();
    newRates_.insert(IB_Query3.id());
    Edit2Click();
}

void TContractListing::AddSCRates1Click() {
    if (IB_Query2.id())
        runRateInsertWiz(*this);
}

void TContractListing::Edit2Click() {
    if (!IB_Query3.id())
        return;
    // A second F2 opens the cell, and a chooser's list.
    if (IB_Query3.isEditing() && ratesEditable_)
        return rates_->openCell();
    setRateEditing(true);
    IB_Query3.edit();
    rates_->focusColumn("DESCRIPTION");
}

void TContractListing::ToggleNormalAHRate1Click() {
    if (!IB_Query3.id())
        return;
    if (IB_Query3["ITYPE"] == "S")
        return warn("Item is Sub-Contract", {"This rate item is currently a sub-contract item ",
                                             "and cannot be declared as a NORMAL or AFTER HOURS rate."});
    const QString type = IB_Query3["RTYPE"].text();
    if (type == "A" || type.isEmpty())
        IB_Query3.set("RTYPE", "N");
    else if (type == "N")
        IB_Query3.set("RTYPE", "A");
}

void TContractListing::ONHOLDthisZone1Click() {
    if (!IB_Query3.id())
        return;
    setZoneHold(IB_Transaction1, IB_Query2.id(), IB_Query3["FKZONE"].integer(), toggled(IB_Query3["ONHOLD"].text()));
    Save2Click();
}

void TContractListing::DeleteRate1Click() {
    if (!IB_Query3.id())
        return;
    const Message question =
        deleteQuestion("Delete Rate", {"Rate:", IB_Query3["DESCRIPTION"].text() + "; ZONE: " + IB_Query3["ZONE"].text(),
                                       "This action cannot be reversed.", "Click DELETE to remove this rate."});
    if (forms::show(question) != mrOk)
        return;
    const qint64 current = IB_Query3.id();
    const std::vector<db::Row> marked = rates_->markedRows();
    if (marked.empty()) {
        IB_Query3.remove();
    } else {
        db::Savepoint undo(IB_Transaction1);
        for (const db::Row& rate : marked)
            IB_Transaction1.execute("DELETE FROM QVTRATES WHERE ID=:ID", {{"ID", rate["ID"]}});
        undo.release();
        rates_->clearMarks();
    }
    Save2Click();
    IB_Query3.locate("ID", current);
}

void TContractListing::DeletethisZone1Click() {
    if (!IB_Query3.id())
        return;
    deleteZone(IB_Transaction1, IB_Query2.id(), IB_Query3["FKZONE"].integer());
    Save2Click();
}

void TContractListing::zorvGrid3DblClick() {
    if (const qint64 contractor = IB_Query2["FKCONTRACTOR"].integer())
        ViewContractorSmlDetails(contractor);
}

void installContractAdmin() {
    Main->registerModule<TContractListing>(Module::ContractListing);
}
