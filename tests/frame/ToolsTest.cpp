#include "tests/desk/Desk.h"

using namespace test;

namespace {

const QString closedOff = "SELECT COUNT(*) FROM QVTJOB WHERE BSEMCLOSED='Y' AND CANCELLED<>'Y' AND FINALISED IS NULL "
                          "AND (SELECT FKBATCH FROM QVTINVOICE WHERE QVTINVOICE.FKJOB=QVTJOB.ID) IS NULL";

TEST(Tools, FinalisingClosedOffJobsCountsAsTheServerDoesAndIsForAdministratorsOnly) {
    Desk desk(Sandbox::Data::Demo);
    const qint64 count = desk.db.value(closedOff).integer();
    ASSERT_GT(count, 0);

    desk.login("AC1", "ACCOUNTS").menu("File > System Administration > Finalise DODE Closed Jobs");
    desk.expectDialog("Permissions Error").says("DBADMIN role required for this function.").answer("OK");
    EXPECT_EQ(desk.db.value(closedOff).integer(), count);

    desk.login("ADM", "DBADMIN").menu("File > System Administration > Finalise DODE Closed Jobs");
    desk.expectDialog("Finalise Jobs")
        .says("There are " + QString::number(count) + " jobs currently marked DODE")
        .answer("Cancel");
    EXPECT_EQ(desk.db.value(closedOff).integer(), count);
    desk.menu("File > System Administration > Finalise DODE Closed Jobs");
    desk.expectDialog("Finalise Jobs").answer("OK");
    EXPECT_EQ(desk.db.value(closedOff).integer(), 0);
    EXPECT_EQ(desk.db.value("SELECT JOBSTATUS FROM QVTJOB WHERE ID=409070").text(), "F");
}

TEST(Tools, AMissingSupportClientIsSaidAndTheAboutBoxShowsTheVersion) {
    Desk desk;
    desk.login("OP1", "OPERATOR").menu("Help > Quick Support");
    desk.expectDialog("File Not Found").says("Quick Support application missing.").answer("OK");
    desk.menu("Help > About QVT").expectWindow("About QVT");
    EXPECT_TRUE(desk.sees("Check software updates at"));
    desk.screenshot("about-qvt");
    desk.click("OK");
}

} // namespace
