#include "QVT/accounts/invoicing/InvoiceEntry.h"
#include "tests/support/Database.h"
#include "tests/support/Demo.h"

#include <gtest/gtest.h>

namespace {

/// AC1's own connection to the demo data: the writes as the server takes them, with no window about.
struct InvoiceWrites : testing::Test {
    InvoiceWrites() { connection.connect(); }

    InvoiceEntry entry(qint64 job, qint64 invoice = 0) {
        InvoiceEntry entry{.job = job,
                           .invoice = invoice,
                           .number = "A-77",
                           .received = QDate(2024, 3, 5),
                           .amount = db::Decimal::scaled(123450, 2),
                           .completed = QDate(2024, 3, 4),
                           .firstVisitDate = QDate(2024, 3, 1),
                           .firstVisitTime = QTime(9, 30),
                           .notes = "Tap replaced",
                           .operatorCode = "AC1",
                           .jobStatus = db.value("SELECT JOBSTATUS FROM QVTJOB WHERE ID = :ID", {{"ID", job}}).text()};
        for (const DocketFlag& flag : DocketFlags)
            entry.flags[flag.column] = QString(flag.column) == "SWMS";
        return entry;
    }
    std::string stored(const QString& sql, qint64 job) { return db.lines(sql, {{"ID", job}}).join(';').toStdString(); }

    test::Sandbox sandbox{test::Sandbox::Data::Demo};
    test::Database db{sandbox};
    db::Connection connection{sandbox.login("0Q0AC1", "ACCOUNTS")};
    db::Transaction work{connection, "work"};
};

const QString JobColumns =
    "SELECT JOBSTATUS, INVOPR, INVOICEDATE, COMMDETAILS, FIRSTVISIT, SWMS, IDVALID, "
    "CAST(COMDATE AS DATE), COMOPR, IIF(COMTIMESMS IS NULL, 'none', 'sms') FROM QVTJOB WHERE ID = :ID";

TEST_F(InvoiceWrites, ANewInvoiceMarksItsJobInvoicedAndNamesWhomToTell) {
    InvoiceEntry completed = entry(demo::completed[0]);
    completed.completionChanged = true;
    enterInvoice(work, completed);
    const InvoiceRecipient recipient = invoiceRecipient(work, demo::completed[0]);
    work.commit();

    EXPECT_EQ(stored("SELECT INVNUMBER, INVDATE, SUBINVAMOUNT, INVAMOUNT FROM QVTINVOICE WHERE FKJOB = :ID",
                     demo::completed[0]),
              "A-77|05.03.2024|1234.50|1234.50");
    EXPECT_EQ(stored(JobColumns, demo::completed[0]),
              "I|AC1|05.03.2024|Tap replaced|01.03.2024 09:30:00|Y|N|04.03.2024|AC1|none");
    EXPECT_FALSE(recipient.email.isEmpty());
    EXPECT_FALSE(recipient.name.isEmpty());

    // Without a new completion date, the job's own stays, and so does its text message.
    const QString before = db.lines(JobColumns, {{"ID", demo::completed[1]}}).join(';').section('|', 7);
    InvoiceEntry unknownVisit = entry(demo::completed[1]);
    unknownVisit.firstVisitDate = {};
    enterInvoice(work, unknownVisit);
    work.commit();
    EXPECT_EQ(QString::fromStdString(stored(JobColumns, demo::completed[1])).section('|', 7), before);
    EXPECT_EQ(stored("SELECT IIF(FIRSTVISIT IS NULL, 'unknown', 'set') FROM QVTJOB WHERE ID = :ID", demo::completed[1]),
              "unknown");
}

TEST_F(InvoiceWrites, EditDocketKeepsALaterStatusAndTheQualifications) {
    const qint64 job = demo::invoiced[1];
    const qint64 invoice = db.value("SELECT ID FROM QVTINVOICE WHERE FKJOB = :ID", {{"ID", job}}).integer();
    for (const auto& [status, after] : {std::pair{"F", "F"}, {"P", "P"}, {"C", "I"}}) {
        db.update("QVTJOB", job,
                  {{"JOBSTATUS", status}, {"SWMS", "Y"}, {"IDVALID", "Y"}, {"RISIVALID", "Y"}, {"CHEMCERTVALID", "Y"}});
        InvoiceEntry edited = entry(job, invoice);
        for (auto& [column, yes] : edited.flags)
            yes = false;
        editDocket(work, edited);
        work.commit();
        EXPECT_EQ(stored("SELECT JOBSTATUS, SWMS, IDVALID, RISIVALID, CHEMCERTVALID FROM QVTJOB WHERE ID = :ID", job),
                  std::string(after) + "|N|Y|Y|Y")
            << status;
        EXPECT_EQ(stored("SELECT INVNUMBER, SUBINVAMOUNT FROM QVTINVOICE WHERE FKJOB = :ID", job), "A-77|1234.50");
    }
}

} // namespace
