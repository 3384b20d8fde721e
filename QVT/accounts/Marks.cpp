#include "QVT/accounts/Marks.h"

#include "QVT/accounts/Money.h"
#include "QVT/accounts/PaymentRules.h"
#include "QVT/core/Settings.h"

using namespace forms;

namespace marks {

GridColumn& jobNumber(GridColumn& column, const QString& projectColumn) {
    return docketMarks(column, projectColumn).bold(nonZero(projectColumn)).bold(positive("DOCKETCOUNT"));
}

void jobAndCallDate(TzorvGrid& grid) {
    jobNumber(grid.column("ID", "No", 62), "FKJOB").hint("Job Number:\nred=Project;\nblue=A Docket");
    grid.column("CALLDATE", "Date", 80)
        .format(ShortDateFormat)
        .colour(LateOrange, isSet("COMDATE"))
        .bold(isSet("COMDATE"))
        .hint("Date job was reported:\norange=Completed,\nsee separate completed date");
}

GridColumn& paymentBars(GridColumn& column) {
    return column.bar(Edge::Right, 1, BarOrange, nonZero("FKBATCH"))
        .bar(Edge::Right, 2, Qt::red, isSet("PAIDDATE"))
        .bar(Edge::Right, 3, Maroon, isSet("FINALISED"));
}

GridColumn& siteColumn(TzorvGrid& grid) {
    return grid.column("NAMESITE", "Site", 130).colour(Navy, equals("DTYPE", "E")).bold(equals("DTYPE", "E"));
}

GridColumn& invoiceNumber(GridColumn& column) {
    const RowTest isCredit = equals("INVTYPE", int(InvoiceType::CreditNote));
    const RowTest isHeld = equals("INVTYPE", int(InvoiceType::Held));
    return column.colour(Qt::red, isCredit)
        .colour(Navy, isHeld)
        .bold(nonZero("INVTYPE"))
        .bar(Edge::Right, 0, Green, isSet("AUTHORISED"))
        .bar(Edge::Right, 1, BarOrange, nonZero("FKBATCH"))
        .bar(Edge::Right, 2, Qt::blue, isSet("USERCHECK"))
        .bar(Edge::Right, 3, Qt::red, isSet("PAID"))
        .bar(Edge::Right, 4, Maroon, isSet("FINALDATE"))
        .bar(Edge::Right, 5, Fuchsia, isCredit);
}

QColor amountColour(const db::Row& invoice) {
    const auto order = toCents(invoice["INVAMOUNT"].decimal()) <=> toCents(invoice["INVTOTAL"].decimal());
    return order == 0 ? Green : order > 0 ? Navy : QColor(Qt::red);
}

GridColumn& invoiceAmount(GridColumn& column) {
    return column.format(MoneyMask).bold().rule(
        [](const db::Row& invoice, CellLook& look) { look.text = amountColour(invoice); });
}

} // namespace marks
