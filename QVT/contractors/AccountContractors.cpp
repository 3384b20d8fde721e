#include "QVT/contractors/AccountContractors.h"

#include "QVT/contractors/ContractorList.h"
#include "QVT/contractors/Holds.h"
#include "QVT/core/Main.h"
#include "QVT/core/board/JobMarks.h"
#include "QVT/jobs/details/ContractorFrame.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

using namespace forms;
using namespace marks;

namespace {

using Flag = bool TContractorViews::*;

const QColor HeadingColour(0xE3EDF7);
const QString Money = "###,###,###.#0;; ";

const QString InvoicesSql = R"(
    SELECT I.ID, I.FKJOB, J.FKCONTRACTOR, I.CODE, I.INVNUMBER, I.INVDATE, I.INVTYPE, I.INVAMOUNT, I.SUBINVAMOUNT,
        CAST(SUBSTRING(I.NOTE FROM 1 FOR 200) AS VARCHAR(200)) NOTE, I.SEQ, QVTITEMTOTAL(I.ID) INVTOTAL, I.AUTHORISED,
        I.PAID, I.USERCHECK, I.CHECKDATE, I.USERFINAL, I.FINALDATE, I.USERCREATE, J.FKJOB FKFKJOB,
        (SELECT COUNT(*) FROM QVTJOB D WHERE D.FKJOB = J.ID) DOCKETCOUNT
    FROM QVTINVOICE I JOIN QVTJOB J ON J.ID = I.FKJOB ORDER BY I.INVDATE DESC, I.ID DESC)";

/// The invoice's amount against its lines, to the cent.
int comparedWithItems(const db::Row& invoice) {
    const auto cents = [&](const char* column) { return invoice[column].decimal().rounded(2, db::Rounding::HalfEven); };
    const db::Decimal amount = cents("INVAMOUNT"), items = cents("INVTOTAL");
    return amount > items ? 1 : amount < items ? -1 : 0;
}

class TfrmAccntContractorDetails : public TModuleWindow {
public:
    TfrmAccntContractorDetails() : TModuleWindow("Contractor Details", "Contractor_Details") {
        IB_QContractors.conditions([this](db::Conditions& conditions) { IB_QContractorsPrepareSQL(conditions); })
            .orderings({{"ID", "ID"}, {"NAME", "UNAME, ID", "UNAME DESC, ID"}}, 2)
            .hints({{"ID", "Contractor ID\r\nred bar= missing MIMS or SAP code"},
                    {"NAME", "Contractor Name:\r\ngreen bar=current OnHold response - refer recent responses\r\nred "
                             "bar=contractor ONHOLD\r\nbold=current job(s)\r\norange bar=current invoice(s)\r\nblue "
                             "bar=current payment"}});
        IB_QContractors.afterScroll.connect([this] { BitBtnSaveClick(); });
        IB_QJobInvoices.link(IB_QContractors, {{"J.FKCONTRACTOR", "ID"}})
            .calculated("SJOBNO",
                        [](const db::Row& invoice) -> db::Value {
                            return invoice["FKFKJOB"].integer()
                                       ? invoice["FKFKJOB"].text() + "-" + invoice["FKJOB"].text()
                                       : invoice["FKJOB"].text();
                        })
            .hints(
                {{"SUBINVAMOUNT", "Amount submitted by Contractor:\r\nnavy=less than item total;\r\nred=greater than "
                                  "item total\r\ngreen=equal to item total"},
                 {"INVAMOUNT", "Total amount of invoice entries"},
                 {"INVDATE", "Date received by reception"},
                 {"INVNUMBER", "Contractor's invoice number:\r\nblue bar=invoice authorised;\r\norange bar=invoice "
                               "checked;\r\nred bar=invoice paid;"},
                 {"NOTE", "Accounts Department Notes"},
                 {"USERCREATE", "Invoice Operator"},
                 {"FKJOB", "Job Number"},
                 {"SJOBNO", "Job No:\r\nred bar=Project Job\r\nblue bar='A' Docket\r\n'A'Docket Job number "
                            "prefixed\r\nwith Project Job number"}});

        contractors_->setIncrementalSearch(true, [](const QString& text) { Main->setStatus(0, text); });
        addContractorColumns(*contractors_, true);
        setPopup(contractors_, contractorMenu());
        Split(Qt::Horizontal,
              {Column{Heading("Contractors", HeadingColour), contractors_}.grow(1),
               Split(Qt::Vertical,
                     {Column{Heading("Details", HeadingColour), frame_}.grow(3),
                      Column{Heading("Invoices", HeadingColour,
                                     {text("Total:", "INVTOTAL").format(Money).chars(14).bindTo(IB_QJobInvoices)}),
                             makeInvoiceGrid()}
                          .grow(2)})
                   .grow(3)})
            .attachTo(this);
    }

    void FormShow() override {
        IB_TransactionContractors.start();
        IB_QContractors.open();
        IB_QJobInvoices.open();
        data_.follow(IB_QContractors);
        contractors_->setFocus();
    }
    void save() override { BitBtnSaveClick(); }
    void FormClose() override {
        IB_TransactionContractors.commitAndClose();
        Main->BtnSaveAsClick();
        data_.IB_QContractorDetails.close();
    }
    qint64 currentJob() const override { return IB_QJobInvoices["FKJOB"].integer(); }

    void BitBtnSaveClick() {
        db::Transaction& admin = dmLocalStore->IB_TransactionAdmin;
        if (admin.postAll())
            admin.commit();
        IB_TransactionContractors.commit();
    }

    void ToggleONHOLD1Click() {
        const qint64 contractor = IB_QContractors.id();
        if (!contractor)
            return;
        const bool place = toggled(IB_QContractors["FLAG1"].text());
        const auto reason = askHoldReason(place);
        if (!reason)
            return;
        // The frame's edits of the same row go first, in their own transaction.
        BitBtnSaveClick();
        setContractorFlag(IB_TransactionContractors, contractor, ContractorFlag::OnHold, place,
                          holdNoteLine(place ? holdEvents::PlacedOnHold : holdEvents::OnHoldRemoved, *reason));
        BitBtnSaveClick();
    }

    void DeleteContractor1Click() {
        const qint64 contractor = IB_QContractors.id();
        if (!contractor)
            return;
        const bool remove = toggled(IB_QContractors["FLAG3"].text());
        const auto reason = remove ? prompt("Delete Contractor", "Reason:") : prompt("UnDelete Contractor", "Comment:");
        if (!reason)
            return;
        BitBtnSaveClick();
        setContractorFlag(IB_TransactionContractors, contractor, ContractorFlag::Deleted, remove,
                          holdNoteLine(remove ? holdEvents::AccountsDeleted : holdEvents::AccountsUndeleted, *reason));
        BitBtnSaveClick();
    }

    void InsertContractor1Click() {
        const qint64 contractor = insertContractor(IB_TransactionContractors);
        BitBtnSaveClick();
        Main->BtnSaveAsClick();
        IB_QContractors.locate("ID", contractor);
    }

    void showView(Flag view) {
        if (view == &TContractorViews::ShowDeletedContractors) {
            shared().ShowDeletedContractors = !shared().ShowDeletedContractors;
            views_ = {};
        } else {
            views_.flip(view);
            shared().ShowDeletedContractors = false;
        }
        IB_TransactionContractors.commit();
    }

private:
    /// The shared deleted view, and this window's own four.
    void IB_QContractorsPrepareSQL(db::Conditions& conditions) const {
        TContractorViews shown = views_;
        shown.ShowDeletedContractors = shared().ShowDeletedContractors;
        shown.addConditions(conditions);
    }

    static TContractorViews& shared() { return Main->part<TContractorViews>(); }

    MenuItems contractorMenu() {
        const auto view = [this](const QString& caption, Flag flag) {
            return MenuItem(caption, [this, flag] { showView(flag); }).checkedWhen([this, flag] {
                return flag == &TContractorViews::ShowDeletedContractors ? shared().ShowDeletedContractors
                                                                         : views_.*flag;
            });
        };
        return {
            MenuItem("Toggle ONHOLD", [this] { ToggleONHOLD1Click(); }),
            MenuItem("Insert Contractor", [this] { InsertContractor1Click(); }),
            MenuItem("Delete Contractor", [this] { DeleteContractor1Click(); }).captionFrom([this] {
                return IB_QContractors["FLAG3"].isYes() ? "UnDelete Contractor" : "Delete Contractor";
            }),
            separator(),
            view("View Deleted Contractors", &TContractorViews::ShowDeletedContractors),
            view("View ONHOLD Contractors", &TContractorViews::ShowOnHoldContractors),
            view("View Alert Contractors", &TContractorViews::ShowAlertContractors),
            view("View Call Waiting Contractors", &TContractorViews::ShowCallWaitingContractors),
            view("View Current Work Contractors", &TContractorViews::ShowCurrentWorkContractors),
            separator(),
            MenuItem("Save", [this] { BitBtnSaveClick(); }),
            MenuItem("Close", [this] { Close(); }),
        };
    }

    TzorvGrid* makeInvoiceGrid() {
        auto* grid = new TzorvGrid(IB_QJobInvoices);
        grid->column("SJOBNO", "Job No", 80)
            .bar(Edge::Left, 0, Qt::blue, positive("FKFKJOB"))
            .bar(Edge::Left, 0, Qt::red, positive("DOCKETCOUNT"))
            .colour(Qt::blue, DocketBlue, positive("FKFKJOB"))
            .colour(Qt::red, ProjectPink, positive("DOCKETCOUNT"));
        grid->column("INVNUMBER", "Inv Number", 90)
            .bar(Edge::Right, 0, Qt::blue, isSet("AUTHORISED"))
            .bar(Edge::Right, 1, Qt::red, isSet("PAID"))
            .bar(Edge::Right, 2, QColor(255, 128, 64), isSet("USERCHECK"));
        grid->column("INVDATE", "Inv Date").format(ShortDateFormat);
        grid->column("INVAMOUNT", "Amount", 80).format(Money);
        grid->column("SUBINVAMOUNT", "Submitted", 80)
            .format(Money)
            .bold()
            .colour(Navy, [](const db::Row& row) { return comparedWithItems(row) > 0; })
            .colour(Qt::red, [](const db::Row& row) { return comparedWithItems(row) < 0; })
            .colour(Green, [](const db::Row& row) { return comparedWithItems(row) == 0; });
        grid->column("USERCREATE", "Operator", 60);
        grid->column("NOTE", "Note").stretch();
        return grid;
    }

    db::Transaction IB_TransactionContractors{dmLocalStore->IB_Connection1, "IB_TransactionContractors"};
    db::DataSet IB_QContractors{
        IB_TransactionContractors, "IB_QContractors",
        contractorListSql(
            ", (SELECT TRIM(COALESCE(CTYPE, '') || ' ' || COALESCE(DESCRIPTION, '')) FROM QVTCONTRACTYPE "
            "WHERE ID = QVTCONTRACTOR.FKCONTRACTTYPE) CDISPLAYFIELD, (SELECT TRIM(COALESCE(CODE, '') || "
            "' ' || COALESCE(DESCRIPTION, '')) FROM QVTCOMPANYTYPE WHERE ID = QVTCONTRACTOR.FKCOMPANYTYPE) "
            "TDISPLAYFIELD")};
    db::DataSet IB_QJobInvoices{IB_TransactionContractors, "IB_QJobInvoices", InvoicesSql};
    TContractorViews views_;
    TContractorData data_;
    TzorvGrid* contractors_ = new TzorvGrid(IB_QContractors);
    TfrmeContSmlDetails* frame_ = new TfrmeContSmlDetails(data_);
};

} // namespace

void installAccountContractors() {
    Main->registerModule<TfrmAccntContractorDetails>(Module::AccntContractorDetails);
}
