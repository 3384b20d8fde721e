// The window that edits the standard texts of the purchase order.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"

class TPODetails : public TDialog {
public:
    TPODetails();

protected:
    void FormClose() override;

private:
    db::Transaction IB_Transaction1;
    db::DataSet IB_QPurchaseOrder;
};
