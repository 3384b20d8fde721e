#include "QVT/accounts/invoicing/InvoiceEntry.h"

namespace {

db::Params invoiceValues(const InvoiceEntry& entry) {
    return {{"INVNUMBER", entry.number},
            {"INVDATE", entry.received},
            {"SUBINVAMOUNT", entry.amount},
            {"INVAMOUNT", entry.amount}};
}

db::Params jobValues(const InvoiceEntry& entry) {
    const bool isNew = entry.invoice == 0;
    db::Params values{{"INVOICEDATE", entry.received},
                      {"INVOPR", entry.operatorCode},
                      {"COMMDETAILS", entry.notes},
                      {"FIRSTVISIT", entry.firstVisitDate.isValid()
                                         ? db::Value(entry.firstVisitDate, entry.firstVisitTime)
                                         : db::Value()}};
    if (isNew || (entry.jobStatus != "P" && entry.jobStatus != "F"))
        values.push_back({"JOBSTATUS", "I"});
    for (const DocketFlag& flag : DocketFlags)
        if (isNew || flag.isEdited)
            values.push_back({flag.column, db::yesNo(entry.flags.at(flag.column))});
    if (entry.completionChanged) {
        values.push_back({"COMDATE", entry.completed});
        values.push_back({"COMOPR", entry.operatorCode});
        if (isNew)
            values.push_back({"COMTIMESMS", nullptr});
    }
    return values;
}

} // namespace

void enterInvoice(db::Transaction& transaction, const InvoiceEntry& entry) {
    db::Params invoice = invoiceValues(entry);
    invoice.push_back({"FKJOB", entry.job});
    transaction.insert("QVTINVOICE", invoice);
    transaction.update("QVTJOB", entry.job, jobValues(entry));
}

void editDocket(db::Transaction& transaction, const InvoiceEntry& entry) {
    transaction.update("QVTINVOICE", entry.invoice, invoiceValues(entry));
    transaction.update("QVTJOB", entry.job, jobValues(entry));
}

InvoiceRecipient invoiceRecipient(db::Transaction& transaction, qint64 job) {
    const db::Row row = transaction.row("SELECT NAME, EMAIL FROM QVTINVOICERECEIVEDA(:ID)", {{"ID", job}});
    return {row["NAME"].text(), row["EMAIL"].text()};
}
