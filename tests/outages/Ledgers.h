// The two runs that the demo data has waiting, and what must be true once each has gone through.
#pragma once

#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"

namespace test {

struct DueRun {
    QString initials;
    QString command;
    QString confirmation;
    QStringList mailed; ///< the documents, in the order in which they leave
    int printed;
    QString booksSql;
    QStringList books; ///< what `booksSql` gives afterwards
};

inline const DueRun payable{
    "AP",
    "Contractors > Process AP Voucher(s)",
    "Broadcast Recipient Created Invoices",
    {"RCTI-0405000.pdf", "RCTI-0405020.pdf", "RCTI-0405070.pdf", "RCTI-0405030.pdf", "RCTI-0405050.pdf"},
    3,
    R"(SELECT B.PROCESSED, B.ABORTED, COUNT(I.PAID), COUNT(J.PAIDDATE) FROM QVTVOUCHERBATCH B
       JOIN QVTINVOICE I ON I.FKBATCH=B.ID JOIN QVTJOB J ON J.ID=I.FKJOB WHERE B.ID=5500 GROUP BY 1, 2)",
    {"Y|N|8|8"}};

inline const DueRun receivable{
    "AR",
    "Contractors > Process Accounts Receivables",
    "Broadcast Tax Invoices",
    {"TaxInvoice-QVT0005000.pdf", "TaxInvoice-QVT0005010.pdf", "aggregated", "TaxInvoice-QVT0005040.pdf",
     "TaxInvoice-QVT0005070.pdf"},
    1,
    R"(SELECT J.ID, J.JOBSTATUS, B.ARABORTED, T.AMOUNT FROM QVTVOUCHERBATCH B JOIN QVTINVOICE I ON I.FKBATCH=B.ID
       JOIN QVTJOB J ON J.ID=I.FKJOB LEFT JOIN QVTARTRAN T ON T.FKJOB=J.ID WHERE B.ID=5400 ORDER BY 1)",
    {"404000|F|N|235.40", "404010|F|N|235.40", "404020|F|N|235.40", "404030|F|N|334.40", "404040|F|N|730.40",
     "404050|F|N|", "404060|F|N|433.40", "404070|F|N|235.40"}};

struct AccountsDesk : Desk {
    AccountsDesk() : Desk(Sandbox::Data::Demo) {
        mail();
        configure([](Settings& s) { s.UseTestFax = false; });
    }

    /// Starts a run that has rows left in its queue.
    Driver& repeat(const DueRun& due, const QString& answer = "Process Existing") {
        menu(due.command).expectDialog(due.initials + " Batch records exist").answer(answer);
        return expectDialog(due.confirmation).answer("OK");
    }
    int queued() { return db.value("SELECT COUNT(*) FROM QVTBATCHES").integer(); }
    /// The names of the documents that have arrived.
    QStringList mailed() {
        QStringList names;
        for (const ReceivedMail& each : mail().mails())
            for (const ReceivedMail::File& file : each.attachments)
                names << file.name;
        return names;
    }
    /// What should have arrived, under the one number that the books give the aggregated invoice.
    QStringList expectedMail(const DueRun& due) {
        const QStringList numbers =
            db.lines("SELECT DISTINCT INVNUMBER FROM QVTARTRAN WHERE ATYPE=2 AND FKJOB BETWEEN :JOB AND :JOB2",
                     {{"JOB", demo::paid[0]}, {"JOB2", demo::paid[7]}});
        EXPECT_LE(numbers.size(), 1);
        QStringList names = due.mailed;
        names.replaceInStrings("aggregated", "TaxInvoice-QVTA" + numbers.value(0).rightJustified(7, '0') + ".pdf");
        return names;
    }
    void expectSettled(const DueRun& due) {
        EXPECT_EQ(db.lines(due.booksSql), due.books);
        EXPECT_EQ(queued(), 0);
        EXPECT_EQ(printed().size(), due.printed);
    }
};

} // namespace test
