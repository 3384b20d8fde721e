#include "tests/dispatch/Office.h"

using namespace test;
using namespace testing;

namespace {

struct ClientSurveys : Test {
    /// A completed job at a site that wants surveys.
    qint64 surveyed(qint64 site) {
        const qint64 job = desk.addJob({{"FKCLIENTSITE", site}, {"CANCELLED", "N"}});
        desk.db.update("QVTJOB", job, {{"COMDATE", QDate::currentDate()}});
        return job;
    }
    QList<qint64> queued() {
        QList<qint64> jobs;
        for (const QString& job : desk.db.lines("SELECT TABLEKEY FROM QVTBATCHES WHERE BTYPE=4 ORDER BY TABLEKEY"))
            jobs << job.toLongLong();
        return jobs;
    }
    Driver& broadcast() { return desk.menu("Reports > Batch Transmissions > Broadcast Client Surveys"); }

    Office desk;
};

} // namespace

TEST_F(ClientSurveys, GoToTheSitesByFaxAndEachLeavesTheQueueAsItGoes) {
    QVT_NEEDS_FAX_SERVER();
    desk.fax();
    desk.leaveTestMode();
    desk.db.update("QVTCLIENTSITES", desk.site, {{"SURVEY", "Y"}});
    desk.db.execute("UPDATE QVTADDRESSSITE SET FAX='02 5550 0199' WHERE FKCLIENT=:SITE", {{"SITE", desk.site}});
    const qint64 noFax =
        desk.db.insert("QVTCLIENTSITES", {{"FKCLIENT", desk.client}, {"NAME", "Birch Hill"}, {"SURVEY", "Y"}});
    const qint64 first = surveyed(desk.site), second = surveyed(desk.site), unfaxed = surveyed(noFax);
    const qint64 otherRun = desk.db.insert("QVTBATCHES", {{"BTYPE", 1}, {"TABLEKEY", desk.contractor}});
    desk.login("OP1", "OPERATOR");

    broadcast().expectDialog("Broadcast Client Surveys").says("3 jobs").answer("OK");
    // The faxes that left are off the queue for good before the run has ended.
    Prompt error = desk.expectDialog("Broadcast Error");
    error.says("1 faxes from this batch of 3, have NOT been transmitted.");
    EXPECT_THAT(queued(), ElementsAre(unfaxed));
    error.answer();
    const QList<FaxJob> faxes = desk.fax().jobs();
    ASSERT_EQ(faxes.size(), 2);
    EXPECT_EQ(faxes[0].fields.value("number"), "02 5550 0199");
    EXPECT_THAT(wordsOf(desk.printed().value(0)), Says("Client Satisfaction Survey|Birch Hill|a) Overall, we met"));
    // A run of its own kind, which the accounts' export batches do not list.
    EXPECT_EQ(desk.db.lines("SELECT BTYPE, BATCHCOUNT, RECCOUNT FROM QVTBATCHESLOG"), QStringList{"6|3|2"});
    EXPECT_EQ(desk.db.lines("SELECT FKJOB FROM QVTSURVEYCAST WHERE BROADCAST='Y' ORDER BY FKJOB"),
              (QStringList{QString::number(first), QString::number(second)}));
    const QString sheet = desk.document("CallCentre/ClientSurvey-" + Office::padded(first) + ".pdf");
    // The return note stands on the survey's one page.
    EXPECT_EQ(Pdf(sheet).pageCount(), 1);
    EXPECT_THAT(Pdf(sheet).page(1).toStdString(), HasSubstr("Please fax the completed survey back"));

    desk.db.execute("ALTER EXCEPTION BATCH_RECORDS_EXIST 'The queue is not empty'");
    broadcast().expectDialog("Batch  records exist").answer("Cancel");
    // A reset drops the surveys that are left; only its own queue.
    broadcast().expectDialog("Batch  records exist").answer("Reset and Continue");
    desk.expectDialog("Nothing to do").answer();
    EXPECT_THAT(queued(), IsEmpty());
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTBATCHES WHERE ID=:ID", {{"ID", otherRun}}).integer(), 1);
}

TEST_F(ClientSurveys, NeedFax) {
    desk.configure([](Settings& s) { s.UseFax = false; });
    desk.login("OP1", "OPERATOR");
    broadcast().expectDialog("Fax not in use").answer();
    EXPECT_TRUE(queued().isEmpty());
}

TEST_F(ClientSurveys, OneIsPreviewedFromTheBoard) {
    desk.login("OP1", "OPERATOR");
    desk.grid("IB_QJobsAll").select("ID", desk.job);
    desk.menu("Reports > Client Survey").expectWindow("Report Preview : Job Audit Sheet");
    desk.screenshot("ClientSurvey");
    desk.press("Esc");
}

TEST_F(ClientSurveys, CanBeDroppedBeforeTheyGo) {
    desk.db.update("QVTCLIENTSITES", desk.site, {{"SURVEY", "Y"}});
    const qint64 birch =
        desk.db.insert("QVTCLIENTSITES", {{"FKCLIENT", desk.client}, {"NAME", "Birch Hill"}, {"SURVEY", "Y"}});
    surveyed(desk.site), surveyed(desk.site);
    const qint64 kept = surveyed(birch), dropped = surveyed(birch);
    desk.login("OP1", "OPERATOR");

    desk.menu("Reports > Batch Transmissions > View Survey Summary").expectWindow("Client Survey Preview");
    GridView sites = desk.grid("zorvGridSites"), surveys = desk.grid("zorvGridSurveys");
    EXPECT_THAT(sites.texts("NAMESITE"), ElementsAre("Alder <Creek> Public School", "Birch Hill"));
    EXPECT_THAT(sites.texts("JOBS"), ElementsAre("2", "2"));
    sites.select("NAMESITE", "Alder <Creek> Public School").popup("Delete All Surveys for this Site");
    EXPECT_THAT(sites.texts("NAMESITE"), ElementsAre("Birch Hill"));
    surveys.select("FKJOB", dropped).popup("Delete this Survey").expectDialog().says("Delete survey?").answer("OK");
    EXPECT_THAT(surveys.texts("FKJOB"), ElementsAre(QString::number(kept)));
    desk.screenshot("SurveyPreview");
    desk.click("Save && Close");
    EXPECT_THAT(desk.db.lines("SELECT FKJOB FROM QVTSURVEYCAST"), ElementsAre(QString::number(kept)));
}
