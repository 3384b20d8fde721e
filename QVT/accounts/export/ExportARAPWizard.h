// Makes an export batch: a row of the batch log, with whose id the voucher batches that are due are stamped.
#pragma once

#include "QVT/accounts/export/Export.h"
#include "lib/forms/Wizard.h"

/// Ends with mrOk only when a batch has been made.
class TdlgExpARAPWiz : public forms::Wizard {
public:
    explicit TdlgExpARAPWiz(Ledger ledger);
    qint64 exportId() const { return exportId_; }

private:
    void FormShow() override;
    void FormClose() override;
    bool isByDate() const { return processType_->index() == 1; }
    bool isComplete();
    void createBatch();
    /// 0 when no voucher batch is due.
    qint64 stampVouchers();

    Ledger ledger_;
    db::Transaction transaction_;
    forms::RadioGroup* processType_ = nullptr;
    forms::Edit* cutOffDate_ = nullptr;
    qint64 exportId_ = 0;
};

/// "Processing Error", with the reason.
void showExportHalted(const QString& reason);
