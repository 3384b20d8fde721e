#include "QVT/contractors/ContractorReports.h"

#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"
#include "tests/support/Pdf.h"
#include "tests/support/Process.h"

#include <gtest/gtest.h>

namespace {

/// Prints the report that the preview in front shows, and returns its text.
QString printPreview(test::Desk& desk, const QString& title) {
    desk.expectWindow("Report Preview : " + title).click("Print").click("Close");
    const QString file = desk.printed().last();
    // Kept as a picture beside the screenshots, to be looked at.
    const QString folder = QFileInfo(desk.screenshot("report")).absolutePath();
    test::run("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", file,
                           folder + "/report-" + title.toLower().replace(' ', '-')});
    return test::Pdf(file).text();
}

} // namespace

TEST(JobAge, CountsDaysThenWholeWeeksThenAMonth) {
    const std::vector<std::pair<db::Value, QString>> cases{{{}, ""},        {6, "6 days"},   {7, "1 weeks"},
                                                           {27, "3 weeks"}, {28, "4 weeks"}, {29, "> 1 Month"}};
    for (const auto& [days, text] : cases)
        EXPECT_EQ(jobAgeText(days), text) << days.text().toStdString();
}

TEST(ContractorReports, PrintTheFourListsWithTheirNotesAndCounts) {
    test::Desk desk(test::Sandbox::Data::Demo);
    desk.db.execute("UPDATE QVTJOB SET BSEMCLOSED=NULL WHERE FKCONTRACTOR=:FKCONTRACTOR",
                    {{"FKCONTRACTOR", demo::contractor::brightwire}});
    desk.db.execute("UPDATE QVTJOB SET BSEMCLOSED='Y' WHERE ID=:ID", {{"ID", demo::completed[1]}});
    desk.db.execute("INSERT INTO QVTCONTRELATIONS (FKCONTRACT, FKCONTRACTOR) VALUES (:CONTRACT, :CONTRACTOR)",
                    {{"CONTRACT", demo::contract::carpentry}, {"CONTRACTOR", demo::contractor::pinnacle}});
    desk.login("ADM", "DBADMIN");

    desk.menu("Reports > Contractors OnHold");
    const QString onHold = printPreview(desk, "Contractors OnHold");
    EXPECT_THAT(onHold.toStdString(),
                testing::AllOf(testing::HasSubstr("Grindle Plumbing"), testing::HasSubstr("complaint under review"),
                               testing::Not(testing::HasSubstr("Anchor Plumbing"))));

    desk.menu("File > System Administration > Contract Administration");
    desk.grid("IB_Query1").select("ID", demo::contract::carpentry).popup("Print this Contract");
    const QString panel = printPreview(desk, "Contractor Panel");
    EXPECT_THAT(panel.toStdString(), testing::AllOf(testing::HasSubstr("NORTH, SOUTH, WEST"),
                                                    testing::HasSubstr("Pinnacle Roofing"), testing::HasSubstr("24")));
    desk.grid("IB_Query2").select("FKCONTRACTOR", demo::contractor::dovetail);
    desk.grid("IB_Query3").select("FKZONE", 100).popup("Print this Zone");
    const QString zone = printPreview(desk, "Zone Contractors");
    EXPECT_EQ(zone.count("Dovetail Carpentry"), 1) << "once, however many rates";

    // NULL counts as not closed: both jobs of 3010 but the DODE-closed one are listed.
    desk.run([] { PrintandFaxCurrentWork(true, false, 0, demo::contractor::brightwire); });
    const QString work = printPreview(desk, "Contractor Current Work");
    EXPECT_THAT(work.toStdString(),
                testing::AllOf(testing::HasSubstr(demo::text(demo::attended[1]).toStdString()),
                               testing::HasSubstr(demo::text(demo::completed[4]).toStdString()),
                               testing::Not(testing::HasSubstr(demo::text(demo::completed[1]).toStdString())),
                               testing::HasSubstr("Current Jobs (awaiting completion)"),
                               testing::HasSubstr("Security of Payment Declaration expires:")));
}
