#include "QVT/accounts/batching/VoucherBatch.h"

#include "QVT/core/Main.h"
#include "lib/forms/Message.h"
#include "lib/forms/Wizard.h"

using namespace forms;

namespace {

/// The invoices that this operator may batch. They are counted, locked and batched in one snapshot, so the total that
/// is shown is the total of what is batched.
class TBatchCandidates {
public:
    TBatchCandidates() {
        if (!dmLocalStore->isAdmin()) {
            from_ += " AND USERCREATE=:INVUSER";
            params_.push_back({"INVUSER", dmLocalStore->operatorCode()});
        }
        recount();
    }

    qint64 count() const { return totals_["INVOICES"].integer(); }
    db::Value amount() const { return totals_["AMOUNT"]; }

    /// In a new snapshot.
    void recount() {
        batch_.rollback();
        batch_.execute("DELETE FROM QVTINVOICE WHERE FKJOB IS NULL");
        batch_.commit();
        totals_ =
            batch_.row("SELECT COUNT(*) INVOICES, SUM(INVAMOUNT) AMOUNT, SUM(GROSSTOTAL) GROSSTOTAL" + from_, params_);
    }

    /// False when somebody else is changing one of them, or has done so since they were counted.
    bool lock() {
        try {
            invoices_ = batch_.rows("SELECT ID" + from_, params_);
            for (const db::Row& invoice : invoices_)
                batch_.lock("QVTINVOICE", invoice["ID"].integer());
            return true;
        } catch (const db::Error& error) {
            if (!error.isConflict())
                throw;
            return false;
        }
    }

    /// Commits the locked invoices as a batch and returns its id.
    qint64 makeBatch(const QString& description) {
        const qint64 id = batch_.nextId("GEN_QVTVOUCHERBATCH_ID");
        for (const db::Row& invoice : invoices_)
            batch_.update("QVTINVOICE", invoice["ID"].integer(), {{"FKBATCH", id}});
        batch_.insert("QVTVOUCHERBATCH", {{"ID", id}, {"NOTE", description}, {"BATCHTOTAL", totals_["GROSSTOTAL"]}});
        batch_.commit();
        return id;
    }

private:
    db::Transaction& batch_ = dmLocalStore->IB_TransactionBatch;
    QString from_ = " FROM QVTAVAILINVOICES WHERE AUTHORISED IS NOT NULL AND INVAMOUNT<>0 AND FINALDATE IS NULL"
                    " AND SWMS='Y' AND F_FIXEDPOINT(INVTOTAL,2)=F_FIXEDPOINT(INVAMOUNT,2)";
    db::Params params_;
    db::Row totals_;
    std::vector<db::Row> invoices_;
};

void showNoInvoices() {
    showError("No Invoices",
              {"There are no available invoices to batch.", "You can only batch invoices you have personally entered",
               "unless you are logged in as DBADMIN"});
}

class TdlgExpWiz : public Wizard {
public:
    explicit TdlgExpWiz(TBatchCandidates& candidates)
        : Wizard("Create Voucher Batch of Invoices"), candidates_(candidates) {
        addPage("Voucher Batch",
                Column{
                    paragraph("A Voucher Batch is a collection of invoices which have been entered but not checked."),
                    paragraph("A Voucher Batch will comprise only those invoices which the current user has entered "
                              "and authorised."),
                    label("").bold().as(summary_),
                    Form{edit("Voucher Description:").as(BatchDescriptionEdit),
                         labelled("Date:", new QLabel(QDate::currentDate().toString(ShortDateFormat)))},
                })
            .validate([this] { return hasDescription(); });
        showSummary();
        setCaptions({.finish = "OK"});
        onHelp([] { TMain::HelpContextCall(1265, "Creating_a_Voucher_Batch"); });
        onFinish([this] { CreateVoucherBatch(); });
        stayOnTop();
    }

private:
    void FormShow() override { RestoreFormPlacement(this); }
    void FormClose() override { SaveFormPlacement(this); }

    void showSummary() {
        summary_->setText(QString("Invoices ready to batch: %1\nAuthorised by: %2\nTotal Value: $%3")
                              .arg(QString::number(candidates_.count()), dmLocalStore->operatorCode(),
                                   candidates_.amount().format(u"#,##0.00")));
    }

    bool hasDescription() {
        if (!BatchDescriptionEdit->text().trimmed().isEmpty())
            return true;
        showError("Error",
                  {"New Export Batches must have a description. Please enter a ", "description and try again."});
        return false;
    }

    /// A snapshot that has met a change can never lock that row, so each further try starts from a new one.
    void startOver() {
        candidates_.recount();
        showSummary();
    }

    void CreateVoucherBatch() {
        qint64 id = 0;
        try {
            if (candidates_.lock())
                id = candidates_.makeBatch(BatchDescriptionEdit->text());
        } catch (const db::BadValue& error) {
            startOver();
            refuse({"Invalid Data", Kind::Warning, {error.message()}});
        } catch (const db::Error&) {
            startOver();
            throw;
        }
        if (id == 0) {
            startOver();
            showMessage("At least one record is locked and is not available for batching.\n"
                        "Please try again in a short while.");
            if (candidates_.count() > 0)
                throw db::Abort();
            showNoInvoices();
            return closeWith(mrCancel);
        }
        Main->BtnSaveAsClick();
        // The batch stands whatever becomes of its report.
        guarded([&] {
            if (confirm("Print Batch report", {"Print this Batch Report?"}))
                PrintBatchReport(false, id);
        });
    }

    TBatchCandidates& candidates_;
    QLabel* summary_ = nullptr;
    Edit* BatchDescriptionEdit = nullptr;
};

} // namespace

void CreateBatchVoucher1Click() {
    refuseWhileCallout();
    if (!Main->moduleWindow(Module::JobInvoicing))
        return inform("Invoicing Screen", {"Invoicing Screen no visible", "Batching not possible"}, "Ok");
    refuseWhileSaving();
    const AutoSaveSuspended suspended;
    requireConnection();
    Main->BtnSaveAsClick();

    const auto dropUnfinished = qScopeGuard([] { dmLocalStore->IB_TransactionBatch.rollbackAndClose(); });
    TBatchCandidates candidates;
    if (candidates.count() < 1)
        return showNoInvoices();
    TdlgExpWiz(candidates).showModal();
}
