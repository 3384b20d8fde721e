#include "QVT/accounts/checking/CheckingData.h"

#include "QVT/core/LocalStore.h"
#include "QVT/core/board/BoardData.h"

namespace {

QString batchesSql() {
    const auto over = [](const QString& figure, const QString& condition = {}) {
        return "(SELECT " + figure +
               " FROM QVTINVOICE WHERE FKBATCH = QVTVOUCHERBATCH.ID AND COALESCE(INVTYPE, 0) <> 2" + condition + ") ";
    };
    const QString gross = "SUM(INVAMOUNT + QVTGST(INVAMOUNT))";
    return "SELECT ID, NOTE, RCDCREATE, USERCREATE, PROCESSED, ABORTED, ARABORTED, BATCHTOTAL, FKEXPORTLOG, "
           "FKAREXPORTLOG, " +
           over(gross) + "INVOICETOTAL, " + over(gross, " AND COALESCE(APONHOLD, 'N') <> 'Y'") + "INVOICETOTALAP, " +
           over("COUNT(*)") + "INVOICES, " + over("COUNT(USERCHECK)") + "INVOICESCHECKED FROM QVTVOUCHERBATCH";
}

const char* const InvoicesSql = R"(
    SELECT * FROM (
        SELECT I.ID, I.FKJOB, I.FKBATCH, I.INVNUMBER, I.INVDATE, I.INVTYPE, I.INVAMOUNT, I.SUBINVAMOUNT, I.NOTE,
            I.AUTHORISED, I.PAID, I.USERCHECK, I.CHECKDATE, I.FINALDATE, I.APONHOLD, I.USERCREATE,
            I.INVAMOUNT - I.SUBINVAMOUNT DISCREPANCY,
            J.WORKORDER, J.JOBCAT, J.TRADE, J.FKCONTRACTOR, J.FIRSTVISIT, J.COMDATE, J.JOBPERCENT,
            CAST(J.COMMDATE AS DATE) JOBALLOCATE, J.FKJOB FKFKJOB,
            (SELECT COUNT(*) FROM QVTPROJECTS WHERE FKJOB = J.ID) DOCKETCOUNT,
            (SELECT FKZONE FROM QVTCLIENTSITES WHERE ID = J.FKCLIENTSITE) FKZONE,
            (SELECT DTYPE FROM QVTCLIENT WHERE ID = J.FKCLIENT) DTYPE,
            (SELECT FIRST 1 INVNUMBER FROM QVTARTRAN WHERE FKJOB = J.ID) TAXINVOICE,
            C.NAME CONTRACTOR, C.SAPCODE,
            O.INVTOTAL, O.GST, O.GROSS, O.NEWNETJOBSELL JOBCOST, O.NEWGST JOBCOSTGST, O.NEWJOBSELL JOBCOSTSELL, O.HOURTOTAL
        FROM QVTINVOICE I
        LEFT JOIN QVTJOB J ON J.ID = I.FKJOB
        LEFT JOIN QVTCONTRACTOR C ON C.ID = J.FKCONTRACTOR
        LEFT JOIN QVTINVOICEONCOST O ON O.ID = I.ID) X)";

const QString TotalHint = "Batch Total:\nTotal, incl of GST value of all\nRCTI invoices in this batch";

const QHash<QString, QString> BatchHints{
    {"ID", "Voucher Batch Number"},
    {"NOTE", "Batch description\nblue bar=processed\nred bar=processing aborted"},
    {"RCDCREATE", "Batch Date:\nCreation Date"},
    {"USERCREATE", "Batch created by Operator\nbold=discrepancy between submitted and checked batch amount\n"
                   "blue bar=processed\nred bar=processing aborted\nmaroon bar=Finalised (AR)\n"
                   "SINGLE/DOUBLE orange bar=AP/AR export file(s) created"},
    {"BATCHTOTAL", TotalHint},
    {"INVOICETOTAL", TotalHint},
};

const QHash<QString, QString> InvoiceHints{
    {"SUBINVAMOUNT", "Amount submitted by Contractor"},
    {"INVAMOUNT", "Nett Total of Invoice entries: RCTI Total\nnavy=less than item total;\n"
                  "red=greater than item total\ngreen=equal to item total"},
    {"INVDATE", "Date received by Reception:\nMail Stamp\nnavy=external debtor"},
    {"INVNUMBER", "Contractor's Invoice Number:\ngreen bar=invoice authorised\norange bar=invoice batched\n"
                  "blue bar=invoice checked\nred bar=Paid (AP) or AP processing ONHOLD\n"
                  "maroon bar=Finalised (AR) or job finalised (internal)\nred text=credit note\n"
                  "navy text=AP Processing ONHOLD\nnavy bar=NO AP processing this contractor"},
    {"DISCREPANCY", "Discrepancy:\nDifference between submitted amount\nand RCTI Total"},
    {"CONTRACTOR", "Contractor Name\ngreen=missing SAP Code\nnavy=missing MIMS Code\n"
                   "red=missing both MIMS and SAP Code\nred=export processing will be rejected"},
    {"WORKORDER", "Work Order\nEdit in popup details form (F2)\nred=Internal debtor with Job Margin > 0\n"
                  "OR External debtor with Job Margin=0"},
    {"JOBCAT", "Job Category"},
    {"SJOBNO", JobNumberHint},
};

const QHash<QString, QString> ItemHints{
    {"RATE", "Scheduled rate"},
    {"ITEM", "Contract Code"},
    {"DESCRIPTION", "Schedule Item Description"},
    {"ITEMDATE", "Line item Date"},
    {"QTY", "Quantity"},
    {"UNIT", "Unit"},
    {"ITEMTOTAL", "Line item total:\nQty x Rate"},
};

} // namespace

TCheckingData::TCheckingData()
    : IB_TransactionInvoicing(dmLocalStore->IB_Connection1, "IB_TransactionInvoicing"),
      IB_QJobsAccounts(IB_TransactionInvoicing, "IB_QJobsAccounts", batchesSql()),
      IB_QJobInvoices(IB_TransactionInvoicing, "IB_QJobInvoices", InvoicesSql) {
    IB_QJobsAccounts.writes("QVTVOUCHERBATCH")
        .hints(BatchHints)
        .orderings({{"ID", "ID", "ID DESC"}, {"RCDCREATE", "RCDCREATE, ID", "RCDCREATE DESC, ID DESC"}}, -2)
        .calculated("CORRECTIONS",
                    [](const db::Row& batch) {
                        const db::Value& total = batch["INVOICETOTAL"];
                        return total.isNull() ? total : batch["BATCHTOTAL"].decimal() - total.decimal();
                    })
        .conditions([this](db::Conditions& where) {
            where.addIf(views.myBatches, "'0Q0'||USERCREATE<>CURRENT_USER")
                .addIf(views.apUnprocessed, "PROCESSED='N' OR ABORTED='Y'")
                .addIf(views.aborted, "ABORTED='Y'")
                .addIf(views.arUnprocessed, "ARABORTED IS NULL");
        });

    IB_QJobInvoices.writes("QVTINVOICE")
        .hints(InvoiceHints)
        .link(IB_QJobsAccounts, {{"FKBATCH", "ID"}})
        .orderings({{"SJOBNO", "FKJOB", "FKJOB DESC"},
                    {"CONTRACTOR", "CONTRACTOR, INVNUMBER", "CONTRACTOR DESC, INVNUMBER DESC"},
                    {"INVDATE", "INVDATE", "INVDATE DESC"},
                    {"INVNUMBER", "INVNUMBER", "INVNUMBER DESC"},
                    {"WORKORDER", "WORKORDER, FKJOB"}},
                   5)
        .calculated("SJOBNO",
                    [](const db::Row& invoice) { return shownJobNumber(invoice["FKFKJOB"], invoice["FKJOB"]); })
        .conditions([this](db::Conditions& where) { where.addIf(apUploadOnly, "COALESCE(APONHOLD, 'N') <> 'Y'"); })
        .canModify([](const db::Row& invoice) { return invoice["USERCHECK"].isEmpty() || dmLocalStore->isAdmin(); });

    items.IB_QInvDetails.hints(ItemHints).canModify([this](const db::Row&) {
        // What the checker added up stands while the check does, as the server holds it.
        return !IB_QJobInvoices.isEmpty() && (IB_QJobInvoices["USERCHECK"].isEmpty() || dmLocalStore->isAdmin());
    });
}
