// "Contractor Insurance Report": the insurances of the contractors on a current contract, those that expire within a
// week or all.
#pragma once

#include "QVT/rptDLL/Catalogue.h"

namespace rpt {

class TrptInsExpiry : public ReportForm {
public:
    TrptInsExpiry(db::Transaction& transaction, const Criteria& criteria, const FormFrame& frame, Insurances insurances,
                  bool spreadsheet);
};

} // namespace rpt
