// "GL Code Overrides": the default general-ledger codes, and those of single work orders.
#pragma once

#include "QVT/core/Dialog.h"
#include "QVT/core/LocalStore.h"
#include "lib/forms/Grid.h"

class TGLDetails : public TDialog {
public:
    TGLDetails();

private:
    void FormShow() override { transaction_.openAll(); }
    void FormClose() override;
    forms::TzorvGrid* workOrderList();
    forms::TzorvGrid* overrideList();
    void InsertWorkOrder1Click();
    void DeleteWorkOrder1Click();

    db::Transaction transaction_{dmLocalStore->IB_Connection1, "IB_TransactionGLCodes"};
    db::DataSet IB_QOverrides{transaction_, "IB_QOverrides",
                              "SELECT ID, WORKORDER, APGLCODE, ARGLCODE FROM QVTGLCODE WHERE ID>0 ORDER BY WORKORDER"};
    db::DataSet IB_QDefaults{transaction_, "IB_QDefaults",
                             "SELECT ID, WORKORDER, APGLCODE, ARGLCODE FROM QVTGLCODE WHERE ID=0"};
    db::DataSet IB_QWorkOrders{transaction_, "IB_QWorkOrders",
                               "SELECT DISTINCT WORKORDER FROM QVTWORKORDER "
                               "WHERE WORKORDER IS NOT NULL AND WORKORDER<>'' ORDER BY WORKORDER"};
};
