// Report 0, "Main Job Report": the jobs by contractor, with their docket, payment and sell amounts and the sums.
#pragma once

#include "QVT/rptDLL/ReportForm.h"

namespace rpt {

class TrptJobSummary : public ReportForm {
public:
    /// `spreadsheet`: one plain row per job, with the contractor in the last two columns, and no totals.
    TrptJobSummary(db::Transaction& transaction, const Criteria& criteria, const FormFrame& frame, bool spreadsheet);
};

} // namespace rpt
