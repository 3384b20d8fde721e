#include "QVT/dispatch/ManagerReports.h"
#include "tests/dispatch/Office.h"

using namespace test;
using namespace testing;

namespace {

struct ManagerReports : Test {
    ManagerReports() {
        desk.configure([](Settings& s) { s.DirectPrint = true; });
    }
    QString print(const QString& item) {
        desk.menu("Reports > " + item);
        return wordsOf(desk.printed().last());
    }
    qint64 invoice(qint64 job, const db::Params& values) {
        db::Params all{{"FKJOB", job}};
        all.insert(all.end(), values.begin(), values.end());
        return desk.db.insert("QVTINVOICE", all);
    }

    Office desk;
};

} // namespace

TEST_F(ManagerReports, PreInvoiceSumsTheBatchedUnpaidInvoices) {
    const qint64 batch = desk.db.insert("QVTVOUCHERBATCH", {{"PROCESSED", "N"}});
    const qint64 external = desk.db.insert("QVTCLIENT", {{"NAME", "Outside Co"}, {"DTYPE", "E"}});
    desk.db.update("QVTCLIENT", desk.client, {{"DTYPE", "I"}});
    const qint64 project = desk.addJob({{"FKCLIENT", external}, {"JOBPERCENT", 10}});
    invoice(project, {{"FKBATCH", batch}, {"INVAMOUNT", 100}});
    invoice(desk.job, {{"FKBATCH", batch}, {"INVAMOUNT", 100}, {"CHECKDATE", QDateTime::currentDateTime()}});
    invoice(desk.addJob(), {{"FKBATCH", batch}, {"INVAMOUNT", 50}, {"PAID", QDateTime::currentDateTime()}});
    invoice(desk.addJob(), {{"INVAMOUNT", 70}});
    desk.login("MGR", "MANAGER");

    desk.menu("Reports > Pre-Invoice Report").expectWindow("Report Preview : Pre-Invoice Report");
    desk.screenshot("PreInvoiceReport");
    desk.click("Print").click("Close");
    const QString text = wordsOf(desk.printed().value(0));
    EXPECT_THAT(text, Says("Debtor: External|110.00 11.00 121.00|Debtor: Internal|110.00 100.00|"
                           "Report Totals: 220.00 11.00 221.00"));
    const db::Row sums = desk.db.row(
        "SELECT SUM(I.INVAMOUNT * 1.1) PAYMENT FROM QVTINVOICE I WHERE I.FKBATCH IS NOT NULL AND I.PAID IS NULL");
    EXPECT_EQ(sums["PAYMENT"].decimal(), db::Decimal(220));
}

TEST_F(ManagerReports, ListingsPickTheirJobs) {
    desk.db.update("QVTJOB", desk.job, {{"JOBSTATUS", "A"}, {"CANCELLED", "N"}});
    const qint64 estimate = desk.addJob({{"JOBSTATUS", "E"}, {"PHOTOREQ", "Y"}, {"CANCELLED", "N"}});
    desk.login("OP1", "OPERATOR");

    const QString approval = print("Jobs awaiting approval");
    EXPECT_THAT(approval, Says(QString("Jobs Awaiting Approval|%1|Awaiting Approval").arg(desk.job)));
    EXPECT_FALSE(approval.contains(QString::number(estimate)));
    EXPECT_THAT(print("Jobs awaiting estimate"),
                Says(QString("Jobs Awaiting Estimate|%1|Awaiting Estimate").arg(estimate)));
    const QString photos = print("Jobs Requiring Photos");
    EXPECT_TRUE(photos.contains(QString::number(estimate)));
    EXPECT_FALSE(photos.contains(QString::number(desk.job)));
    EXPECT_FALSE(print("Jobs Requiring Followup").contains(QString::number(desk.job)));
}

TEST_F(ManagerReports, StatisticsCountTheirTwelveMonths) {
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const qint64 batch = desk.db.insert("QVTVOUCHERBATCH", {{"PROCESSED", "Y"}});
    // The checks of one day: no day to divide by.
    for (const QDateTime& made :
         {QDateTime(first.addMonths(-1), QTime(9, 0)), QDateTime(first.addMonths(-1), QTime(11, 0)),
          QDateTime(first.addMonths(-12), QTime(0, 0)), QDateTime(first.addMonths(-13), QTime(0, 0)),
          QDateTime(first, QTime(0, 0, 1))})
        invoice(desk.addJob(), {{"FKBATCH", batch},
                                {"RCDCREATE", made},
                                {"USERCREATE", "AC1"},
                                {"USERCHECK", "AC2"},
                                {"CHECKDATE", made}});
    const qint64 counted = desk.db
                               .value("SELECT COUNT(*) FROM QVTINVOICE WHERE RCDCREATE BETWEEN :A AND :B",
                                      {{"A", QDateTime(first.addYears(-1), QTime())}, {"B", QDateTime(first, QTime())}})
                               .integer();
    ASSERT_EQ(counted, 3);
    desk.login("MGR", "MANAGER");

    EXPECT_THAT(print("Invoice Statistics"), Says("Invoice Entry Statistics - Summary|AC1|Total 3|TOTAL 3"));
    EXPECT_THAT(print("Checking Statistics"), Says("Invoice Checking Statistics - Summary|AC2|TOTAL 3"));
    EXPECT_THAT(print("Docket Processing Statistics"), Says("Invoice Processing Statistics - Summary|TOTAL 3 0 0"));
    EXPECT_EQ(perDay(db::Decimal(3), db::Decimal(0)), "");
    EXPECT_EQ(perDay(db::Decimal(3), db::Decimal(2)), "1.50");

    desk.menu("Help > Show Statistics").expectWindow("QVT Statistics");
    desk.screenshot("Statistics");
    EXPECT_EQ(desk.grid("IB_QCalls").texts("OPERATOR"), QStringList{"OP1"});
    desk.closeWindow();
}
