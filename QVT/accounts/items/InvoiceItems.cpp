#include "QVT/accounts/items/InvoiceItems.h"

#include "QVT/accounts/Money.h"
#include "QVT/accounts/items/SchedItemSelector.h"
#include "QVT/core/Utilities.h"

namespace {

const char* const ItemsSql = R"(
    SELECT ID, FKJOB, FKINVOICE, ITEM, DESCRIPTION, ITEMDATE, QTY, UNIT, RATE, MARKUP, ITYPE,
        QVTLINETOTAL(QTY, RATE, MARKUP) ITEMTOTAL
    FROM QVTJOBITEMS
    ORDER BY ITEMDATE, ID)";

/// The columns take any number, but one line that overflows the totals would make its whole invoice unreadable.
void requireTotalInRange(const db::Row& item) {
    const auto size = [&](const char* column) { return std::max(1.0, item[column].decimal().abs().toDouble()); };
    if (size("QTY") * size("RATE") * (1 + size("MARKUP") / 100) >= 1e9)
        throw db::BadValue("The quantity, rate or mark-up of this line is too large.");
}

} // namespace

TInvoiceItems::TInvoiceItems(db::DataSet& invoices, db::DataSet& job, const QString& zoneColumn)
    : IB_QInvDetails(invoices.transaction(), "IB_QInvDetails", ItemsSql),
      grid(new forms::TzorvGrid(IB_QInvDetails)),
      invoices_(invoices),
      job_(job),
      zoneColumn_(zoneColumn) {
    IB_QInvDetails.writes("QVTJOBITEMS").idsFrom("GEN_QVTJOBITEMS_ID").link(invoices, {{"FKINVOICE", "ID"}});
    IB_QInvDetails.beforePost.connect([this] { requireTotalInRange(IB_QInvDetails.row()); });

    grid->column("ITEMDATE", "Date", 80).format(ShortDateFormat);
    grid->column("ITEM", "Code", 60).upper();
    grid->column("DESCRIPTION", "Description").stretch();
    grid->column("QTY", "Qty", 55).format(MoneyMask);
    grid->column("UNIT", "Unit", 45);
    grid->column("RATE", "Rate", 75).format(MoneyMask);
    grid->column("MARKUP", "MU%", 50);
    grid->column("ITEMTOTAL", "Total", 85).format(MoneyMask).readOnly();
    grid->setCurrentRowColour(Qt::white);
    grid->setEditable(true);
    grid->setDeleteQuestion("Delete Invoice line item?");
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TInvoiceItems::pickItem() {
    invoices_.transaction().postAll();
    TSchedItemSelector picker(job_, zoneColumn_, invoices_.row(), dateForNewLine(job_["FIRSTVISIT"]));
    picker.OpenData();
    picker.showModal();
    if (picker.insertedItem() == 0)
        return;
    invoices_.transaction().commit();
    grid->setFocus();
    IB_QInvDetails.locate("ID", picker.insertedItem());
    grid->focusColumn("QTY");
}

void TInvoiceItems::addLine() {
    const db::Value date = dateForNewLine();
    IB_QInvDetails.append();
    IB_QInvDetails.set({{"ITEMDATE", date}, {"FKJOB", invoices_["FKJOB"]}});
    IB_QInvDetails.post();
    grid->focusColumn("ITEM");
}

void TInvoiceItems::transformToNett() {
    IB_QInvDetails.updateRecord();
    IB_QInvDetails.set("RATE", withoutGst(IB_QInvDetails["RATE"].decimal()));
    invoices_.transaction().commit();
}

db::Value TInvoiceItems::dateForNewLine(const db::Value& otherwise) const {
    for (const db::Value& date : {IB_QInvDetails["ITEMDATE"], otherwise})
        if (!date.isNull())
            return date;
    return TruncToSeconds(QDateTime::currentDateTime());
}
