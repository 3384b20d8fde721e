// Two windows that look into queues which other runs fill: what is still waiting in the work queue, and the latest
// messages and photos that came back from contractors. Neither changes a row.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"
#include "lib/forms/Fields.h"
#include "lib/forms/Grid.h"

class TRecordBrowser : public TDialog {
protected:
    explicit TRecordBrowser(const QStringList& choices);
    /// Shows the rows of the chosen type.
    virtual void rgBatchTypeClick() = 0;
    int choice() const { return rgBatchType->index(); }

    db::Transaction IB_Transaction1;
    forms::RadioGroup* rgBatchType;
    forms::TzorvGrid* zorvGrid1;

private:
    void BitBtnHelpClick();
};

class TfrmBatchRecordBrowser : public TRecordBrowser {
public:
    TfrmBatchRecordBrowser();

private:
    void rgBatchTypeClick() override;
    QString IB_Query1PrepareSQL() const;

    db::DataSet IB_Query1;
};

class TfrmBroadcastRecordBrowser : public TRecordBrowser {
public:
    TfrmBroadcastRecordBrowser();

private:
    void rgBatchTypeClick() override;

    db::DataSet IB_Query1; ///< the messages
    db::DataSet IB_Query2; ///< the photos
};
