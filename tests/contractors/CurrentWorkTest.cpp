#include "tests/dispatch/Office.h"

using namespace test;
using namespace testing;

namespace {

struct CurrentWork : Test {
    CurrentWork() {
        desk.db.update("QVTJOB", desk.job, {{"CANCELLED", "N"}});
        faxOnly =
            desk.db.insert("QVTCONTRACTOR", {{"NAME", "Bolt <b>& Co"}, {"FAX", "02 5550 0188"}, {"USEEMAIL", "N"}});
        desk.addJob({{"FKCONTRACTOR", faxOnly}, {"CANCELLED", "N"}});
    }
    QList<qint64> queued() {
        QList<qint64> contractors;
        for (const QString& key : desk.db.lines("SELECT TABLEKEY FROM QVTBATCHES WHERE BTYPE=1 ORDER BY TABLEKEY"))
            contractors << key.toLongLong();
        return contractors;
    }
    Driver& broadcast() { return desk.menu("Reports > Batch Transmissions > Broadcast Contractor's Work"); }

    Office desk;
    qint64 faxOnly;
};

} // namespace

TEST_F(CurrentWork, BroadcastMailsThoseWhoTakeMailAndSumsUpWhatLeft) {
    desk.mail();
    desk.leaveTestMode();
    desk.configure([](Settings& s) { s.UseFax = false, s.DirectPrint = true; });
    const qint64 survey = desk.db.insert("QVTBATCHES", {{"BTYPE", 4}, {"TABLEKEY", desk.job}});
    desk.login("OP1", "OPERATOR");

    broadcast().expectDialog("Broadcast Current Work Reports").says("2 Contractors").answer("OK");
    desk.expectDialog("Batch Processing").says("1 record(s) not processed.").answer();
    desk.waitForMail();
    const QList<ReceivedMail> mails = desk.mail().waitForMails(2);
    ASSERT_EQ(mails.size(), 2);
    EXPECT_THAT(mails[0].recipients, ElementsAre("pipe@example.com"));
    EXPECT_EQ(mails[0].attachments.value(0).name, "CurrentWork-" + Office::padded(desk.contractor) + ".pdf");
    EXPECT_EQ(mails[1].subject(), "Current Work Summary");
    EXPECT_THAT(mails[1].recipients, ElementsAre("callcentre@example.org"));
    EXPECT_THAT(mails[1].text.simplified(),
                Says(QString("CID: %1; Pipe & Sons: pipe@example.com|Total recipients: 1").arg(desk.contractor)));
    EXPECT_FALSE(mails[1].text.contains("Bolt"));
    EXPECT_THAT(wordsOf(desk.printed().value(0)), Says("Contractor Current Work|Bolt <b>& Co"));
    EXPECT_THAT(queued(), ElementsAre(faxOnly));
    EXPECT_EQ(desk.db.lines("SELECT BTYPE, BATCHCOUNT, RECCOUNT FROM QVTBATCHESLOG"), QStringList{"1|2|0"});

    broadcast().expectDialog("Batch  records exist").answer("Reset and Continue");
    desk.expectDialog("Broadcast Current Work Reports").says("2 Contractors").answer("Cancel");
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTBATCHES WHERE ID=:ID", {{"ID", survey}}).integer(), 1);
}

TEST_F(CurrentWork, EmailSaysTransmittedOnlyWhenTheMailLeft) {
    desk.mail();
    desk.leaveTestMode();
    desk.login("OP1", "OPERATOR");
    desk.grid("IB_QJobsAll").select("ID", desk.job);
    desk.menu("Reports > Contractor's Work > Email").expectDialog("Report transmitted").answer();
    EXPECT_THAT(desk.mail().mails().value(0).recipients, ElementsAre("pipe@example.com"));

    desk.mail().refuse({"pipe@example.com"});
    desk.menu("Reports > Contractor's Work > Email").expectDialog(QApplication::applicationDisplayName()).answer();
    desk.db.update("QVTCONTRACTOR", desk.contractor, {{"EMAIL", nullptr}});
    desk.menu("Reports > Contractor's Work > Email").expectWindow("Report Preview : Contractor Current Work");
    desk.press("Esc");
}
