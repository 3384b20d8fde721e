#include "lib/platform/Paths.h"
#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"

#include <QApplication>
#include <QTableWidget>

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
    EXPECT_EQ(desk.db.value("SELECT JOBSTATUS FROM QVTJOB WHERE ID=:ID", {{"ID", demo::closedOff}}).text(), "F");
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

/// The column of the front window's table, from top to bottom.
QStringList tableColumn(Desk& desk, const QString& title) {
    QStringList texts;
    const auto* table = desk.frontWindow()->findChild<QTableWidget*>();
    for (int c = 0; table && c < table->columnCount(); ++c)
        if (table->horizontalHeaderItem(c)->text() == title)
            for (int r = 0; r < table->rowCount(); ++r)
                texts << table->item(r, c)->text();
    return texts;
}

TEST(Tools, ServerStatusAndTheSqlMonitorShowWhatTheSessionsConnectionSees) {
    Desk desk;
    desk.login("AC1", "ACCOUNTS");
    EXPECT_FALSE(desk.menuItem("Help > Server Status").visible) << "not the administrators' computer";

    platform::overrideDeployment("Workstations/Administrator", TMain::GetPCName());
    desk.login("AC1", "ACCOUNTS").menu("Help > Server Status").expectWindow("Application/Interbase Status Information");
    EXPECT_EQ(tableColumn(desk, "SQL_ROLE"), QStringList{"ACCOUNTS"});
    EXPECT_EQ(tableColumn(desk, "ATTACHMENTS_SEEN"), QStringList{"1"}) << "a user sees his own connection alone";
    EXPECT_TRUE(
        tableColumn(desk, "SERVER_VERSION")
            .value(0)
            .startsWith(
                desk.db.value("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE").text().left(1)));
    desk.screenshot("server-status");
    desk.closeWindow();

    desk.menu("Help > SQL Monitor").expectWindow("QVT Monitor");
    const QStringList statements = tableColumn(desk, "SQL_TEXT");
    EXPECT_TRUE(std::ranges::any_of(statements, [](const QString& sql) { return sql.contains("MON$STATEMENTS"); }))
        << statements.join('\n').toStdString();
    desk.screenshot("sql-monitor");
    desk.closeWindow();
}

TEST(Tools, WhatsThisOpensTheHelpPageOfTheClickedWindow) {
    Desk desk;
    desk.login("OP1", "OPERATOR").menu("Help > What's This");
    EXPECT_TRUE(QApplication::overrideCursor());
    desk.profile.launches.clear();
    desk.click(Main->centralWidget());
    EXPECT_FALSE(QApplication::overrideCursor()) << "one click only";
    ASSERT_EQ(desk.profile.launches.size(), 1u);
    EXPECT_TRUE(desk.profile.launches[0].arguments.join(' ').contains(platform::deployment("Web/Help") +
                                                                      "/apphelp/qvt/index.html?"));
}

TEST(Tools, TheUpdaterStartsFromTheProgramFolderOnceTheUserAgreesToEnd) {
    Desk desk;
    desk.login("OP1", "OPERATOR").menu("Help > Open zorv Updater");
    desk.expectDialog("Update QVT").says("QVT Must terminate to update.").answer("Cancel");
    EXPECT_TRUE(desk.profile.launches.isEmpty());
    EXPECT_FALSE(desk.hasEnded());

    test::Prompt agree = desk.menu("Help > Open zorv Updater").expectDialog("Update QVT");
    desk.screenshot("open-updater");
    agree.answer("OK");
    ASSERT_EQ(desk.profile.launches.size(), 1u);
    EXPECT_EQ(desk.profile.launches[0].program, platform::programFile("updater"));
    EXPECT_TRUE(desk.hasEnded());
}

} // namespace
