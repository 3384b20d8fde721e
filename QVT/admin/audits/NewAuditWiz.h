// Records a new audit of the audit window's job: its type, ratings, non-conformance, date and notes.
#pragma once

#include "lib/forms/Wizard.h"

#include <array>

class TJobAuditsData;

class TdlgNewAuditWiz : public forms::Wizard {
public:
    explicit TdlgNewAuditWiz(TJobAuditsData& audits);

private:
    void FormShow() override;
    void FormClose() override;
    void CompleteWizard();

    TJobAuditsData& data_;
    const qint64 jobId_;
    forms::Edit* date_ = nullptr;
    forms::RadioGroup* type_ = nullptr;
    std::array<forms::RadioGroup*, 6> ratings_{};
    forms::Check* nonConformance_ = nullptr;
    forms::Memo* notes_ = nullptr;
};
