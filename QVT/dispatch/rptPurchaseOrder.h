// The purchase order of one job: what it says, and its form.
#pragma once

#include "QVT/dispatch/JobQueries.h"

struct TrptPurchaseOrder {
    explicit TrptPurchaseOrder(qint64 jobId);

    report::Report form(const report::Margins& margins, const QString& numberCaption = "Job No:") const;

    report::Source job, contractor, contract, standardTexts;
};
