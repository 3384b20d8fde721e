#include "QVT/accounts/invoicing/NewInvoiceWiz.h"

#include "QVT/accounts/Money.h"
#include "QVT/accounts/SharedCommands.h"
#include "QVT/accounts/invoicing/InvoiceEntry.h"
#include "QVT/accounts/invoicing/InvoicingData.h"
#include "QVT/core/Main.h"
#include "QVT/core/Utilities.h"
#include "QVT/dispatch/Email.h"

using namespace forms;

namespace {

const QString TimeFormat = QStringLiteral("HH:mm");
/// Its contractors' work IDs have to be sighted.
constexpr int SchoolsPortfolio = 160;

} // namespace

TdlgNewInvoiceWiz::TdlgNewInvoiceWiz(TInvoicingData& invoicing)
    : Wizard(invoicing.IB_QJobInvoices.isEmpty() ? "New Invoice Wizard" : "Edit Docket"),
      data_(invoicing),
      jobId_(invoicing.jobId()),
      invoiceId_(invoicing.IB_QJobInvoices.id()) {
    addPages();
    setCaptions({.finish = "OK"});
    allowEarlyFinish();
    const auto help = [] { TMain::HelpContextCall(1261, "New_Invoice"); };
    onHelp(help);
    onKey(this, "F1", help);
    onFinish([this] {
        if (hasNumberAndAmount() && hasValidDates())
            return invoiceId_ == 0 ? CompleteWizard() : CompleteEditWizard();
        throw db::Abort();
    });
    stayOnTop();

    const db::Row& job = invoicing.IB_QJobDetails.row();
    const bool isComplete = !job["COMDATE"].isNull();
    completed_->setDate(isComplete ? job["COMDATE"].date() : QDate::currentDate());
    if (isComplete || invoiceId_ != 0)
        storedCompletion_ = completed_->date();
    notes_->setText(job["COMMDETAILS"].text());
    invoiceId_ == 0 ? fillForNewInvoice(job) : fillForEdit(job, invoicing.IB_QJobInvoices.row());
    (isComplete ? compliance_ : completed_)->setFocus();
}

void TdlgNewInvoiceWiz::addPages() {
    const auto moveTime = [this](int seconds) {
        return [this, seconds] {
            if (const QTime time = firstVisitTime(); time.isValid())
                visitTime_->setText(time.addSecs(seconds).toString(TimeFormat));
        };
    };
    addPage("Description",
            Form{
                text("Job No:", "ID").bold(),
                text("Client/Contractor", "NAMECLIENT"),
                text(" ", "CONTRACTOR"),
                dateEdit("Completed Date:").as(completed_),
                dateEdit("Rec'd/Compliance Date:").as(compliance_),
                Row{dateEdit("First Visit:").as(visitDate_),
                    edit("Time:").as(visitTime_).chars(8).onKey("Num++", moveTime(60)).onKey("Num+-", moveTime(-60))},
                edit("Invoice Number:").as(number_).chars(24),
                edit("Amount:").as(amountEdit_).chars(14).alignRight(),
            }
                .bindTo(data_.IB_QJobDetails))
        .subHeading("Enter the invoice number and amount. Use the Number Keypad +/- keys to adjust dates and times");
    addPage("Commission Notes", memo("").as(notes_).spellChecked())
        .subHeading("Notes field is set for live spell check. Use the right mouse button for spelling corrections.");
    notes_->setObjectName("Commission Notes");

    Items boxes;
    for (const DocketFlag& flag : DocketFlags)
        boxes.push_back(check(flag.caption).as(flags_[flag.column]).enabled(flag.isEdited || invoiceId_ == 0));
    boxes.push_back(stretch());
    addPage("Approvals", Column(boxes));
}

void TdlgNewInvoiceWiz::fillForNewInvoice(const db::Row& job) {
    flags_["IDVALID"]->setChecked(job["FKCLIENTTYPE"] != SchoolsPortfolio);
    flags_["RISIVALID"]->setChecked(job["TSAREQD"] == "N");
    flags_["CHEMCERTVALID"]->setChecked(job["CHEMCERTREQD"] == "N");
    const QDate lastUsed = QDate::fromString(settings.InvDate, ShortDateFormat);
    compliance_->setDate(lastUsed.isValid() ? lastUsed : QDate::currentDate());
    showFirstVisit(job["ATTENDTIME"].isNull() ? QDateTime::currentDateTime() : job["ATTENDTIME"].dateTime());
}

void TdlgNewInvoiceWiz::fillForEdit(const db::Row& job, const db::Row& invoice) {
    for (const DocketFlag& flag : DocketFlags)
        flags_[flag.column]->setChecked(job[flag.column].isYes());
    compliance_->setDate(invoice["INVDATE"].date());
    number_->setText(invoice["INVNUMBER"].text());
    amountEdit_->setText(formatMoney(invoice["SUBINVAMOUNT"].decimal()));
    if (!job["FIRSTVISIT"].isNull())
        showFirstVisit(job["FIRSTVISIT"].dateTime());
}

void TdlgNewInvoiceWiz::showFirstVisit(const QDateTime& moment) {
    shownTime_ = TruncToSeconds(moment).time();
    visitDate_->setDate(moment.date());
    visitTime_->setText(shownTime_.toString(TimeFormat));
}

void TdlgNewInvoiceWiz::FormShow() {
    RestoreFormPlacement(this);
}

void TdlgNewInvoiceWiz::FormClose() {
    SaveFormPlacement(this);
}

bool TdlgNewInvoiceWiz::hasNumberAndAmount() {
    const bool hasNumber = !number_->text().trimmed().isEmpty();
    const bool hasAmount = !amountEdit_->text().isEmpty();
    const auto amount = parseMoney(amountEdit_->text());
    if (hasNumber && amount) {
        amount_ = *amount;
        amountEdit_->setText(formatMoney(amount_));
        return true;
    }
    if (!hasNumber)
        forms::show(errorBox({"New Invoices must have a number. Please enter a ", "number and try again."}));
    if (!hasAmount)
        forms::show(errorBox({"Invoices must have a value. Please enter a ", "value and try again."}));
    if (hasNumber && hasAmount)
        forms::show(errorBox({"Invoice value is not valid. Please enter a ", "valid invoice value."}));
    showPage(0);
    forms::focus(hasNumber ? amountEdit_ : number_);
    return false;
}

bool TdlgNewInvoiceWiz::hasValidDates() {
    // A first visit that is not known yet may stay empty; authorising asks for it.
    const bool hasVisit = !visitDate_->text().trimmed().isEmpty();
    Edit* const wrong = !completed_->date().isValid()               ? completed_
                        : !compliance_->date().isValid()            ? compliance_
                        : hasVisit && !visitDate_->date().isValid() ? visitDate_
                        : hasVisit && !firstVisitTime().isValid()   ? visitTime_
                                                                    : nullptr;
    if (!wrong)
        return true;
    forms::show(errorBox({wrong->caption() + " \"" + wrong->text() + "\" is not valid.", "Please correct."}));
    showPage(0);
    forms::focus(wrong);
    return false;
}

QTime TdlgNewInvoiceWiz::firstVisitTime() const {
    if (visitTime_->text() == shownTime_.toString(TimeFormat))
        return shownTime_;
    for (const char* format : {"H:mm", "H.mm", "HHmm", "H:mm:ss", "h:mm AP"})
        if (const QTime time = QTime::fromString(visitTime_->text().trimmed().toUpper(), format); time.isValid())
            return time;
    return {};
}

InvoiceEntry TdlgNewInvoiceWiz::entry() const {
    InvoiceEntry entry{.job = jobId_,
                       .invoice = invoiceId_,
                       .number = number_->text(),
                       .received = compliance_->date(),
                       .amount = amount_,
                       .completed = completed_->date(),
                       .completionChanged = completed_->date() != storedCompletion_,
                       .firstVisitDate = visitDate_->date(),
                       .firstVisitTime = firstVisitTime(),
                       .notes = notes_->text(),
                       .operatorCode = dmLocalStore->operatorCode(),
                       .jobStatus = data_.IB_QJobDetails["JOBSTATUS"].text()};
    for (const auto& [column, box] : flags_)
        entry.flags[column] = box->isChecked();
    return entry;
}

void TdlgNewInvoiceWiz::CompleteWizard() {
    InvoiceRecipient recipient;
    data_.write([&](db::Transaction& transaction) {
        // Someone may have dealt with the job while the wizard was open.
        stopIf(whyNotInvoice(data_.IB_QJobDetails.row()));
        if (!data_.IB_QJobInvoices.isEmpty())
            refuse(recordChanged());
        enterInvoice(transaction, entry());
        recipient = invoiceRecipient(transaction, jobId_);
    });
    settings.InvDate = compliance_->date().toString(ShortDateFormat);
    if (!recipient.email.isEmpty())
        EmailDocument(
            {.kind = DocumentKind::InvoiceReceived,
             .Subject = "Invoice " + number_->text() + " for Job " + QString::number(jobId_) + " has been received",
             .Address = recipient.email,
             .RecipientName = recipient.name});
}

void TdlgNewInvoiceWiz::CompleteEditWizard() {
    data_.write([&](db::Transaction& transaction) {
        if (data_.IB_QJobInvoices.id() != invoiceId_ || !data_.IB_QJobInvoices["AUTHORISED"].isNull())
            refuse(recordChanged());
        editDocket(transaction, entry());
    });
}
