#include "QVT/core/LockItem.h"

#include "QVT/core/Main.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"

using namespace forms;

namespace {

/// The placement is kept under this caption, whichever job is listed.
const QString Caption = QStringLiteral("Lock Audit");
/// The one list that is open, if any.
struct LockList {
    QPointer<TLockItem> window;
};

QPointer<TLockItem>& openList() {
    return Main->part<LockList>().window;
}

} // namespace

TLockItem::TLockItem()
    : TDialog(Caption),
      IB_QueryLocks(dmLocalStore->IB_Transaction2, "IB_QueryLocks",
                    "SELECT ID, TABLENAME, ROWID, USERNAME, TTIME, CONFLICT FROM QVTLOCKTABLE "
                    "WHERE ROWID=:ROWID AND TABLENAME=:TABLENAME ORDER BY CONFLICT, ID") {
    IB_QueryLocks.hints({{"USERNAME", "Operator:\nred bar=Edit access denied"}});
    auto* zorvGrid1 = new TzorvGrid(IB_QueryLocks);
    zorvGrid1->column("USERNAME", "User", 93).bar(Edge::Right, 0, Qt::red, equals("CONFLICT", 1));
    zorvGrid1->column("TTIME", "Lock", 135).stretch();
    Item(zorvGrid1).attachTo(this, 0);
    stayOnTop();
    resize(361, 150);
}

TLockItem* TLockItem::current() {
    return openList();
}

void TLockItem::showFor(qint64 jobId) {
    if (openList())
        return;
    std::unique_ptr<TLockItem> list(new TLockItem);
    list->IB_QueryLocks.open({{"ROWID", jobId}, {"TABLENAME", "QVTJOB"}});
    openList() = list.release();
    openList()->showModeless();
    openList()->setWindowTitle("Locks for " + QString::number(jobId));
}

void TLockItem::FormClose() {
    setWindowTitle(Caption);
    IB_QueryLocks.close();
    openList() = nullptr;
}
