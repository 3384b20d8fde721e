// Lists a contractor's rates for a job, most used first, and makes the chosen one a line of the job's invoice.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"

class TSchedItemSelector : public TDialog {
public:
    /// `job` has `zoneColumn`, TRADE, FKCONTRACTOR and JOBALLOCATE; `invoice` has ID and FKJOB.
    TSchedItemSelector(db::DataSet& job, const QString& zoneColumn, const db::Row& invoice, const db::Value& itemDate);

    void OpenData();
    /// The line that has been inserted and committed; 0 when there is none.
    qint64 insertedItem() const { return insertedItem_; }

private:
    void zorvGrid1DblClick();

    db::Transaction IB_Transaction1;
    db::DataSet IB_QRatesList;
    const db::Row invoice_;
    const db::Value itemDate_;
    qint64 insertedItem_ = 0;
};
