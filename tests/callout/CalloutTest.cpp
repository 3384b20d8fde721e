#include "QVT/jobs/callout/Callout.h"
#include "tests/callout/Calls.h"
#include "tests/desk/Colleague.h"
#include "tests/support/Demo.h"

using CalloutTest = Calls;

TEST_F(CalloutTest, ACallIsLoggedFromTheKeyboard) {
    const qint64 job = lastNumber() + 10;
    desk.login("OP1", "OPERATOR").press("F6");
    EXPECT_EQ(desk.valueOf("Site:"), "<Search>");
    desk.press("F9").expectDialog("Missing Value").says("Site Code is missing....").answer();
    desk.press("F6").expectDialog("Job Callout").answer();
    desk.press("F7").expectDialog("Job Callout").answer();
    EXPECT_TRUE(Main->isShowing(Panel::Callout));

    desk.type("kes").press("F2").press("Return").press("F2").press("Return").press("Down", 3);
    ASSERT_TRUE(desk.isFocused("Incident:"));
    desk.type("300314").press("Num++", 3).press("Num+-").press("Down").type("p\nv\n");
    desk.press("F2").type("b\n4711\t4\n").press("F2").press("Return").type("PO-1\t\tRats\tCellar");
    desk.screenshot("callout");
    EXPECT_EQ(desk.field("Site:").palette().base(), desk.field("Caller:").palette().base());
    desk.run([] { Main->CloseAllTransactions1Click(); }).press("F9");
    desk.expectDialog("Job Number Creation").says(QString::number(job)).says("Photo").says("ChemCert").answer("Close");

    EXPECT_TRUE(Main->isShowing(Panel::Board));
    EXPECT_EQ(stored("FKCLIENTSITE, NAMESITE, NAMECLIENT, DEBTORTYPE, JOBPERCENT, CALLERNAME, INCDATE, OPERATOR", job),
              "2220|Kestrel Health Centre|Kelbo Community Health|E|10|Ruth Singh|01.04.2014|OP1");
    EXPECT_EQ(stored("TRADE, WORKTYPE, WORKSUBTYPE, JOBCAT, WORKORDER, SYSJOBNO, URGENT, CONTACTPHONE, ORDERNO, "
                     "PROBLEM, LOCATION, PHOTOREQ, JOBSTATUS",
                     job),
              "PEST|VAND|BRK|VA|HLT-VA|4711|24H|02 5550 2220|PO-1|Rats|Cellar|Y|D");
}

TEST_F(CalloutTest, ValidationGoesFieldByFieldAndKeepsTheNumber) {
    const qint64 job = lastNumber() + 10;
    desk.login("OP1", "OPERATOR").press("F6").type("nowhere").press("F9");
    desk.expectDialog("Job Number Creation").answer("Close");
    desk.expectDialog("Missing Value").says("Site Code appears to be invalid....").answer();
    pickSite(desk, "2400");

    const std::pair<const char*, const char*> steps[]{
        {"Caller Name", "Ann"},     {"Caller Phone Number", "1"}, {"Job Type", "el"},        {"Work Type", "rep\n"},
        {"Job Description", "Arc"}, {"Job Location", "Yard"},     {"Response period", "1h"}, {"Site Phone", "2"},
        {"Site Contact", "Bob"},    {"Rail Order:", "R7"}};
    for (const auto& [missing, typed] : steps)
        desk.press("F9").expectDialog("Missing Value").says(missing + QString(" is missing....")).answer().type(typed);

    desk.fill("Trade:", "roof").press("F9").expectWindow("Trade").press("Esc");
    desk.expectDialog("Missing Value").says("Job Type appears to be invalid....").answer();
    EXPECT_TRUE(desk.isFocused("TRADE"));
    desk.fill("Trade:", "el").fill("Incident:", "3102").press("Tab").expectDialog("Incident Date Error").answer();
    EXPECT_EQ(callout()["INCDATE"], callout()["CALLDATE"].date());

    desk.fill("Incident:", "5.3.14").press("F9").expectDialog("Job saved...").says("returning to Job Status").answer();
    EXPECT_EQ(stored("TRADE, INCDATE, ORDERNO, TSAREQD, CONTACTSITE", job), "ELEC|05.03.2014|R7|Y|Bob");
    EXPECT_EQ(lastNumber(), job);
}

TEST_F(CalloutTest, TheSiteBoxMustStillNameTheChosenSite) {
    fillIn(desk.login("OP1", "OPERATOR").press("F6"));
    // Overtyped and left without a look-up, the box no longer names the site that the job would go to.
    desk.fill("Site:", "2400").press("Tab").press("F9").expectDialog("Job Number Creation").answer("Close");
    desk.expectDialog("Missing Value").says("Site Code appears to be invalid....").answer();
    EXPECT_TRUE(desk.isFocused("Site:"));
    EXPECT_EQ(values({"FKCLIENTSITE"}), demo::text(demo::site::ashford));

    pickSite(desk, "Ashford");
    desk.press("F9").expectDialog("Job saved...").answer();
    EXPECT_EQ(stored("FKCLIENTSITE", lastNumber()), demo::text(demo::site::ashford));
}

TEST_F(CalloutTest, TheArrowsPassOverASubTypeOfNA) {
    fillIn(desk.login("OP1", "OPERATOR").press("F6"));
    ASSERT_EQ(desk.focusOn("Work Sub-Type:").valueOf("Work Sub-Type:"), "N/A");
    desk.press("Right").expectNoDialog();
    EXPECT_TRUE(desk.isFocused("Work Sub-Type:"));
    desk.press("Down").expectNoDialog();
    EXPECT_TRUE(desk.isFocused("Job ID:"));
    desk.focusOn("Work Sub-Type:").press("F2").expectWindow("Work Sub-Type").press("Esc");
}

TEST_F(CalloutTest, AnEditInProgressIsSavedBeforeTheCallStarts) {
    desk.login("OP1", "OPERATOR").menu("Jobs > Job Details");
    desk.grid("IB_QueryJobListing").select("ID", demo::allocatedToday[0]);
    desk.fill("Caller:", "Rang Again").menu("Jobs > New Callout");
    EXPECT_TRUE(Main->isShowing(Panel::Callout));
    EXPECT_EQ(stored("CALLERNAME", demo::allocatedToday[0]), "Rang Again");
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTLOCKTABLE"), 0);
}

TEST_F(CalloutTest, TwoOperatorsUseOneSiteAndOnlySavedCallsCount) {
    const auto counts = [&] {
        return desk.db.lines("SELECT S.USECOUNT, C.USECOUNT FROM QVTCLIENTSITES S, QVTCONTACTSITES C"
                             " WHERE S.ID = :SITE AND C.ID = :CONTACT",
                             {{"SITE", demo::site::ashford}, {"CONTACT", demo::contact::ashfordMobile}});
    };
    desk.login("OP1", "OPERATOR").press("F6");
    fillIn(desk);
    desk.press("Shift+F6").expectDialog("Cancel Job Creation").answer("OK");
    EXPECT_TRUE(Main->isShowing(Panel::Board));

    fillIn(desk.press("F6"));
    test::Colleague other(desk, "OP2", "OPERATOR");
    fillIn(other.press("F6"));
    other.press("F9").answer("Job Number Creation", "Close");
    desk.press("F9").expectDialog("Job Number Creation").answer("Close");
    EXPECT_EQ(counts(), QStringList{"7|4"});

    // Nor does an open edit of the site fail the save.
    desk.db.held().lock("QVTCLIENTSITES", demo::site::ashford);
    fillIn(desk.press("F6"));
    desk.press("F9").expectDialog("Job Number Creation").answer("Close");
    EXPECT_EQ(counts(), QStringList{"7|6"});
}

TEST_F(CalloutTest, OnlyARowCountsAsAPendingCallout) {
    desk.login("OP1", "OPERATOR").run([] {
        Main->ShowWorkPanel(Panel::None);
        dmLocalStore->IB_TransNewCallout.start();
    });
    desk.press("F6").fill("Caller:", "Ann").run([] { Main->ShowWorkPanel(Panel::None); });
    desk.run([] { copyJob(demo::firstFinished, CopyAs::Parent); });
    EXPECT_EQ(desk.valueOf("Caller:"), "Ann");

    desk.menu("File > Cancel Edits").fill("Trade:", "X");
    EXPECT_EQ(values({"CALLERNAME", "TRADE"}), "|X");
}

TEST_F(CalloutTest, CopiesAndDockets) {
    fillIn(desk.login("OP1", "OPERATOR").press("F6"), "Northgate");
    desk.fill("ORDERNO", "R7").press("F9").expectDialog().answer("Close");
    const qint64 parent = lastNumber();
    desk.db.update("QVTJOB", parent, {{"CALLDATE", QDate(2014, 3, 5)}, {"JOBSTATUS", "I"}});
    const auto saved = [&] {
        desk.press("F9").expectDialog("Job Number Creation").answer("Close");
        return stored("FKJOB, IIF(CALLDATE < '2015-01-01', 'old', 'new'), ALLAPPROVALS, JOBSTATUS, PROBLEM, ORDERNO",
                      lastNumber());
    };

    desk.run([&] { newDocket(parent); });
    EXPECT_TRUE(desk.sees(QString("New Docket for Parent Job: %1").arg(parent)));
    EXPECT_EQ(saved(), QString("%1|new|Y|D|Burst pipe|R7").arg(parent));
    desk.run([&] { copyJob(parent + 10, CopyAs::Docket); });
    EXPECT_EQ(saved(), QString("%1|new|N|D|Burst pipe|R7").arg(parent));
    desk.run([&] { copyJob(parent, CopyAs::Parent); });
    EXPECT_EQ(saved(), "|old|N|D|Burst pipe|R7");

    desk.run([&] { copyJob(parent, CopyAs::Parent); }).fill("ORDERNO", "").press("F9").expectDialog().answer("Close");
    desk.expectDialog("Missing Value").says("Customer Ord#: is missing").answer();
    desk.press("Shift+F6").expectDialog("Cancel Job Creation").answer("OK");

    desk.login("AC1", "ACCOUNTS").run([&] { newDocket(parent); }).expectDialog("No Access").answer();
    EXPECT_FALSE(Main->isShowing(Panel::Callout));
}

TEST_F(CalloutTest, ASecondCopyServesOneCallout) {
    desk.login("OP1", "OPERATOR").press("Ctrl+F6");
    ASSERT_EQ(desk.profile.launches.size(), 1u);
    EXPECT_TRUE(desk.profile.launches[0].arguments.contains("/n"));

    const QStringList arguments{"/p=" + desk.site.login("OP1").password, "/n"};
    fillIn(desk.logout().start(arguments));
    desk.press("F9").expectDialog().answer("Continue").press("F9");
    desk.expectDialog("Job saved...").says("this session will now close.").answer();
    EXPECT_TRUE(desk.hasEnded());
    EXPECT_EQ(stored("PROBLEM", lastNumber()), "Burst pipe");

    desk.logout().start(arguments).press("Shift+F6").expectDialog("Cancel Job Creation").answer("OK");
    EXPECT_TRUE(desk.hasEnded());
}
