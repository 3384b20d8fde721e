// Enters the contractor's invoice for the invoicing window's job, or edits the one that it has.
#pragma once

#include "lib/forms/Wizard.h"

class TInvoicingData;
struct InvoiceEntry;

class TdlgNewInvoiceWiz : public forms::Wizard {
public:
    explicit TdlgNewInvoiceWiz(TInvoicingData& invoicing);

private:
    void FormShow() override;
    void FormClose() override;

    void addPages();
    void fillForNewInvoice(const db::Row& job);
    void fillForEdit(const db::Row& job, const db::Row& invoice);
    void showFirstVisit(const QDateTime& moment);

    // Each of these tells the user what is wrong.
    bool hasNumberAndAmount();
    bool hasValidDates();

    /// What the pages hold, for the writes.
    InvoiceEntry entry() const;
    /// Invalid when the typed time is.
    QTime firstVisitTime() const;
    void CompleteWizard();
    void CompleteEditWizard();

    TInvoicingData& data_;
    const qint64 jobId_;
    const qint64 invoiceId_; ///< 0 for a new invoice
    db::Decimal amount_;
    QDate storedCompletion_; ///< the completion is written when its field differs from this
    QTime shownTime_;        ///< with the seconds that the field leaves out

    forms::Edit* completed_ = nullptr;
    forms::Edit* compliance_ = nullptr;
    forms::Edit* visitDate_ = nullptr;
    forms::Edit* visitTime_ = nullptr;
    forms::Edit* number_ = nullptr;
    forms::Edit* amountEdit_ = nullptr;
    forms::Memo* notes_ = nullptr;
    std::map<QString, forms::Check*> flags_; ///< by the job's column
};
