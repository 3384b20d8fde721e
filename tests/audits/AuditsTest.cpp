#include "QVT/admin/audits/Checklists.h"
#include "QVT/core/Main.h"
#include "QVT/core/board/JobMarks.h"
#include "lib/report/Document.h"
#include "lib/report/Files.h"

#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"
#include "tests/support/Pdf.h"
#include "tests/support/Screen.h"
#include <QDir>

#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using namespace audits;

struct Audits : testing::Test {
    void open(const QString& code = "OP1", const QString& role = "OPERATOR") {
        desk.login(code, role).run([] { Main->run(cmd::acnJobAuditsExecute); });
    }
    test::GridView jobs() { return desk.grid("IB_QJobsAccounts"); }
    test::GridView audits() { return desk.grid("IB_QJobInvoices"); }
    QTabWidget* auditTabs() {
        for (auto* tabs : desk.frontWindow()->findChildren<QTabWidget*>())
            if (tabs->count() == 10)
                return tabs;
        return nullptr;
    }
    /// The audit pages that show.
    QStringList auditPages() {
        QStringList shown;
        if (QTabWidget* tabs = auditTabs())
            for (int page = 0; page < tabs->count(); ++page)
                if (tabs->isTabVisible(page))
                    shown << tabs->tabText(page);
        return shown;
    }
    std::string stored(const QString& sql) { return desk.db.lines(sql).join(';').toStdString(); }
    void newAudit(const QString& type, const QStringList& positions = {}) {
        desk.press("F6").expectWindow("New Audit Wizard");
        desk.choose("Audit Type", type);
        for (const QString& position : positions)
            desk.click(position);
        desk.click("OK");
    }

    test::Desk desk{test::Sandbox::Data::Demo};
};

TEST_F(Audits, TheWizardRatesOnlyACompletedAuditAsChosen) {
    open();
    desk.screenshot("job-audits");
    jobs().select("ID", demo::billed[0]).focus();
    newAudit("WIP", {"RESPONSE 4", "QUALITY 0", "SERVICE 1"});
    EXPECT_EQ(stored("SELECT ATYPE, RESPONSE, QUALITY, COMMUNICATION, SAFETY, ADMINISTRATION, SERVICE, CLOSED, D01 "
                     "FROM QVTAUDIT WHERE ID = (SELECT MAX(ID) FROM QVTAUDIT)"),
              "1|2|2|2|2|2|2||");
    jobs().focus();
    desk.press("F6").expectWindow("New Audit Wizard");
    desk.screenshot("new-audit-wizard");
    desk.choose("Audit Type", "Comp");
    for (const char* position :
         {"RESPONSE 4", "QUALITY 4", "COMMUNICATION 3", "SAFETY 2", "ADMINISTRATION 1", "SERVICE 0"})
        desk.click(position);
    desk.click("OK");
    // Marks above the middle are merit, those below demerit: 2+2+1 and 1+2.
    EXPECT_EQ(stored("SELECT ATYPE, RESPONSE, QUALITY, COMMUNICATION, SAFETY, ADMINISTRATION, SERVICE, MERITSCORE, "
                     "AUDITSCORE FROM QVTAUDIT WHERE ID = (SELECT MAX(ID) FROM QVTAUDIT)"),
              "2|4|4|3|2|1|0|5|3");
    EXPECT_EQ(audits().text("Merit", 0) + "/" + audits().text("Audit", 0), "5/3");
}

TEST_F(Audits, EverythingShowsWholeOnAScreen1280PixelsWide) {
    open();
    desk.run([] { Main->resize(1280, 1024); });
    jobs().select("ID", demo::billed[2]); // a completed audit, with its characteristics
    const QStringList cramped = test::crampedIn(*desk.frontWindow());
    EXPECT_TRUE(cramped.isEmpty()) << cramped.join('\n').toStdString();
    for (const char* column : {"No", "Date", "Contractor", "Site"})
        EXPECT_TRUE(jobs().showsWhole(column)) << column;
    for (const char* column : {"ID", "Date", "Audit", "Merit"})
        EXPECT_TRUE(audits().showsWhole(column)) << column;
    desk.screenshot("job-audits-1280");
}

TEST_F(Audits, TheAuditedJobsListInEveryOrderAsTheJobsThemselves) {
    open();
    const QString audited = "SELECT ID FROM QVTJOBSTATUS J WHERE FKCONTRACTOR IS NOT NULL AND "
                            "EXISTS (SELECT 1 FROM QVTAUDIT A WHERE A.FKJOB = J.ID) ORDER BY ";
    const std::vector<std::pair<QString, QString>> orders{{"", "CALLDATE DESC, ID DESC"},
                                                          {"Date", "CALLDATE, ID"},
                                                          {"Site", "NAMESITE, ID"},
                                                          {"No", "ID"},
                                                          {"Contractor", "CNAME, ID"}};
    for (const auto& [title, order] : orders) {
        SCOPED_TRACE(order.toStdString());
        if (!title.isEmpty())
            jobs().clickTitle(title);
        EXPECT_EQ(jobs().texts("No").join(';').toStdString(), stored(audited + order));
    }
}

TEST_F(Audits, ANewAuditIsOpenOnlyToTheOpenAuditsViewUntilItIsMarkedOpen) {
    open();
    jobs().select("ID", demo::billed[2]).focus();
    desk.press("F6").expectWindow("New Audit Wizard");
    desk.setChecked("Non-Conformance", true);
    desk.click("OK");
    ASSERT_EQ(stored("SELECT NONCONFORMANCE, CLOSED FROM QVTAUDIT WHERE ID = (SELECT MAX(ID) FROM QVTAUDIT)"), "Y|");
    const auto listed = [&] { return jobs().find("ID", demo::billed[2]) >= 0; };
    // On the job's contractor and on the audit's date.
    const auto aquaBars = [&] {
        jobs().select("ID", demo::billed[2]);
        const auto bars = jobs().look("Contractor").bars;
        const bool onJob =
            std::ranges::find(bars, forms::CellLook::Bar{forms::Edge::Right, 4, marks::Aqua}) != bars.end();
        return std::pair{onJob, audits().look("Date", 0).bars.size() == 1};
    };
    // The job's other audit is closed; its only open one is the new one, whose CLOSED is empty.
    ASSERT_EQ(stored("SELECT COUNT(*) FROM QVTAUDIT WHERE FKJOB = " + QString::number(demo::billed[2]) +
                     " AND CLOSED IS DISTINCT FROM 'Y'"),
              "1");
    EXPECT_EQ(aquaBars(), std::pair(false, false));
    jobs().focus().popup("View Non-Conformances (Open)");
    EXPECT_TRUE(desk.popupItem("View Non-Conformances (Open)").checked);
    EXPECT_FALSE(listed());
    jobs().focus().popup("View Non-Conformances (All)");
    EXPECT_TRUE(listed());
    jobs().focus().popup("View Audited Jobs");
    jobs().focus().popup("View Open Audits");
    EXPECT_TRUE(desk.popupItem("View Open Audits").checked);
    EXPECT_TRUE(listed());

    // Ticked and unticked, it is marked open, and counts as open everywhere.
    jobs().select("ID", demo::billed[2]);
    audits().selectRow(0);
    desk.tab("General").setChecked("Audit Closed", true).setChecked("Audit Closed", false);
    jobs().focus().popup("Save");
    ASSERT_EQ(stored("SELECT CLOSED FROM QVTAUDIT WHERE ID = (SELECT MAX(ID) FROM QVTAUDIT)"), "N");
    jobs().focus().popup("View Non-Conformances (Open)");
    EXPECT_TRUE(listed());
    EXPECT_EQ(aquaBars(), std::pair(true, true));
    desk.screenshot("audit-marked-open");
}

TEST_F(Audits, ATypeChangeResetsAndAMoveChangesNothing) {
    open();
    jobs().select("ID", demo::billed[2]).focus(); // its audit is of type 2
    const std::string before = stored("SELECT * FROM QVTAUDIT ORDER BY ID");
    const QStringList always{"General", "Audit Notes", "Customer Comments", "Customer Suggestions", "Action Taken"};
    jobs().select("ID", demo::billed[1]);
    EXPECT_EQ(auditPages(), (always + QStringList{"Safety KRW74", "Response"}));
    desk.tab("Safety KRW74").tab("Site Area");
    desk.screenshot("audit-safety-74");
    jobs().select("ID", demo::billed[5]);
    EXPECT_EQ(auditPages(), (always + QStringList{"Response", "Safety (KRW 97)"}));
    desk.tab("Safety (KRW 97)").tab("Environmental Management");
    desk.screenshot("audit-safety-97");
    jobs().select("ID", demo::billed[4]);
    EXPECT_EQ(auditPages(), (always + QStringList{"Response", "SWMS"}));
    jobs().select("ID", demo::billed[2]);
    EXPECT_EQ(auditPages(), (always + QStringList{"Response"}));
    EXPECT_EQ(stored("SELECT * FROM QVTAUDIT ORDER BY ID"), before);

    const QString id =
        desk.db.value("SELECT MIN(ID) FROM QVTAUDIT WHERE FKJOB = :FKJOB AND ATYPE = 2", {{"FKJOB", demo::billed[2]}})
            .text();
    const std::string qos = stored("SELECT QS01, QS08, RESPONSE FROM QVTAUDIT WHERE ID = " + id);
    audits().select("ID", id.toLongLong());
    desk.tab("General").choose("Audit Type", "Quality of Service").expectDialog("Data Reset").answer();
    EXPECT_EQ(auditPages(), (always + QStringList{"QOS", "Response"}));
    desk.tab("QOS");
    desk.screenshot("audit-qos");
    jobs().focus().popup("Save");
    EXPECT_EQ(stored("SELECT ATYPE, D01, EM20, I03, SWMS01, SWMS19 FROM QVTAUDIT WHERE ID = " + id), "0|2|2|2|0|0");
    EXPECT_EQ(stored("SELECT QS01, QS08, RESPONSE FROM QVTAUDIT WHERE ID = " + id), qos.substr(0, 2) + "2");
}

TEST_F(Audits, OnlyThePagesOfTheAuditsOwnTypeCanBeReached) {
    open();
    jobs().select("ID", demo::billed[1]).focus(); // a WIP audit, with its Safety KRW74 page
    const QString audit = "SELECT * FROM QVTAUDIT WHERE FKJOB = " + QString::number(demo::billed[1]);
    const std::string before = stored(audit);
    QTabWidget* pages = auditTabs();
    ASSERT_TRUE(pages);
    QStringList shown = auditPages();
    shown.sort();
    // Each way of turning the pages reaches all that show, and nothing else.
    QStringList reached;
    const auto note = [&] {
        if (const QString page = pages->tabText(pages->currentIndex()); !reached.contains(page))
            reached << page;
    };
    const auto reachedAll = [&] {
        reached.sort();
        return std::exchange(reached, {}) == shown;
    };
    const auto press = [&](const QString& key) {
        for (int time = 0; time < 12; ++time, note())
            desk.press(key);
    };

    desk.tab("General");
    for (int notch = 0; notch < 24; ++notch, note())
        desk.wheel(pages->tabBar(), notch < 12 ? -1 : 1); // to the last page and back
    EXPECT_TRUE(reachedAll()) << "the wheel";
    desk.focusOn(pages->tabBar());
    press("Right");
    press("Left");
    EXPECT_TRUE(reachedAll()) << "the arrows";
    desk.tab("General");
    press("Ctrl+Tab");
    press("Ctrl+Shift+Tab");
    EXPECT_TRUE(reachedAll()) << "Ctrl+Tab";
    EXPECT_EQ(stored(audit), before);
}

TEST_F(Audits, AJobHeldByAColleagueIsRefusedWithTheLockList) {
    desk.db.held().lock("QVTJOB", demo::allocated[0]);
    desk.db.insert("QVTLOCKTABLE", {{"TABLENAME", "QVTJOB"}, {"ROWID", demo::allocated[0]}, {"USERNAME", "OP2"}});
    open();
    jobs().focus().popup("View Audited Jobs");
    EXPECT_FALSE(desk.popupItem("View Audited Jobs").checked);
    jobs().select("ID", demo::allocated[0]);
    desk.focusOn("Job Category:")
        .type("X")
        .expectDialog("Record Locked")
        .answer()
        .expectWindow("Locks for " + demo::text(demo::allocated[0]));
    EXPECT_EQ(desk.grid().texts("User"), (QStringList{"OP2", "OP1"}));
}

TEST_F(Audits, TheSheetAndTheDetailsPrintAndTheListShowsTheServersScores) {
    desk.configure([](Settings& stored) { stored.DirectPrint = true; });
    desk.db.execute("UPDATE QVTAUDIT SET CUSTOMERCOMMENTS = 'Tidy work', CLOSED = NULL WHERE FKJOB = :FKJOB",
                    {{"FKJOB", demo::billed[0]}});
    open();
    jobs().select("ID", demo::billed[0]).focus().popup("Print Audit Sheet");
    desk.click("Print Audit");
    ASSERT_EQ(desk.printed().size(), 2);
    const QString sheet = test::Pdf(desk.printed()[0]).text(), details = test::Pdf(desk.printed()[1]).text();
    for (const char* part : {"Job Audit Sheet", "Audit Results", "Characteristics:", "ROZuz No:", "Non-Conformance",
                             "-1 - Unsatisfactory (demerit)", "Communication", "OH&S"})
        EXPECT_TRUE(sheet.contains(part)) << part;
    for (const char* part :
         {"Job Audit Details Report", "Audit Type: QOS", "Tidy work", "Contractor Response", "Ingrid Hale"})
        EXPECT_TRUE(details.contains(part)) << part;

    // Every audit of the demo, one type each, as the server scores it; a zero shows blank.
    for (int job = demo::billed[0]; job <= demo::billed[5]; job += 10) {
        SCOPED_TRACE(job);
        jobs().select("ID", job);
        const auto shown = [&](const QString& column) { return audits().texts(column).join(',').toStdString(); };
        const auto scored = [&](const QString& column) {
            return stored("SELECT NULLIF(" + column + ", 0) FROM QVTAUDIT WHERE FKJOB = " + QString::number(job) +
                          " ORDER BY ID DESC");
        };
        EXPECT_EQ(shown("Audit"), scored("AUDITSCORE"));
        EXPECT_EQ(shown("Merit"), scored("MERITSCORE"));
    }
}

TEST_F(Audits, DocumentsAreViewedOrMissedInWords) {
    open();
    jobs()
        .select("ID", demo::billed[5])
        .focus()
        .popup("View Tax Invoice")
        .expectDialog("No invoice available")
        .says("This job was for an internal client.")
        .answer();
    jobs().select("ID", demo::billed[0]).focus().popup("View Contractor RCTI").expectDialog("File Missing").answer();
    jobs().select("ID", demo::billed[1]).focus().popup("View Tax Invoice").expectDialog("File Missing").answer();

    // The job is kept on closing, and a new window still starts at the top.
    desk.configure([](Settings& stored) { stored.LocateLastJob = true; });
    jobs().select("ID", demo::billed[2]).focus().popup("Close");
    desk.settle();
    EXPECT_EQ(settings.lastJobNo, demo::billed[2]);
    EXPECT_FALSE(Main->moduleWindow(Module::JobAudits));
    desk.run([] { Main->run(cmd::acnJobAuditsExecute); });
    EXPECT_EQ(Main->moduleWindow(Module::JobAudits)->currentJob(), jobs().texts("No").value(0).toLongLong());
    EXPECT_NE(jobs().text("No"), demo::text(demo::billed[2]));
}

// Whom a checked job pays and bills, and for how much, are the accounts' now; the server refuses them as well.
TEST_F(Audits, AnOperatorLeavesTheMoneyOfACheckedJobAlone) {
    open();
    jobs().focus().popup("View Audited Jobs");
    jobs().select("ID", demo::checked[0]);
    desk.screenshot("audits-checked-job-for-an-operator");
    const QString caption = desk.frontCaption();
    for (const char* field : {"JOBPERCENT", "WORKORDER", "JOBCAT", "ORDERNO", "CLIENTCALLFEE"})
        EXPECT_FALSE(desk.fieldState(field).enabled) << field;
    desk.focusOn("FKCLIENT").press("F2");
    EXPECT_EQ(desk.frontCaption(), caption);
    EXPECT_EQ(stored("SELECT FKCLIENT, JOBPERCENT FROM QVTJOB WHERE ID = " + QString::number(demo::checked[0])),
              "1000|10");
}

TEST_F(Audits, TheAuditorListIsTheAdministratorsAndFeedsTheAuditWindow) {
    desk.login("OP1", "OPERATOR");
    EXPECT_FALSE(desk.menuItem("File > System Administration > Edit Auditor List").enabled);
    EXPECT_THROW(desk.databaseAs("OP1", "OPERATOR").execute("INSERT INTO QVTAUDITORS (AUDITOR) VALUES ('X')"),
                 db::Error);

    desk.login("ADM", "DBADMIN")
        .menu("File > System Administration > Edit Auditor List")
        .expectWindow("Current Auditors");
    desk.grid().focus().popup("Insert New Auditor");
    desk.grid().fill("Auditor", "Una Vance");
    desk.screenshot("auditor-list");
    desk.click("Save & Close");
    EXPECT_EQ(stored("SELECT AUDITOR FROM QVTAUDITORS WHERE AUDITOR STARTING WITH 'Una'"), "Una Vance");
    EXPECT_EQ(desk.db.value("SELECT MOD(MAX(ID), 10) FROM QVTAUDITORS").integer(), 0);

    desk.run([] { Main->run(cmd::acnJobAuditsExecute); });
    jobs().select("ID", demo::billed[0]);
    EXPECT_TRUE(desk.optionsOf("Auditor:").contains("Una Vance"));
    desk.choose("Auditor:", "Una Vance");
    jobs().focus().popup("Save");
    EXPECT_EQ(stored("SELECT AUDITOR FROM QVTAUDIT WHERE FKJOB = " + QString::number(demo::billed[0])), "Una Vance");

    // Cancel leaves the list as it was.
    desk.menu("File > System Administration > Edit Auditor List").expectWindow("Current Auditors");
    desk.grid().focus().popup("Insert New Auditor");
    desk.click("Cancel");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM QVTAUDITORS WHERE AUDITOR IS NULL"), "0");
}

TEST_F(Audits, AManagerReadsTheAuditsAndWritesNone) {
    open("MGR", "MANAGER");
    jobs().select("ID", demo::billed[0]);
    EXPECT_FALSE(desk.fieldState("Audit Closed").enabled);
    EXPECT_FALSE(desk.fieldState("Audit Type").enabled);
    EXPECT_THROW(desk.databaseAs("MGR", "MANAGER").execute("UPDATE QVTAUDIT SET CLOSED = 'N'"), db::Error);
    EXPECT_EQ(desk.databaseAs("OP1", "OPERATOR")
                  .execute("UPDATE QVTAUDIT SET CLOSED = 'N' WHERE FKJOB = :FKJOB", {{"FKJOB", demo::billed[0]}}),
              1);
}

TEST(AuditRules, ResetsFollowTheNewType) {
    const auto columnsOf = [](int type) {
        std::map<QString, qint64> last;
        for (const auto& group : resetsForType(type))
            for (const auto& [column, value] : group)
                last[column] = value.integer();
        return last;
    };
    auto qos = columnsOf(Qos);
    EXPECT_FALSE(qos.contains("QS01"));
    EXPECT_EQ(qos["RESPONSE"], 2);
    EXPECT_EQ(columnsOf(Completed).count("RESPONSE"), 0u);
    auto wip97 = columnsOf(Safety97);
    EXPECT_EQ(wip97["C01"], 0);
    EXPECT_EQ(wip97["SA09"], 2);
    EXPECT_EQ(wip97["QS01"], 5);
    EXPECT_EQ(safetyColumns().size(), 90);
    EXPECT_TRUE(resetsForType(6).empty());
}

} // namespace
