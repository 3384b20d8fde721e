// A small window, on top of the others, with the call centre's counts since a configured day.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"
#include "lib/forms/Grid.h"

class TQVTStatistics : public TDialog {
public:
    TQVTStatistics();

private:
    void FormClose() override;

    db::Transaction IB_Transaction1;
    db::DataSet IB_QCalls;
    db::DataSet IB_QAllocations;
};
