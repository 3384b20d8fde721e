#include "QVT/accounts/invoicing/JobInvoicing.h"

#include "QVT/accounts/Marks.h"
#include "QVT/accounts/Money.h"
#include "QVT/accounts/PaymentRules.h"
#include "QVT/accounts/invoicing/InvoiceCommands.h"
#include "QVT/accounts/invoicing/JobCommands.h"
#include "QVT/accounts/invoicing/ViewCommands.h"
#include "QVT/core/Main.h"
#include "QVT/core/spelling/SpellDialog.h"
#include "QVT/images/Images.h"
#include "QVT/jobs/frames/SmlJobFrame.h"

using namespace forms;
using namespace invoicing;

namespace {

Control<Text> money(const QString& caption, const QString& column) {
    return text(caption, column).format(MoneyMask).chars(13).alignRight();
}

/// There Ctrl+A selects the text.
bool isTyping(const QWidget* window) {
    return dynamic_cast<const TypedField*>(window->focusWidget()) || qobject_cast<QLineEdit*>(window->focusWidget());
}

} // namespace

TfrmJobInvoicing::TfrmJobInvoicing()
    : TModuleWindow("Job Invoicing", "Invoice_Entry"), frame_(new TfrmeSmlJobNoDetails(data_.job)) {
    Column left{Heading("Open Jobs", settings.Std1Color), data_.jobs.layout().grow()};
    Split right(Qt::Vertical, {jobPane().grow(1), itemsPane().grow(1)});
    Split(Qt::Horizontal, {left.grow(2), right.grow(3)}).attachTo(this, 4);

    setPopup(this, jobMenu());
    data_.jobs.grid->OnDblClick = command(ViewADockets1Click);
}

void TfrmJobInvoicing::FormShow() {
    data_.open();
    data_.jobs.grid->setFocus();
    data_.jobs.grid->focusColumn("ID");
}

Handler TfrmJobInvoicing::command(void (*run)(TInvoicingData&)) {
    return [this, run] { run(data_); };
}

Item TfrmJobInvoicing::jobPane() {
    Column pane{
        Heading("Job Details", settings.Std2Color),
        Item(frame_).grow(),
        invoiceGrid(),
        Row{text("Tax Invoice No:", "TINVNUMBER").bindTo(data_.IB_QJobDetails).chars(14).bold(),
            text("Voucher #:", "FKBATCH").bindTo(data_.IB_QJobInvoices).chars(10).bold(), stretch(),
            button("&Authorise Invoice", command(AuthoriseforPayment1Click)).icon(dmImages::icon("check")),
            button("New Invoice", command(NewDocket1Click)).icon(dmImages::icon("invoice"))},
    };
    setPopup(pane.widget(), invoiceMenu());
    return pane;
}

Item TfrmJobInvoicing::invoiceGrid() {
    auto* grid = new TzorvGrid(data_.IB_QJobInvoices);
    marks::invoiceNumber(grid->column("INVNUMBER", "Inv Number", 150))
        .hint("Contractor's invoice number:\ngreen bar=invoice authorised;\norange bar=invoice batched;\n"
              "blue bar=invoice checked;\nred bar=invoice paid;\nmaroon bar=invoice has been finalised\n"
              "fuschia bar=Credit Note\nred text=credit note\nnavy text=AP Processing ONHOLD");
    grid->column("INVDATE", "Compliance", 90).hint("Compliance Date - when paperwork is compliant");
    marks::invoiceAmount(grid->column("INVAMOUNT", "Amount", 90));
    grid->column("SUBINVAMOUNT", "Submitted", 90).format(MoneyMask).hint("Amount submitted by Contractor");
    grid->column("NOTE", "Note").stretch().hint("Accounts Department Notes");
    grid->setCurrentRowColour(Qt::white);
    grid->setEditable(true);
    // A job has one invoice at most.
    grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() + grid->verticalHeader()->defaultSectionSize() +
                         6);
    return Item(grid).grow(0);
}

Item TfrmJobInvoicing::itemsPane() {
    data_.items.IB_QInvDetails.hints({
        {"RATE", "Scheduled rate as per contract\nOR operator entered\nnett of GST"},
        {"QTY", "Quantity"},
        {"UNIT", "Unit of measure\neg Item, hrs, m etc"},
        {"ITEM", "Contract code"},
        {"DESCRIPTION", "Schedule item description\nfrom item selector OR free form"},
        {"ITEMDATE", "Line Item date\ndate of line entry"},
        {"ITEMTOTAL", "Line Item Total:\nQty x Rate\nnett of GST"},
        {"MARKUP", "Contractor's markup\non non-labour items only"},
    });
    TzorvGrid* grid = data_.items.grid;
    setPopup(grid, itemsMenu());
    // The viewport holds the cell editor, whose Enter the grid would keep to itself.
    for (QWidget* widget : {static_cast<QWidget*>(grid), grid->viewport()})
        onKeyDown(widget, [this](const QKeyEvent& event) { return zorvGrid11KeyDown(event); });

    Row totals{
        Form{money("Nett Sell Price (incl Margin):", "NEWNETJOBSELL"), money("GST:", "NEWGST"),
             money("Job Sell Price (Tax Invoice):", "NEWJOBSELL").bold()},
        stretch(),
        Column{Row{text("HOURTOTAL").format(MoneyMask).chars(8).alignRight(), label("hrs")}, stretch()},
        stretch(),
        Form{money("Item Total:", "INVTOTAL").bold().colour(marks::amountColour), money("GST:", "GST"),
             money("Gross:", "GROSS").bold()},
    };
    return Column{Heading("Invoice Items", settings.Std3Color), grid, totals.bindTo(data_.IB_QJobInvoices).grow(0)};
}

void TfrmJobInvoicing::FinaliseJob1Click() {
    save();
    frame_->FinaliseJob1Click();
}

void TfrmJobInvoicing::SpellCheck1Click() {
    forms::focus(frame_->memCOMMDETAILS);
    if (!frame_->memCOMMDETAILS->isLocked())
        checkSpelling(*frame_->memCOMMDETAILS);
}

bool TfrmJobInvoicing::zorvGrid11KeyDown(const QKeyEvent& event) {
    const QString column = data_.items.grid->focusedColumn();
    const int key = event.key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (column == "QTY" || column == "RATE" || column == "MARKUP")) {
        data_.SaveInvoiceClick();
        return true;
    }
    db::DataSet& item = data_.items.IB_QInvDetails;
    if (column != "ITEMDATE" || !(event.modifiers() & Qt::KeypadModifier) ||
        (key != Qt::Key_Plus && key != Qt::Key_Minus))
        return false;
    item.updateRecord();
    if (!item["ITEMDATE"].isNull())
        item.set("ITEMDATE", item["ITEMDATE"].dateTime().addDays(key == Qt::Key_Plus ? 1 : -1));
    return true;
}

MenuItems TfrmJobInvoicing::jobMenu() {
    TJobList& jobs = data_.jobs;
    const auto isCreditNote = [this] { return invoiceTypeOf(data_.IB_QJobInvoices.row()) == InvoiceType::CreditNote; };
    return {
        {"New Invoice", "F6", command(NewDocket1Click)},
        MenuItem("View A Dockets", "Ctrl+A", command(ViewADockets1Click)).enabledWhen([this] {
            return !isTyping(this);
        }),
        separator(),
        jobs.viewItem("View Open Jobs", JobView::Open),
        jobs.viewItem("View Not Batchable", JobView::NotBatchable),
        jobs.viewItem("View Finalised Jobs", JobView::Finalised),
        jobs.viewItem("View Paid Jobs", JobView::Paid),
        jobs.viewItem("View External Clients", JobView::External),
        jobs.viewItem("View Invoiced Jobs only", JobView::Invoiced),
        jobs.viewItem("View Credit Notes", JobView::CreditNotes),
        jobs.viewItem("View missing SWMS", JobView::MissingSwms),
        separator(),
        {"View Tax Invoice", command(ViewTaxInvoice1Click)},
        {"View Contractor RCTI", command(ViewContractorRCTI1Click)},
        {"Contractor Details", "Ctrl+F2", command(ContractorDetails1Click)},
        {"Client Details", command(ClientDetails1Click)},
        separator(),
        MenuItem("Issue Credit Note", command(IssueCreditNote1Click)).captionFrom([this] {
            return "Issue Credit Note for Job " + data_.jobNumber();
        }),
        MenuItem("Delete Credit Note", command(DeleteCreditNote1Click))
            .enabledWhen(isCreditNote)
            .captionFrom([=, this] {
                return isCreditNote() ? "Delete Credit Note No:" + data_.jobNumber() : QString("Delete Credit Note");
            }),
        {"Finalise Job", [this] { FinaliseJob1Click(); }},
        {"Write-off Job", command(Writeoff1Click)},
        {"Toggle Reactive Maintenance Status", command(ToggleDODEStatus1Click)},
        {"Toggle Invoice Received", command(ToggleInvoiceReceived1Click)},
        separator(),
        {"Copy Job", command(CopyJob1Click)},
        {"Create A Docket", command(CreateADocket1Click)},
        separator(),
        {"Refresh Job List", [this] { data_.jobs.refresh(); }},
        {"Save", [this] { save(); }},
    };
}

MenuItems TfrmJobInvoicing::invoiceMenu() {
    const db::DataSet& invoice = data_.IB_QJobInvoices;
    return {
        {"New Docket", "F6", command(NewDocket1Click)},
        {"Edit Docket", command(EditDocket1Click)},
        separator(),
        {"Authorise for Payment", command(AuthoriseforPayment1Click)},
        {"Clear payment authority", command(Clearpaymentauthority1Click)},
        {"Delete Docket/Invoice", command(DeleteDocketInvoice1Click)},
        {"Mark Checked", command(Checked1Click)},
        separator(),
        {"Spell Check", [this] { SpellCheck1Click(); }},
        MenuItem("Clear Finalised state", command(ClearFinalisation1Click)).enabledWhen([&invoice] {
            return invoice["FKBATCH"].isNull() && !invoice["FINALDATE"].isNull();
        }),
        {"HOLD AP Processing", command(AP1Click)},
        separator(),
        {"Print Invoice", command(PrintInvoice1Click)},
        {"Print Job Details", command(PrintJobDetails1Click)},
        separator(),
        {"Save", [this] { data_.SaveInvoiceClick(); }},
    };
}

MenuItems TfrmJobInvoicing::itemsMenu() {
    return {
        {"Insert", "Ins", command(Insert1Click)},
        {"New", "Ctrl+Ins", command(New1Click)},
        {"Transform to Nett", "Ctrl+N", [this] { data_.items.transformToNett(); }},
        {"ReCalc", "F9", [this] { data_.SaveInvoiceClick(); }},
    };
}
