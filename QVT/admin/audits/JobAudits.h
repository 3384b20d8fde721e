// The auditors' workplace: the audited jobs at the left, the selected job in the middle, and at the right its audits
// with the selected one's ratings, checklists and notes.
#pragma once

#include "QVT/admin/audits/AuditsData.h"
#include "QVT/core/ModuleWindow.h"

class QTabWidget;
class TfrmeSmlJobNoDetails;
namespace forms {
class RadioGroup;
}

class TfrmJobAudits : public TModuleWindow {
public:
    TfrmJobAudits();

    void FormShow() override;
    void save() override { data_.BitBtnSaveClick(); }
    void FormClose() override { data_.close(); }
    qint64 currentJob() const override { return data_.jobId(); }

    /// The user chose another type for the audit: resets its answers to the new type's.
    void IB_rgAuditTypeChange();
    void NewAudit1Click();
    void PrintAuditSheet1Click();
    void PrintAudit1Click();

    TJobAuditsData& data() { return data_; }

private:
    forms::Item jobPane();
    forms::Item auditPane();
    forms::Item generalPage();
    forms::MenuItems jobMenu();
    forms::MenuItems auditMenu();
    void viewItems(forms::MenuItems& items);
    void showTypePages();
    void buildChecklist(int page);
    void ViewTaxInvoice1Click();
    void ViewADockets1Click();
    void Close1Click();

    TJobAuditsData data_;
    TfrmeSmlJobNoDetails* const frame_;
    QTabWidget* pages_ = nullptr;
    /// The checklist pages whose rows are still to be made, by their page number.
    std::map<int, std::pair<QWidget*, std::function<forms::Item()>>> checklists_;
    QWidget* characteristics_ = nullptr;
    forms::RadioGroup* IB_rgAuditType = nullptr;
};
