#include "QVT/contractors/ContractWizards.h"

#include "QVT/contractors/ContractAdmin.h"
#include "QVT/contractors/ContractWrites.h"
#include "QVT/contractors/ContractorList.h"
#include "QVT/contractors/Holds.h"
#include "QVT/core/Main.h"
#include "QVT/core/board/JobMarks.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

using namespace forms;
using namespace marks;

namespace {

const QString CandidatesSql = R"(
    SELECT ID, CODE, NAME, JOBTYPE, CONTRACTTYPE, FKCONTRACTTYPE, CURRENTTENDER, CRCODE, GSTREG, FLAG1, FLAG2, FLAG3,
        DAILYCHECK, AREA,
        (SELECT COUNT(*) FROM QVTCONTRACTORALERTS A WHERE A.FKCONTRACTOR = QVTCONTRACTOR.ID) ALERTCOUNT,
        (SELECT COUNT(*) FROM QVTJOB J WHERE J.FKCONTRACTOR = QVTCONTRACTOR.ID AND J.COMDATE IS NULL) INCOMPJOBS,
        (SELECT COUNT(*) FROM QVTJOB J WHERE J.FKCONTRACTOR = QVTCONTRACTOR.ID AND J.COMDATE IS NOT NULL
            AND J.INVOICEDATE IS NULL) COMPJOBS,
        (SELECT COUNT(*) FROM QVTJOB J WHERE J.FKCONTRACTOR = QVTCONTRACTOR.ID AND J.COMDATE IS NOT NULL) TOTALCOMPLETED,
        (SELECT COUNT(*) FROM QVTJOB J WHERE J.FKCONTRACTOR = QVTCONTRACTOR.ID AND J.INVOICEDATE IS NOT NULL)
            TOTALINVOICES,
        (SELECT COUNT(*) FROM QVTJOB J WHERE J.FKCONTRACTOR = QVTCONTRACTOR.ID AND J.FINALISED IS NOT NULL)
            TOTALFINALISED
    FROM QVTCONTRACTOR
    WHERE QVTCONTRACTOR.ID NOT IN (SELECT FKCONTRACTOR FROM QVTCONTRELATIONS WHERE FKCONTRACT=:ID))";

Item help(int context, const QString& keyword) {
    return button("&Help", [context, keyword] { TMain::HelpContextCall(context, keyword); });
}

std::vector<Option> optionsOf(db::Transaction& transaction, const QString& sql) {
    std::vector<Option> options;
    for (const db::Row& row : transaction.rows(sql))
        options.push_back({row["SHOWN"].text(), row["ID"]});
    return options;
}

class TdlgRateInsertWiz : public TDialog {
public:
    explicit TdlgRateInsertWiz(TContractListing& contracts)
        : TDialog("Insert Rate Items Wizard", "InsertRateItems"), contracts_(contracts) {
        db::Transaction& work = contracts.IB_Transaction1;
        Column{
            label("Schedule Items").bold(),
            Form{text("Contract:", "NAME").bindTo(contracts.IB_Query1),
                 text("Trade:", "TRADE").bindTo(contracts.IB_Query1),
                 text("Contractor:", "NAME").bindTo(contracts.IB_Query2)},
            label("Bulk loadng of scheduled items for a contractor based on item type and zone"),
            label("Select the Item Type and Zone before proceeding."),
            Form{lookup("Item Type:", {},
                        optionsOf(work, "SELECT DISTINCT ITYPE ID, ITYPE SHOWN FROM QVTSCHEDITEMS ORDER BY ITYPE"))
                     .as(itemType_),
                 lookup("Zone:", {},
                        optionsOf(work, "SELECT ID, CODE || ' ' || COALESCE(DESCRIPTION, '') SHOWN FROM QVTZONE "
                                        "WHERE ZACTIVE='Y' ORDER BY CODE"))
                     .as(zone_),
                 check("All Zones Available").as(allZones_)},
            Row{stretch(), button("OK", [this] { OKBtnClick(); }).isDefault(),
                button("Cancel", [this] { closeWith(mrCancel); }), help(1297, "InsertRateItems")},
        }
            .attachTo(this);
        QObject::connect(allZones_, &QCheckBox::toggled, this, [this](bool all) { zone_->setEnabled(!all); });
        itemType_->setCurrentIndex(0);
        zone_->setCurrentIndex(0);
    }

private:
    void OKBtnClick() {
        db::Transaction& work = contracts_.IB_Transaction1;
        const QString type = itemType_->value().text();
        const bool all = allZones_->isChecked();
        if (type.isEmpty() || (!all && zone_->value().isNull()))
            return;
        BulkRates load{.relation = contracts_.IB_Query2.id(),
                       .jobType = contracts_.IB_Query1["FKJOBTYPE"].integer(),
                       .itemType = type};
        if (all)
            for (const db::Row& zone : work.rows("SELECT ID FROM QVTZONE WHERE ZACTIVE='Y' ORDER BY CODE"))
                load.zones.push_back(zone["ID"].integer());
        else
            load.zones.push_back(zone_->value().integer());
        // The items that the contractor has a rate for already, in every zone of the load, are not counted.
        const int count = itemsToRate(work, load);
        const QString contractor = contracts_.IB_Query2["NAME"].text();
        const QString zones = all ? "to all available zones for this contractor." : "Zone: " + zone_->currentText();
        const QString contract = "for Contract: " + contracts_.IB_Query1["NAME"].text();
        if (count == 0) {
            forms::show({"Schedule Items Creation",
                         Kind::Information,
                         {contractor + " already has a rate for every item of type " + type,
                          all ? "in every available zone." : "in zone " + zone_->currentText() + ".", "", contract}});
            return closeWith(mrOk);
        }
        const Message question{"Schedule Items Creation",
                               Kind::Confirmation,
                               {"You are about to insert: " + QString::number(count) + " scheduled rate items", "",
                                "for: " + contractor, zones, "", contract, "", "Continue?"},
                               {{mrOk, "OK"}, {mrCancel, "Cancel"}}};
        if (forms::show(question) == mrOk) {
            try {
                bulkLoadRates(work, load);
            } catch (const db::Error& error) {
                if (!isSecondRate(error))
                    throw;
                // A colleague saved one of them since the count; the load is all or nothing.
                showError("Second Rate", {"Another user has just given " + contractor + " some of these rates.",
                                          "Nothing was inserted: load them again to add the rest."});
                return closeWith(mrOk);
            }
            contracts_.Save2Click();
        }
        closeWith(mrOk);
    }

    TContractListing& contracts_;
    Lookup* itemType_ = nullptr;
    Lookup* zone_ = nullptr;
    Check* allZones_ = nullptr;
};

class TdlgCopyContractWiz : public TDialog {
public:
    explicit TdlgCopyContractWiz(TContractListing& contracts)
        : TDialog("Copy Contract", "CopyContract"), contracts_(contracts) {
        db::DataSet& contract = contracts.IB_Query1;
        Column{
            label("Create Contract Revision").bold(),
            Form{text("Revise Contract:", "NAME").bindTo(contract), text("Trade:", "TRADE").bindTo(contract)},
            label("Copy selected contract, including all registered contractors and rates to new contract"),
            paragraph("Enter new contract code and name, select start and end date, terms and margin. Declare rate "
                      "escalation to apply to all rates."),
            Form{edit("New Contract Code:").chars(25).as(code_), edit("New Contract Name:").as(name_),
                 Row{dateEdit("Start Date:").as(from_), dateEdit("End Date:").as(to_)},
                 Row{edit("Terms:").chars(6).as(terms_), edit("Margin:").chars(8).as(margin_),
                     spinBox("Escalation:", 0, 10, 3).as(escalation_)}},
            Row{stretch(), button("OK", [this] { OKBtnClick(); }).isDefault(),
                button("Cancel", [this] { closeWith(mrCancel); }), help(1298, "CopyContract")},
        }
            .attachTo(this);
        // A new revision starts where the old one ends.
        const QDate end = contract["DATETO"].date();
        from_->setDate(end);
        to_->setDate(end.addDays(365));
        terms_->setText(contract["TERMS"].text());
        margin_->setText(contract["MARGIN"].text());
    }

private:
    void OKBtnClick() {
        const auto typed = [](const Edit* edit) {
            return edit->text().isEmpty() ? db::Value() : db::Value(edit->text());
        };
        copyContract(contracts_.IB_Transaction1, {.oldContract = contracts_.IB_Query1.id(),
                                                  .code = code_->text(),
                                                  .name = name_->text(),
                                                  .from = from_->date(),
                                                  .to = to_->date(),
                                                  .trade = contracts_.IB_Query1["TRADE"].text(),
                                                  .terms = typed(terms_),
                                                  .margin = typed(margin_),
                                                  .escalation = escalation_->value()});
        closeWith(mrOk);
    }

    TContractListing& contracts_;
    Edit *code_ = nullptr, *name_ = nullptr, *from_ = nullptr, *to_ = nullptr, *terms_ = nullptr, *margin_ = nullptr;
    QSpinBox* escalation_ = nullptr;
};

} // namespace

TfrmContractorAdd::TfrmContractorAdd(TContractListing& contracts)
    : TDialog("Select Contractor to Add", {}, &contracts),
      IB_Query1(contracts.IB_Transaction1, "IB_Query1", CandidatesSql),
      contracts_(contracts) {
    IB_Query1.link(contracts.IB_Query1, {}, {{"ID", "ID"}})
        .orderings({{"ID", "ID"}, {"NAME", "NAME, ID"}, {"AREA", "AREA, NAME"}}, 2)
        .hints({{"ID", "Contractor ID"},
                {"NAME", "Contractor Name:\r\ngreen bar=current OnHold response - refer recent responses\r\nred "
                         "bar=contractor ONHOLD\r\nbold=current job(s)\r\norange bar=current invoice(s)\r\nblue "
                         "bar=current payment"}});
    auto* grid = new TzorvGrid(IB_Query1);
    grid->column("ID", "No", 60).bold().colour(Navy);
    contractorStateBars(grid->column("NAME", "Name", 240).stretch().bold(positive("INCOMPJOBS")));
    grid->column("AREA", "Area", 80);
    setPopup(grid, {MenuItem("Toggle Contractor Onhold", [this] { ToggleContractorOnhold1Click(); }),
                    MenuItem("Add Contractor to Contract", [this] { AddContractor1Click(); }), separator(),
                    MenuItem("Close", [this] { Save3Click(); })});
    Item(grid).attachTo(this);
    stayOnTop();
    resize(480, 520);
    IB_Query1.open();
}

void TfrmContractorAdd::AddContractor1Click() {
    if (!IB_Query1.id() || !contracts_.IB_Query1.id())
        return;
    addToContract(contracts_.IB_Transaction1, IB_Query1.id(), contracts_.IB_Query1.id());
    contracts_.Save2Click();
}

void TfrmContractorAdd::ToggleContractorOnhold1Click() {
    const qint64 contractor = IB_Query1.id();
    if (!contractor)
        return;
    const bool place = toggled(IB_Query1["FLAG1"].text());
    const auto reason = askHoldReason(place);
    if (!reason)
        return;
    setContractorFlag(contracts_.IB_Transaction1, contractor, ContractorFlag::OnHold, place,
                      holdNoteLine(place ? holdEvents::PlacedOnHold : holdEvents::OnHoldRemoved, *reason));
    contracts_.Save2Click();
}

bool runRateInsertWiz(TContractListing& contracts) {
    TdlgRateInsertWiz wizard(contracts);
    return wizard.showModal() == mrOk;
}

bool runCopyContractWiz(TContractListing& contracts) {
    TdlgCopyContractWiz wizard(contracts);
    return wizard.showModal() == mrOk;
}
