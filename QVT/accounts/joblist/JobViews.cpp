#include "QVT/accounts/joblist/JobViews.h"

namespace {

QString hasInvoice(const QString& condition) {
    return "EXISTS (SELECT 1 FROM QVTINVOICE I WHERE I.FKJOB = QVTJOBSTATUS.ID AND (" + condition + "))";
}

QStringList conditionsOf(JobView view) {
    switch (view) {
    case JobView::All: break;
    case JobView::Open:
        return {"FINALISED IS NULL", "PAIDDATE IS NULL", "CANCELLED IS DISTINCT FROM 'Y'",
                "NOT " + hasInvoice("I.FKBATCH IS NOT NULL")};
    case JobView::NotBatchable:
        return {hasInvoice(
            "(I.AUTHORISED IS NOT NULL AND I.INVAMOUNT = 0) OR (I.AUTHORISED IS NULL AND I.INVAMOUNT <> 0)")};
    case JobView::Finalised: return {"COMDATE IS NOT NULL", "FINALISED IS NOT NULL", "PAIDDATE IS NOT NULL"};
    case JobView::Paid: return {"COMDATE IS NOT NULL", hasInvoice("I.PAID IS NOT NULL")};
    case JobView::External: return {"DTYPE = 'E'"};
    case JobView::Invoiced: return {"INVOICES > 0"};
    case JobView::CreditNotes: return {hasInvoice("I.INVTYPE = 1")};
    case JobView::MissingSwms: return {"SWMS IS NULL OR SWMS = 'N'"};
    }
    return {};
}

} // namespace

void TJobViews::toggle(JobView chosen) {
    view = view == chosen ? JobView::All : chosen;
    if (chosen == JobView::Open)
        showClosedJobs = view != JobView::Open;
}

void TJobViews::showAllStages() {
    if (view == JobView::Open || view == JobView::Finalised || view == JobView::Paid)
        view = JobView::All;
}

void TJobViews::addConditions(db::Conditions& conditions) const {
    conditions.add("FKCONTRACTOR + 0 IS NOT NULL").addIf(!showClosedJobs, "BSEMCLOSED IS DISTINCT FROM 'Y'");
    for (const QString& condition : conditionsOf(view))
        conditions.add(condition);
}

void addJobSearch(db::Conditions& conditions, const QString& column, bool descending, const QString& text) {
    if (text.isEmpty())
        return;
    if (column == "ID") {
        bool isNumber = false;
        const qint64 number = text.toLongLong(&isNumber);
        conditions.add(descending ? "ID <= :SEARCH" : "ID >= :SEARCH",
                       {{"SEARCH", isNumber ? db::Value(number) : db::Value()}});
        return;
    }
    const QString test = column == "NAMESITE"     ? "UPPER(NAMESITE) CONTAINING"
                         : column == "CONTRACTOR" ? "UPPER(CNAME) STARTING WITH"
                                                  : "LPAD(EXTRACT(DAY FROM CALLDATE), 2, '0') || '.' || "
                                                    "LPAD(EXTRACT(MONTH FROM CALLDATE), 2, '0') || '.' || "
                                                    "EXTRACT(YEAR FROM CALLDATE) STARTING WITH";
    conditions.add(test + " CAST(:SEARCH AS VARCHAR(100))", {{"SEARCH", text}});
}
