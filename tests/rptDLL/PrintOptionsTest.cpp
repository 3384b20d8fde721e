#include "QVT/dispatch/PrintOptions.h"
#include "lib/db/Decimal.h"
#include "lib/platform/Paths.h"
#include "lib/report/Format.h"
#include "tests/desk/Desk.h"
#include "tests/support/Paths.h"
#include "tests/support/Pdf.h"
#include "tests/support/Screen.h"

#include <QListWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace {

class PrintOptions : public ::testing::Test {
protected:
    test::Desk desk{test::Sandbox::Data::Demo};
    QTemporaryDir files;

    void open() { desk.menu("Reports > Print Options").expectWindow("Report Options"); }

    /// Saves through the save dialog, answering the large-report warning when it comes.
    QString save(const QString& button, const QString& name) {
        desk.click(button);
        if (desk.frontCaption() == "Large Report Warning")
            desk.expectDialog("Large Report Warning").answer("Continue");
        const QString path = files.filePath(name);
        desk.expectDialog().enter(path).answer();
        return path;
    }

    /// Clicks a row of one of the dialog's list boxes.
    void pick(const QString& list, const QString& item) {
        auto* box = desk.frontWindow()->findChild<QListWidget*>(list);
        ASSERT_TRUE(box);
        const QList<QListWidgetItem*> found = box->findItems(item, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << item.toStdString();
        box->scrollToItem(found[0]);
        desk.click(box->viewport(), box->visualItemRect(found[0]).center());
    }

    /// Ticks a row of one of the dialog's list views, found by its second column.
    void tick(const QString& list, const QString& text) {
        auto* view = desk.frontWindow()->findChild<QTreeWidget*>(list);
        ASSERT_TRUE(view);
        const QList<QTreeWidgetItem*> found = view->findItems(text, Qt::MatchExactly, 1);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        view->scrollToItem(found[0]);
        desk.click(view->viewport(), view->visualItemRect(found[0]).center()).press("Space");
        ASSERT_EQ(found[0]->checkState(0), Qt::Checked);
    }

    int rowsOf(const QString& list) { return desk.frontWindow()->findChild<QTreeWidget*>(list)->topLevelItemCount(); }

    QString money(const QString& sql) { return desk.db.value(sql).format(report::moneyMask).trimmed(); }
};

/// The cells of a DIF file, row by row.
std::vector<QStringList> readDif(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    std::vector<QStringList> rows;
    qsizetype at = lines.indexOf("DATA");
    EXPECT_GT(at, 0);
    for (at += 3; at + 1 < lines.size(); at += 2) {
        const QString& kind = lines[at];
        const QString& value = lines[at + 1];
        if (kind == "-1,0" && value == "BOT")
            rows.emplace_back();
        else if (kind == "-1,0" && value == "EOD")
            break;
        else if (kind.startsWith("0,") && value == "V")
            rows.back() << kind.mid(2);
        else if (kind == "1,0")
            rows.back() << value.mid(1, value.size() - 2).replace("\"\"", "\"");
        else
            ADD_FAILURE() << "not DIF: " << kind.toStdString();
    }
    return rows;
}

} // namespace

TEST_F(PrintOptions, AMissingOrBrokenLibraryIsToldAndTheProgramGoesOn) {
    desk.login("MGR", "MANAGER");
    const QString missing = files.filePath("qvtdll.so");
    desk.run([&] { openReportLibrary(missing); });
    desk.expectDialog("Print Library Missing").says("Report library extenstion file is missing.").answer("OK");
    QFile broken(missing);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    desk.run([&] { openReportLibrary(missing); });
    desk.expectDialog("Error").says("Unable to load qvtdll.so").answer();

    // A password that the server no longer takes: one message, and the board is still there.
    desk.db.execute("ALTER USER \"0Q0MGR\" PASSWORD 'Other123'");
    desk.menu("Reports > Print Options").expectDialog("Error").says("password").answer();
    desk.expectNoDialog();
    // Once the program knows the new password, the library gets it.
    desk.run([] { dmLocalStore->ReplacementPassword = "Other123"; });
    desk.menu("Reports > Print Options").expectWindow("Report Options").click("BitBtn3");
    desk.expectNoDialog();
}

TEST_F(PrintOptions, ADefinitionSavedInOneRunIsListedInTheNextAndTheKeysStillWork) {
    // One saved where the folder named the organisation twice comes along to the folder that names it once.
    const QString folder = platform::applicationDataDir() + "/QVT/ReportDefs";
    QDir().mkpath(platform::applicationDataDir() + "/zorv/QVT/ReportDefs");
    QFile earlier(platform::applicationDataDir() + "/zorv/QVT/ReportDefs/Earlier.def");
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("QVT Report Definition\r\nrptIndex=6\r\n");
    earlier.close();
    desk.login("MGR", "MANAGER");
    open();
    desk.screenshot("report-options");
    EXPECT_TRUE(QFile::exists(folder + "/Earlier.def"));
    const QStringList misfits = test::offScreenIn(*desk.frontWindow()) + test::crampedIn(*desk.frontWindow());
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join('\n').toStdString();
    desk.choose("cbRptName", "05: Contractors' Insurances (expiry)").choose("RCTI issued (Paid)");
    desk.click("BtnSaveCriteria");
    desk.expectDialog().enter(folder + "/Paid jobs").answer();
    desk.press("Esc");

    open(); // afresh
    const auto* name = desk.frontWindow()->findChild<QComboBox*>("cbRptName");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->currentIndex(), 0);
    pick("lbFileDefs", "Earlier");
    EXPECT_EQ(name->currentIndex(), 6);
    pick("lbFileDefs", "Paid jobs");
    EXPECT_EQ(name->currentIndex(), 5);
    EXPECT_EQ(desk.valueOf("RCTI issued (Paid)"), "Y");
    pick("lbFileDefs", "Custom Settings");
    EXPECT_EQ(name->currentIndex(), 0);
    EXPECT_EQ(desk.valueOf("Job Complete"), "Y");
    desk.choose("cbRptName", "06: Contractors' Insurances (all) ").click("BtnPreview");
    desk.expectWindow("Report Preview").press("PgDown").closeWindow(); // the preview takes keys of its own
    desk.click("BitBtn3");

    // The library is gone, and nothing of it is left on the program's events.
    QFile maps("/proc/self/maps");
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("qvtdll.so"));
    desk.press("F5").press("Down").press("Up").press("Tab");
    desk.menu("Reports > Print Options").expectWindow("Report Options").press("Esc");
    desk.expectNoDialog();
}

TEST_F(PrintOptions, ADefinitionOfAReportThatThisReleaseLacksIsRefusedInWords) {
    const QString folder = platform::applicationDataDir() + "/QVT/ReportDefs";
    QDir().mkpath(folder);
    for (const auto& [name, report] : {std::pair{"Newer", 45}, {"Odd", 99}, {"Below", -1}, {"Last", 44}}) {
        QFile file(folder + "/" + name + ".def");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString("QVT Report Definition\r\nrptIndex=%1\r\nrgHours=1\r\n").arg(report).toUtf8());
    }
    desk.login("MGR", "MANAGER");
    open();
    const auto* name = desk.frontWindow()->findChild<QComboBox*>("cbRptName");
    ASSERT_TRUE(name);
    desk.choose("cbRptName", "05: Contractors' Insurances (expiry)");
    for (const auto& [definition, report] : {std::pair{"Newer", "45"}, {"Odd", "99"}, {"Below", "-1"}}) {
        pick("lbFileDefs", definition);
        desk.expectDialog()
            .says("This definition is of report " + QString(report) + ", which this release does not have")
            .answer();
        EXPECT_EQ(name->currentIndex(), 5) << definition;
    }
    pick("lbFileDefs", "Last");
    EXPECT_EQ(name->currentIndex(), 44);
}

TEST_F(PrintOptions, DefinitionsStayInTheirFolderAndAFileThatIsNoneIsRefusedByItsName) {
    const QString folder = platform::applicationDataDir() + "/QVT/ReportDefs";
    QDir().mkpath(folder);
    // 100,000 lines load in time proportional to their number.
    QByteArray many = "QVT Report Definition\r\nrptIndex=5\r\ncbAllContractors=0\r\n";
    for (int id = 1; id <= 100000; ++id)
        many += "lvContractors" + QByteArray::number(id) + "=1\r\n";
    test::writeFile(folder + "/Many.def", many);
    QByteArray noise(4096, 0);
    for (qsizetype at = 0; at < noise.size(); ++at)
        noise[at] = char((at * 7919 + 13) % 256);
    test::writeFile(folder + "/Noise.def", noise);
    test::writeFile(folder + "/Nameless.def", "QVT Report Definition\r\nrgHours=1\r\n");

    desk.login("MGR", "MANAGER");
    open();
    QElapsedTimer clock;
    clock.start();
    pick("lbFileDefs", "Many");
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(desk.frontWindow()->findChild<QComboBox*>("cbRptName")->currentIndex(), 5);
    for (const QString name : {"Noise", "Nameless"}) {
        pick("lbFileDefs", name);
        desk.expectDialog("Error").says("\"" + name + "\" is not a report definition.").answer();
    }

    const QString refused[][2] = {
        {folder + "/../../x", "Report definitions are kept in their own folder"},
        {files.filePath("Elsewhere"), "Report definitions are kept in their own folder"},
        {folder + "/Paid\r\njobs", "\"Paid\r\njobs\" cannot be the name of a report definition: it holds the control "
                                   "character U+000D."},
        {folder + "/Paid" + QChar(0x200F), "it holds the control character U+200F."},
        {folder + "/.def", "cannot be the name of a report definition: it is empty."},
    };
    for (const auto& [path, complaint] : refused) {
        desk.click("BtnSaveCriteria");
        desk.expectDialog().enter(path).answer();
        desk.screenshot("report-definition-refused");
        desk.expectDialog("Error").says(complaint).answer();
    }
    EXPECT_FALSE(QFileInfo::exists(folder + "/../../x.def"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/../../x"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"Many.def", "Nameless.def", "Noise.def"}));
    desk.click("BtnSaveCriteria");
    desk.expectDialog().enter(folder + "/Paid jobs").answer();
    EXPECT_TRUE(QFileInfo::exists(folder + "/Paid jobs.def"));
    desk.press("Esc");
}

TEST_F(PrintOptions, MainReportCountsWarnsAndAddsUpAsTheDatabaseDoes) {
    desk.login("MGR", "MANAGER");
    const int jobs = desk.db.value("SELECT COUNT(*) FROM QVTRPTJOBMAIN").integer();
    ASSERT_GT(jobs * 0.071, 20) << "the demo data is meant to need the warning";
    open();
    desk.choose("cbSelectDates", "All Dates").click("BtnPreview");
    desk.screenshot("large-report-warning");
    desk.expectDialog("Large Report Warning")
        .says(QString("contains %1 master records.").arg(jobs))
        .says(QString("approximately %1 pages").arg(int(jobs * 0.071)))
        .answer("Cancel");
    desk.expectWindow("Report Options");

    // Cancelling the save dialog writes nothing.
    desk.click("BtnSavePDF").expectDialog("Large Report Warning").answer("Continue");
    desk.expectDialog().answer("Cancel");
    EXPECT_TRUE(QDir(files.path()).isEmpty());

    const test::Pdf pdf(save("BtnSavePDF", "main.pdf"));
    EXPECT_EQ(pdf.info("Author"), "Veltrane Works");
    EXPECT_EQ(pdf.info("Title"), "Main Job Report");
    const QString text = pdf.text();
    EXPECT_TRUE(text.contains(QString("Record Count: %1").arg(jobs)));
    QString totals = text.mid(text.indexOf("Report Totals:")).section('\n', 0, 0).simplified();
    for (const QString column : {"INVAMOUNT", "GST", "RCTIVALUE", "JOBCOSTMARGIN", "JOBCOSTGST", "JOBCOSTSELL"})
        EXPECT_TRUE(totals.contains(money("SELECT SUM(" + column + ") FROM QVTRPTJOBMAIN"))) << column.toStdString();
    // The group of the busiest contractor.
    const db::Row busiest = desk.db.rows("SELECT FIRST 1 FKCONTRACTOR, CNAME FROM QVTRPTJOBMAIN WHERE FKCONTRACTOR "
                                         "IS NOT NULL GROUP BY 1, 2 ORDER BY COUNT(*) DESC")[0];
    const QString sum = money("SELECT SUM(RCTIVALUE) FROM QVTRPTJOBMAIN WHERE FKCONTRACTOR=" + busiest.at(0).text());
    bool found = false;
    for (const QString& line : text.split('\n'))
        found = found || (line.simplified().startsWith(busiest.at(0).text() + ' ' + busiest.at(1).text().trimmed()) &&
                          line.contains(sum));
    EXPECT_TRUE(found) << sum.toStdString();

    // Its spreadsheet is a plain table, a row per job, though the file is named as a workbook.
    const auto sheet = readDif(save("BitBtn1", "main") + ".xls");
    ASSERT_EQ(int(sheet.size()), jobs + 1);
    EXPECT_EQ(sheet[0].first(), "ID");
    EXPECT_EQ(sheet[0].last(), "CONTNAME");
}

TEST_F(PrintOptions, AWorkOrderWithAQuoteIsAValue) {
    desk.login("MGR", "MANAGER");
    desk.db.execute("UPDATE QVTJOB SET WORKORDER='O''Brien 7' WHERE ID=(SELECT MIN(ID) FROM QVTJOB)");
    open();
    desk.choose("cbSelectDates", "All Dates");
    pick("lbWorkOrder", "All WorkOrders");
    pick("lbWorkOrder", "O'Brien 7");
    const test::Pdf pdf(save("BtnSavePDF", "quote.pdf"));
    EXPECT_TRUE(pdf.text().contains("WorkOrder = O'Brien 7"));
    EXPECT_TRUE(pdf.text().contains("Record Count: 1"));
}

TEST_F(PrintOptions, PickListsFollowTheListAboveAndAnEmptyPickIsRefused) {
    desk.login("MGR", "MANAGER");
    open();
    desk.click("All Clients").expectDialog().says("Select Portfolio First").answer();
    EXPECT_EQ(desk.valueOf("All Clients"), "Y");

    const db::Row portfolio = desk.db.rows("SELECT FIRST 1 ID, DESCRIPTION FROM QVTCLIENTTYPE WHERE PACTIVE='Y' AND "
                                           "EXISTS (SELECT 1 FROM QVTCLIENT WHERE FKCLIENTTYPE=QVTCLIENTTYPE.ID) "
                                           "ORDER BY CODE")[0];
    desk.click("All Portfolios");
    EXPECT_EQ(rowsOf("lvPortfolios"), desk.db.value("SELECT COUNT(*) FROM QVTCLIENTTYPE WHERE PACTIVE='Y'").integer());
    tick("lvPortfolios", portfolio.at(1).text());
    desk.click("All Clients");
    const auto clients = desk.db.rows(
        "SELECT ID, NAME FROM QVTCLIENT WHERE FKCLIENTTYPE=:P AND CACTIVE='Y' ORDER BY ID", {{"P", portfolio.at(0)}});
    ASSERT_EQ(rowsOf("lvClients"), int(clients.size()));
    const QString client = clients[0].at(1).text();
    tick("lvClients", client);

    desk.choose("cbSelectDates", "All Dates").click("All Contractors");
    desk.click("BtnPreview").expectDialog().says("No Contractors selected").answer();
    desk.expectWindow("Report Options");
    desk.click("All Contractors");

    const test::Pdf pdf(save("BtnSavePDF", "client.pdf"));
    const int jobs =
        desk.db.value("SELECT COUNT(*) FROM QVTRPTJOBMAIN WHERE FKCLIENT=:C", {{"C", clients[0].at(0)}}).integer();
    EXPECT_TRUE(pdf.text().contains("Client = " + client));
    EXPECT_TRUE(pdf.text().contains(QString("Record Count: %1").arg(jobs)));
}

TEST_F(PrintOptions, InsuranceReportsGoToEveryOutput) {
    desk.login("MGR", "MANAGER");
    open();
    for (const int report : {5, 6}) {
        SCOPED_TRACE(report);
        const QString flag = report == 5 ? "(FLAG3<>'Y' OR FLAG3 IS NULL)" : "FLAG3<>'Y'";
        QString expiring = report == 5 ? " AND ((POLICY IS NOT NULL AND EXPIRY<CURRENT_TIMESTAMP+7) OR (POLICY IS NOT "
                                         "NULL AND EXPIRY IS NULL))"
                                       : "";
        const int rows = desk.db
                             .value("SELECT COUNT(*) FROM QVTCONTINS I JOIN QVTCONTRACTOR C ON C.ID=I.FKCONTRACTOR "
                                    "WHERE " +
                                    flag +
                                    " AND I.FKCONTRACTOR IN (SELECT FKCONTRACTOR FROM "
                                    "QVTCONTRELATIONS WHERE FKCONTRACT IN (SELECT TID FROM QVTCURRENTCONTRACTS))" +
                                    expiring)
                             .integer();
        ASSERT_GT(rows, 0);
        desk.choose("cbRptName",
                    report == 5 ? "05: Contractors' Insurances (expiry)" : "06: Contractors' Insurances (all) ");
        desk.click("BtnPreview");
        if (desk.frontCaption() == "Large Report Warning")
            desk.expectDialog().answer("Continue");
        desk.expectWindow("Report Preview");
        desk.screenshot(QString("report-%1-preview").arg(report));
        const QStringList misfits = test::offScreenIn(*desk.frontWindow());
        EXPECT_TRUE(misfits.isEmpty()) << misfits.join('\n').toStdString();
        const auto* bar = desk.frontWindow()->findChild<QToolBar*>();
        ASSERT_TRUE(bar);
        EXPECT_GE(bar->width(), bar->sizeHint().width()) << "the tool bar is cut";
        desk.closeWindow().expectWindow("Report Options");

        const int printed = int(desk.printed().size());
        desk.click("btnPrint");
        if (desk.frontCaption() == "Large Report Warning")
            desk.expectDialog().answer("Continue");
        ASSERT_EQ(desk.printed().size(), printed + 1);
        EXPECT_TRUE(test::Pdf(desk.printed().last()).text().contains(QString("Record Count: %1").arg(rows)));

        const test::Pdf pdf(save("BtnSavePDF", QString("insurance%1.pdf").arg(report)));
        EXPECT_EQ(pdf.info("Title"),
                  report == 5 ? "Contractor Insurance Report - (expiries)" : "Contractor Insurance Report - (all)");
        EXPECT_EQ(pdf.text().contains("within 7 days of report date."), report == 5);

        const auto sheet = readDif(save("BitBtn1", QString("insurance%1").arg(report)) + ".xls");
        ASSERT_EQ(int(sheet.size()), rows + 1);
        EXPECT_EQ(sheet[0], (QStringList{"Insurance Type", "Policy", "Company", "Expiry", "CONTID", "NAME"}));
    }
}
