#include "QVT/admin/audits/AuditReports.h"
#include "QVT/admin/audits/Checklists.h"
#include "QVT/core/Main.h"
#include "lib/report/Document.h"
#include "lib/report/Files.h"

#include "tests/desk/Desk.h"
#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace audits;

struct Audits : testing::Test {
    void open(const QString& code = "OP1", const QString& role = "OPERATOR") {
        desk.login(code, role).run([] { Main->run(cmd::acnJobAuditsExecute); });
    }
    test::GridView jobs() { return desk.grid("IB_QJobsAccounts"); }
    test::GridView audits() { return desk.grid("IB_QJobInvoices"); }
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
    jobs().select("ID", 403000).focus();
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

TEST_F(Audits, ANewNonConformanceIsFollowedUpAsOpen) {
    open();
    jobs().select("ID", 403010).focus();
    desk.press("F6").expectWindow("New Audit Wizard");
    desk.setChecked("Non-Conformance", true);
    desk.click("OK");
    jobs().focus().popup("View Non-Conformances (Open)");
    EXPECT_GE(jobs().find("ID", 403010), 0);
    EXPECT_TRUE(desk.popupItem("View Non-Conformances (Open)").checked);
    jobs().select("ID", 403010);
    EXPECT_EQ(jobs().look("Contractor").bars.size() > 0, true) << "the aqua bar of an open audit";
    EXPECT_EQ(audits().look("Date", 0).bars.size(), 1u);
}

TEST_F(Audits, ATypeChangeResetsAndAMoveChangesNothing) {
    open();
    jobs().select("ID", 403020).focus(); // its audit is of type 2
    const std::string before = stored("SELECT * FROM QVTAUDIT ORDER BY ID");
    jobs().select("ID", 403010);
    jobs().select("ID", 403050);
    jobs().select("ID", 403020);
    EXPECT_EQ(stored("SELECT * FROM QVTAUDIT ORDER BY ID"), before);

    const QString id = desk.db.value("SELECT MIN(ID) FROM QVTAUDIT WHERE FKJOB = 403020 AND ATYPE = 2").text();
    const std::string qos = stored("SELECT QS01, QS08, RESPONSE FROM QVTAUDIT WHERE ID = " + id);
    audits().select("ID", id.toLongLong());
    desk.tab("General").choose("Audit Type", "Quality of Service").expectDialog("Data Reset").answer();
    desk.screenshot("audit-type-reset");
    EXPECT_TRUE(desk.currentTabs().contains("General"));
    jobs().focus().popup("Save");
    EXPECT_EQ(stored("SELECT ATYPE, D01, EM20, I03, SWMS01, SWMS19 FROM QVTAUDIT WHERE ID = " + id), "0|2|2|2|0|0");
    EXPECT_EQ(stored("SELECT QS01, QS08, RESPONSE FROM QVTAUDIT WHERE ID = " + id), qos.substr(0, 2) + "2");
}

TEST_F(Audits, AJobHeldByAColleagueIsRefusedWithTheLockList) {
    desk.db.held().lock("QVTJOB", 411000);
    desk.db.insert("QVTLOCKTABLE", {{"TABLENAME", "QVTJOB"}, {"ROWID", 411000}, {"USERNAME", "OP2"}});
    open();
    jobs().focus().popup("View Audited Jobs");
    EXPECT_FALSE(desk.popupItem("View Audited Jobs").checked);
    jobs().select("ID", 411000);
    desk.focusOn("Job Category:").type("X").expectDialog("Record Locked").answer().expectWindow("Locks for 411000");
    EXPECT_EQ(desk.grid().texts("User"), (QStringList{"OP2", "OP1"}));
}

TEST_F(Audits, TheReportsPrintTheServersScores) {
    open("ADM", "DBADMIN");
    const QString audit = desk.db.value("SELECT MIN(ID) FROM QVTAUDIT WHERE FKJOB = 403000").text();
    desk.db.execute("UPDATE QVTAUDIT SET CUSTOMERCOMMENTS = 'Tidy work', CLOSED = NULL WHERE ID = " + audit);
    report::Document sheet, details;
    desk.run([&] {
        sheet = TrptJAuditSheet(403000).prepare();
        details = TrptJAuditDetails(403000, audit.toLongLong()).prepare();
        report::writePdf(sheet, QDir::temp().filePath("audit-sheet.pdf"));
        report::writePdf(details, QDir::temp().filePath("audit-details.pdf"));
    });
    for (const char* part : {"Job Audit Sheet", "Audit Results", "Characteristics:", "ROZuz No:", "Non-Conformance",
                             "-1 - Unsatisfactory (demerit)", "29"})
        EXPECT_TRUE(sheet.text().contains(part)) << part;
    for (const char* part :
         {"Job Audit Details Report", "Audit Type:", "QOS", "Tidy work", "Contractor Response", "34"})
        EXPECT_TRUE(details.text().contains(part)) << part;
    EXPECT_EQ(typeText(4), "4");
    EXPECT_EQ(typeText(2), "Completed");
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
