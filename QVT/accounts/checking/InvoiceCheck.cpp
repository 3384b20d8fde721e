#include "QVT/accounts/checking/InvoiceCheck.h"

#include "QVT/accounts/Marks.h"
#include "QVT/accounts/Money.h"
#include "QVT/accounts/SharedCommands.h"
#include "QVT/accounts/batching/VoucherBatch.h"
#include "QVT/accounts/checking/CheckingCommands.h"
#include "QVT/accounts/export/Export.h"
#include "QVT/accounts/runs/Runs.h"
#include "QVT/core/Main.h"
#include "QVT/dispatch/JobReports.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "lib/forms/Layout.h"

using namespace forms;
using namespace marks;

namespace {

const QColor HeadingColour(0xE3EDF7);

void showSearchText(const QString& text) {
    Main->setStatus(0, text);
}

Control<Text> figure(const QString& caption, const QString& column, int width = 11) {
    return text(caption, column).format(MoneyMask).alignRight().chars(width);
}

class TfrmInvoiceChecking : public TModuleWindow {
public:
    TfrmInvoiceChecking() : TModuleWindow("Invoice Checking", "Invoice_Checking") {
        Split(Qt::Horizontal,
              {Column{Heading("Voucher Batches", HeadingColour), makeBatchGrid()}.grow(1),
               Split(Qt::Vertical,
                     {Column{Heading("Invoices", HeadingColour), batchPanel(), makeInvoiceGrid()}.grow(3),
                      Column{Heading("Line Items", HeadingColour), data_.items.grid, totalsPanel()}.grow(2)})
                   .grow(3)})
            .attachTo(this);
        setPopup(batchGrid_, batchMenu());
        setPopup(invoiceGrid_, invoiceMenu());
        invoiceGrid_->OnDblClick = [this] { ViewJobDetails1Click(); };
        setPopup(data_.items.grid, itemMenu());
    }

    void FormShow() override {
        work().openAll();
        batchGrid_->setFocus();
    }
    void save() override { work().commit(); }
    void FormClose() override { work().commitAndClose(); }
    qint64 currentJob() const override { return data_.IB_QJobInvoices["FKJOB"].integer(); }

    void ViewJobDetails1Click() {
        // The job's edits are made in another transaction, which must not meet this window's locks.
        save();
        ViewJobSmlDetails(data_.IB_QJobInvoices, "FKJOB");
        Main->BtnSaveAsClick();
    }

    void SetBatchFilter(const BatchViews& views) {
        data_.views = views;
        save();
    }

    /// The lists are read again only if they change; a run reads them before and after it in any case.
    void showBatches(const BatchViews& views) {
        if (!(views == data_.views))
            SetBatchFilter(views);
    }

    /// Checks that are still pending here count for the run, and the lists show what it did however it ends.
    void run(void (*process)()) {
        save();
        guarded(process);
        save();
    }

private:
    db::Transaction& work() { return data_.IB_TransactionInvoicing; }

    TzorvGrid* makeBatchGrid() {
        batchGrid_ = new TzorvGrid(data_.IB_QJobsAccounts);
        const RowTest aborted = [](const db::Row& batch) {
            return batch["ABORTED"].isYes() || batch["ARABORTED"].isYes();
        };
        const RowTest billed = equals("ARABORTED", "N");
        batchGrid_->column("ID", "No", 50).colour(Navy).bold();
        batchGrid_->column("RCDCREATE", "Date", 80).format(ShortDateFormat);
        batchGrid_->column("USERCREATE", "Operator", 80)
            .colour(Navy)
            .bold([](const db::Row& batch) { return batch["INVOICES"] == batch["INVOICESCHECKED"]; })
            .bar(Edge::Right, 0, Qt::blue, isYes("PROCESSED"))
            .bar(Edge::Right, 1, Green, billed)
            .bar(Edge::Right, 1, Qt::red, aborted)
            .bar(Edge::Right, 2, Maroon, billed)
            .bar(Edge::Right, 3, BarOrange, positive("FKEXPORTLOG"))
            .bar(Edge::Right, 4, BarOrange, positive("FKAREXPORTLOG"));
        // No column takes the spare room, which would keep room of its own beyond the narrow list: the operator's
        // code is short, and the total must not be cut.
        batchGrid_->column("INVOICETOTAL", "Total", 80).format(MoneyMask).colour(Navy).bold([](const db::Row& batch) {
            return sameAmount(batch["BATCHTOTAL"].decimal(), batch["INVOICETOTAL"].decimal());
        });
        batchGrid_->setIncrementalSearch(true, showSearchText);
        return batchGrid_;
    }

    TzorvGrid* makeInvoiceGrid() {
        invoiceGrid_ = new TzorvGrid(data_.IB_QJobInvoices);
        const RowTest external = equals("DTYPE", "E");
        const RowTest lacksMargin = [=](const db::Row& invoice) {
            return external(invoice) && invoice["JOBPERCENT"].integer() == 0;
        };
        const RowTest strayMargin = [](const db::Row& invoice) {
            return invoice["DTYPE"] == "I" && invoice["JOBPERCENT"].integer() > 0;
        };
        const RowTest lacksAccount = negated(isSet("SAPCODE"));
        TzorvGrid& grid = *invoiceGrid_;
        jobNumber(grid.column("SJOBNO", "Job No", 70), "FKFKJOB");
        grid.column("JOBCAT", "CAT", 40);
        grid.column("WORKORDER", "WorkOrder", 85)
            .colour(Qt::red, lacksMargin)
            .bold(lacksMargin)
            .colour(Qt::red, strayMargin);
        grid.column("CONTRACTOR", "Contractor", 150).colour(Qt::red, lacksAccount).bold(lacksAccount);
        grid.column("INVDATE", "Rec'd Date", 85).colour(Navy, external).bold(external);
        invoiceNumber(grid.column("INVNUMBER", "Inv Number", 125)).bar(Edge::Right, 6, Navy, isYes("APONHOLD"));
        invoiceAmount(grid.column("INVAMOUNT", "Amount", 80));
        grid.column("SUBINVAMOUNT", "Submitted", 80).format(MoneyMask);
        grid.column("DISCREPANCY", "Discrepancy", 80)
            .format(MoneyMask)
            .bold()
            .colour(Navy)
            .colour(Qt::red, [](const db::Row& invoice) { return invoice["DISCREPANCY"].decimal() < 0; });
        grid.column("NOTE", "Note").stretch();
        grid.setEditable(true);
        grid.setIncrementalSearch(true, showSearchText);
        return invoiceGrid_;
    }

    Item batchPanel() {
        return Form{Row{edit("Batch Note:", "NOTE"), text("AP Export:", "FKEXPORTLOG").chars(7),
                        text("AR Export:", "FKAREXPORTLOG").chars(7)},
                    Row{text("Invoices:", "INVOICES").chars(5), text("Checked:", "INVOICESCHECKED").chars(5),
                        figure("Totals:", "INVOICETOTAL", 13).bold().as(batchTotal_),
                        figure("Corrections:", "CORRECTIONS")}}
            .bindTo(data_.IB_QJobsAccounts);
    }

    Item totalsPanel() {
        return Row{Form{figure("JobCost:", "INVTOTAL").bold().colour(amountColour),
                        figure("Nett Sell Price (incl Margin):", "JOBCOST")},
                   Form{figure("GST:", "GST"), figure("GST:", "JOBCOSTGST")},
                   Form{figure("Contractor RCTI Value:", "GROSS").bold(),
                        figure("Job Sell Price (Tax Invoice):", "JOBCOSTSELL").bold()},
                   stretch(), Form{Row{figure("", "HOURTOTAL", 7), label("hrs")}}}
            .bindTo(data_.IB_QJobInvoices);
    }

    MenuItem view(const QString& caption, bool BatchViews::*which) {
        const auto flip = [=, this] {
            BatchViews views = data_.views;
            views.*which = !(views.*which);
            SetBatchFilter(views);
        };
        return MenuItem(caption, flip).checkedWhen([=, this] { return data_.views.*which; });
    }

    /// An item that needs a current row in `list`.
    static MenuItem on(db::DataSet& list, const QString& caption, Handler handler, const QString& key = {}) {
        return MenuItem(caption, key, std::move(handler)).enabledWhen([&list] { return !list.isEmpty(); });
    }

    Handler command(void (TCheckingCommands::*handler)()) { return std::bind(handler, &commands_); }

    MenuItems batchMenu() {
        db::DataSet& batches = data_.IB_QJobsAccounts;
        return {
            view("View My Batches", &BatchViews::myBatches),
            view("View AP UnProcessed", &BatchViews::apUnprocessed),
            view("View AR UnProcessed", &BatchViews::arUnprocessed),
            view("View Aborted", &BatchViews::aborted),
            on(batches, "Print Batch Report", [&] { PrintBatchReport(true, batches.id()); }),
            on(batches, "Print Completion Report", [&] { PrintCompletionReport(BatchKind::Voucher, batches.id()); }),
            on(batches, "Duplicate Batch as A Dockets", command(&TCheckingCommands::DuplicateBatchasADockets1Click)),
            separator(),
            {"Process Accounts Payable", [this] { run(ProcessBatches); }},
            {"Create AP Export files", [this] { CreateExportfiles(work(), Ledger::AP); }},
            separator(),
            {"Process Accounts Receivables", [this] { run(ProcessAccountsReceivable); }},
            {"Create AR Export Files", [this] { CreateExportfiles(work(), Ledger::AR); }},
            separator(),
            {"View Export Batches", [this] { ViewExportBatches1Click(); }},
            separator(),
            on(batches, "Delete Batch", command(&TCheckingCommands::DeleteBatch1Click)),
            separator(),
            {"Save", [this] { save(); }},
            {"Close", [this] { Close(); }},
        };
    }

    MenuItems invoiceMenu() {
        db::DataSet& invoices = data_.IB_QJobInvoices;
        using Commands = TCheckingCommands;
        return {
            on(invoices, "Clear payment authority", command(&Commands::Clearpaymentauthority1Click)),
            separator(),
            on(
                invoices, "View Job Details", [this] { ViewJobDetails1Click(); }, "F2"),
            on(
                invoices, "View Contractor Details",
                [&] { ViewContractorSmlDetails(invoices["FKCONTRACTOR"].integer()); }, "Ctrl+F2"),
            on(invoices, "Print Job Details", [this] { PrintJobDetails(currentJob()); }),
            MenuItem("View only AP Upload Batch", [this] { VieonlyUploadBatch1Click(); }).checkedWhen([this] {
                return data_.apUploadOnly;
            }),
            on(invoices, "Toggle Checked Status", command(&Commands::Checked1Click), "F9"),
            separator(),
            on(invoices, "HOLD AP Processing", command(&Commands::HOLDAPProcessing1Click)),
            on(invoices, "Write-Off Job", command(&Commands::HOl1Click)),
            on(invoices, "Remove from Batch", command(&Commands::RemovefromBatch1Click))
                .visible(dmLocalStore->isSysdba()),
            separator(),
            on(invoices, "View Tax Invoice", command(&Commands::ViewInvoice1Click)),
            on(invoices, "Re-generate Tax Invoice", command(&Commands::RegenerateTaxInvoice1Click)),
            on(invoices, "View Contractor RCTI", [&] { viewContractorRCTI(invoices.row()); }),
            on(invoices, "Re-Fax RCTI to Contractor", command(&Commands::ReFaxRCTItoContractor1Click)),
            {"Save", [this] { save(); }},
            {"Close", [this] { Close(); }},
        };
    }

    MenuItems itemMenu() {
        const auto adding = [this](void (TInvoiceItems::*add)()) {
            return [=, this] {
                refuseWhileSaving();
                (data_.items.*add)();
            };
        };
        return {MenuItem("Insert", "Ins", adding(&TInvoiceItems::pickItem)).enabledWhen([this] {
                    return !data_.IB_QJobInvoices.isEmpty() && !dmLocalStore->roleIs(Role::Manager);
                }),
                on(data_.IB_QJobInvoices, "New Line", adding(&TInvoiceItems::addLine))};
    }

    void ViewExportBatches1Click() {
        save(); // a batch note pending here would hold its row against a reset
        ViewExportBatches(work());
        save();
    }

    void VieonlyUploadBatch1Click() {
        data_.apUploadOnly = !data_.apUploadOnly;
        batchTotal_->setColumn(data_.apUploadOnly ? "INVOICETOTALAP" : "INVOICETOTAL");
        data_.IB_QJobInvoices.refresh();
    }

    TCheckingData data_;
    TCheckingCommands commands_{data_};
    TzorvGrid* batchGrid_ = nullptr;
    TzorvGrid* invoiceGrid_ = nullptr;
    Text* batchTotal_ = nullptr;
};

void runFromMainMenu(const BatchViews& views, void (*process)()) {
    Main->run(cmd::InvoiceChecking1Click);
    auto* window = Main->moduleWindow<TfrmInvoiceChecking>(Module::InvoiceChecking);
    window->showBatches(views);
    window->run(process);
}

} // namespace

void installInvoiceChecking() {
    Main->registerModule<TfrmInvoiceChecking>(Module::InvoiceChecking);
    Main->serve(cmd::ProcessVouchers1Click,
                [] { runFromMainMenu({.myBatches = false, .apUnprocessed = true}, ProcessBatches); });
    Main->serve(cmd::ProcessAccountsReceivables1Click,
                [] { runFromMainMenu({.myBatches = false}, ProcessAccountsReceivable); });
}
