// Picks one of the standard responses of contractors, or a reason for a wildcard allocation.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"

class TContResponseSelector : public TDialog {
public:
    enum Purpose { Response, WildcardReason };

    /// The template's DESCRIPTION and ONHOLD; no row when none was chosen.
    static db::Row pick(Purpose purpose);

private:
    explicit TContResponseSelector(Purpose purpose);

    db::DataSet IB_QContResponse;
};
