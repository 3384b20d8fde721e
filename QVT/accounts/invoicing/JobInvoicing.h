// The accounts staff's workplace: the jobs at the left, and at the right the selected one with its invoice and lines.
#pragma once

#include "QVT/accounts/invoicing/InvoicingData.h"
#include "QVT/core/ModuleWindow.h"

class TfrmeSmlJobNoDetails;

class TfrmJobInvoicing : public TModuleWindow {
public:
    TfrmJobInvoicing();

    void FormShow() override;
    void save() override { data_.BitBtnSaveClick(); }
    void FormClose() override { data_.close(); }
    qint64 currentJob() const override { return data_.jobId(); }

private:
    forms::Item jobPane();
    forms::Item invoiceGrid();
    forms::Item itemsPane();
    forms::MenuItems jobMenu();
    forms::MenuItems invoiceMenu();
    forms::MenuItems itemsMenu();
    forms::Handler command(void (*run)(TInvoicingData&));
    void FinaliseJob1Click();
    void SpellCheck1Click();
    bool zorvGrid11KeyDown(const QKeyEvent& event);

    TInvoicingData data_;
    TfrmeSmlJobNoDetails* const frame_;
};
