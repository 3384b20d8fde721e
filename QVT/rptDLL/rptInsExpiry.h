// Reports 5 and 6, "Contractor Insurance Report": the insurances of the contractors on a current contract, those that
// expire within a week (5) or all (6).
#pragma once

#include "QVT/rptDLL/ReportForm.h"

namespace rpt {

class TrptInsExpiry : public ReportForm {
public:
    TrptInsExpiry(db::Transaction& transaction, const Criteria& criteria, const FormFrame& frame, int report,
                  bool spreadsheet);
};

} // namespace rpt
