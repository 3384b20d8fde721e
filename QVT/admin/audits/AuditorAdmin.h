// The names that the audit window offers as its auditors. Shown modal from the main window's menu.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"

class TfrmAuditorAdmin : public TDialog {
public:
    TfrmAuditorAdmin();

private:
    void FormShow() override;
    void FormClose() override;

    db::Transaction IB_Transaction1;
    db::DataSet IB_QAuditors;
};

void AuditorList1Click();
