#include "tests/dispatch/Office.h"

using namespace test;
using namespace testing;

TEST(RecordBrowsers, ShowWhatIsQueuedAndWhereEachRowLeads) {
    Office desk;
    const qint64 nobody = 999999;
    for (const auto& [type, key] : std::vector<std::pair<int, qint64>>{
             {1, desk.contractor}, {1, nobody}, {2, desk.job}, {3, desk.job}, {4, desk.job}})
        desk.db.insert("QVTBATCHES", {{"BTYPE", type}, {"TABLEKEY", key}});
    desk.login("ADM", "DBADMIN");

    desk.menu("File > System Administration > Browse Batch Records").expectWindow("Batch Record Browser");
    GridView queue = desk.grid("zorvGrid1");
    EXPECT_THAT(queue.titles(), ElementsAre("ID", "Contractor", "Email Address", "Use Email"));
    EXPECT_THAT(queue.texts("CNAME"), ElementsAre("Pipe & Sons", ""));
    EXPECT_THAT(queue.texts("EMAIL"), ElementsAre("pipe@example.com", ""));
    const std::tuple<const char*, const char*, const char*, const char*> choices[] = {
        {"RCTI Processing", "Contractor", "Pipe & Sons", "Y"},
        {"AR Processing", "Contractor", "Northern Schools", "Y"},
        {"Client Surveys", "Site", "Alder Creek PS", "N"}};
    for (const auto& [choice, title, name, useEmail] : choices) {
        SCOPED_TRACE(choice);
        desk.choose(choice);
        EXPECT_EQ(queue.titles().value(1), title);
        EXPECT_THAT(queue.texts("TABLEKEY"), ElementsAre(QString::number(desk.job)));
        EXPECT_THAT(queue.texts("CNAME"), ElementsAre(name));
        EXPECT_EQ(queue.dataSet()["USEEMAIL"].text(), useEmail);
    }
    desk.screenshot("BatchRecordBrowser");
    desk.click("Save && Close");
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTBATCHES").integer(), 5);

    desk.db.insert("QVTMESSAGE", {{"FKJOB", desk.job},
                                  {"KIND", "COMPLETED"},
                                  {"BODY", "Done\\nall fixed"},
                                  {"RCDCREATE", QDateTime::currentDateTime()}});
    desk.db.insert(
        "QVTMESSAGE",
        {{"FKJOB", desk.job}, {"KIND", "BEFORE"}, {"NATTACHMENTS", 3}, {"RCDCREATE", QDateTime::currentDateTime()}});
    desk.menu("File > System Administration > Browse Broadcast Messages").expectWindow("Batch Record Browser");
    GridView messages = desk.grid("zorvGrid1");
    EXPECT_EQ(messages.rowCount(), 0);
    desk.choose("Completed");
    EXPECT_THAT(messages.texts("BODY"), ElementsAre("Done all fixed"));
    desk.choose("Before Photos");
    EXPECT_THAT(messages.titles(), Contains("Photos"));
    EXPECT_THAT(messages.texts("NATTACHMENTS"), ElementsAre("3"));
    EXPECT_THAT(messages.texts("CONTRACTOR"), ElementsAre("Pipe & Sons"));
    desk.screenshot("BroadcastRecordBrowser");
    desk.click("Cancel");
}
