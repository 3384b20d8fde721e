// The call-out being entered: one new job row, unposted until it is saved. Reached by dmLocalStore->group<>().
#pragma once

#include "lib/db/DataSet.h"

struct TCalloutData {
    TCalloutData();
    bool isPending() const { return bool(IB_QNewCallout.row()); }

    db::DataSet IB_QNewCallout;
};
