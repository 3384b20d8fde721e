#include "QVT/rptDLL/Catalogue.h"
#include "QVT/dispatch/PrintOptions.h"
#include "lib/platform/Paths.h"
#include "lib/report/Format.h"
#include "tests/desk/Desk.h"
#include "tests/support/Paths.h"
#include "tests/support/Pdf.h"

#include <QListWidget>

#include <QProcess>

namespace {

/// The cells of a workbook, read by a reader of its own, one line per row with the cells separated by "|", each in its
/// own column: an empty cell before the last one of its row stays empty.
QStringList readWorkbook(const QString& path) {
    const char* reader = R"(
import sys, zipfile, re, xml.etree.ElementTree as xml
book = zipfile.ZipFile(sys.argv[1])
texts = [''.join(t.itertext()) for t in xml.fromstring(book.read('xl/sharedStrings.xml'))]
def column(ref):
    letters = re.match('[A-Z]+', ref).group(0)
    return sum((ord(l) - 64) * 26 ** i for i, l in enumerate(reversed(letters))) - 1
for row in xml.fromstring(book.read('xl/worksheets/sheet1.xml')).findall('.//{*}row'):
    cells = {}
    for c in row.findall('{*}c'):
        value = c.find('{*}v')
        cells[column(c.get('r'))] = texts[int(value.text)] if c.get('t') == 's' else value.text
    print('|'.join(cells.get(i, '') for i in range(max(cells) + 1)))
)";
    QProcess python;
    python.start("python3", {"-c", reader, path});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

/// The rows of a DIF file, read as the workbook is.
QStringList readDif(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    QStringList rows;
    QStringList row;
    for (qsizetype at = lines.indexOf("DATA") + 3; at + 1 < lines.size(); at += 2) {
        if (lines[at + 1] == "BOT" || lines[at + 1] == "EOD") {
            if (!row.isEmpty())
                rows << row.join('|');
            row.clear();
            if (lines[at + 1] == "EOD")
                break;
        } else if (lines[at].startsWith("0,")) {
            row << lines[at].mid(2);
        } else {
            row << lines[at + 1].mid(1, lines[at + 1].size() - 2);
        }
    }
    return rows;
}

/// Whether one of the first rows starts with these titles, its empty cells aside.
bool hasTitles(const QStringList& rows, const QStringList& titles) {
    for (const QString& row : rows.mid(0, 3))
        if (row.split('|', Qt::SkipEmptyParts).join('|').startsWith(titles.join('|')))
            return true;
    return false;
}

struct Case {
    int report;
    QString sheetKind;       ///< "xlsx", "dif", "csv" or "print"
    QStringList firstTitles; ///< what the spreadsheet's first row starts with
};

class Catalogue : public ::testing::Test {
protected:
    test::Desk desk{test::Sandbox::Data::Demo};
    QTemporaryDir files;

    /// Presses an output button, answering the large-report warning when it comes.
    void press(const QString& button) {
        desk.click(button);
        if (desk.frontCaption() == "Large Report Warning")
            desk.expectDialog("Large Report Warning").answer("Continue");
    }
    QString save(const QString& button, const QString& name) {
        press(button);
        const QString path = files.filePath(name);
        desk.expectDialog().enter(path).answer();
        return path;
    }
    QString money(const QString& sql) { return desk.db.value(sql).format(report::moneyMask).trimmed(); }
    QString dollars(const QString& sql) { return desk.db.value(sql).format(report::dollarMask).trimmed(); }
};

} // namespace

// A report's entry is all there is to it: its number in its place, a form that reads on paper and as a
// spreadsheet, and a writer for that spreadsheet; a comma-separated one has its column schema beside it.
TEST(CatalogueEntries, EveryReportHasItsNumberAFormAndASpreadsheetWriter) {
    const test::Sandbox sandbox(test::Sandbox::Data::Demo);
    db::Connection connection(sandbox.login("0Q0MGR", "MANAGER"));
    connection.connect();
    db::Transaction transaction(connection, "IB_Transaction1", db::Isolation::ReadCommitted, db::Access::ReadOnly);
    const rpt::FormFrame frame;
    QTemporaryDir files;
    const int count = int(rpt::reports().size());
    ASSERT_GT(count, 0);
    for (int number = 0; number < count; ++number) {
        SCOPED_TRACE(number);
        const rpt::ReportEntry* entry = rpt::reportEntry(number);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->caption(), rpt::reportNames().at(number));
        EXPECT_TRUE(entry->caption().startsWith(QString("%1: ").arg(number, 2, 10, QChar('0'))));
        EXPECT_NE(entry->sheet, rpt::SpreadsheetWriter::None);
        ASSERT_TRUE(entry->form);
        for (const bool spreadsheet : {false, true}) {
            rpt::Filters filters;
            filters.report = number;
            filters.dates = rpt::AllDates;
            rpt::FormArgs args{.transaction = transaction,
                               .criteria = rpt::buildCriteria(filters),
                               .frame = frame,
                               .spreadsheet = spreadsheet,
                               .filters = filters,
                               .entry = *entry};
            const std::unique_ptr<rpt::ReportForm> form = entry->form(args);
            ASSERT_TRUE(form);
            EXPECT_GE(form->recordCount(), 0);
            if (spreadsheet && entry->sheet == rpt::SpreadsheetWriter::Csv) {
                auto* csv = dynamic_cast<rpt::CsvExport*>(form.get());
                ASSERT_NE(csv, nullptr);
                const QString path = files.filePath(QString("r%1.csv").arg(number));
                csv->writeCsv(path);
                QFile schema(files.filePath(QString("r%1.SCH").arg(number)));
                ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
                const QByteArray lines = schema.readAll();
                EXPECT_TRUE(lines.contains(QString("Filename=r%1.csv").arg(number).toUtf8()));
                EXPECT_TRUE(lines.contains("CharSet=UTF-8\r\n")) << "as the file is written";
            }
        }
    }
    EXPECT_EQ(rpt::reportEntry(count), nullptr);
    EXPECT_EQ(rpt::reportEntry(-1), nullptr);
}

// Print Options lists every report of the catalogue: each caption runs its own entry, and a definition saved with
// each report's number loads as that report.
TEST_F(Catalogue, EachCaptionRunsItsOwnEntryAndEachSavedDefinitionLoadsAsItsReport) {
    const QString folder = platform::applicationDataDir() + "/QVT/ReportDefs";
    QDir().mkpath(folder);
    for (const rpt::ReportEntry& entry : rpt::reports())
        test::writeFile(QString("%1/Report %2.def").arg(folder).arg(entry.number),
                        QString("QVT Report Definition\r\nrptIndex=%1\r\n").arg(entry.number).toUtf8());
    // What each entry prints, made straight from the catalogue with the dialog's own first criteria.
    std::map<int, QString> titles;
    {
        db::Connection connection(desk.sandbox().login("0Q0MGR", "MANAGER"));
        connection.connect();
        db::Transaction transaction(connection, "IB_Transaction1", db::Isolation::ReadCommitted, db::Access::ReadOnly);
        const rpt::FormFrame frame;
        for (const rpt::ReportEntry& entry : rpt::reports()) {
            rpt::Filters filters;
            filters.report = entry.number;
            rpt::FormArgs args{.transaction = transaction,
                               .criteria = rpt::buildCriteria(filters),
                               .frame = frame,
                               .spreadsheet = false,
                               .filters = filters,
                               .entry = entry};
            titles[entry.number] = entry.form(args)->prepare().title;
        }
    }
    desk.login("MGR", "MANAGER");
    desk.menu("Reports > Print Options").expectWindow("Report Options");
    const auto* name = desk.frontWindow()->findChild<QComboBox*>("cbRptName");
    ASSERT_TRUE(name);
    ASSERT_EQ(name->count(), int(rpt::reports().size()));
    auto* definitions = desk.frontWindow()->findChild<QListWidget*>("lbFileDefs");
    ASSERT_TRUE(definitions);
    for (const rpt::ReportEntry& entry : rpt::reports()) {
        SCOPED_TRACE(entry.number);
        EXPECT_EQ(name->itemText(entry.number), entry.caption());
        desk.choose("cbRptName", rpt::reportEntry(entry.number == 0 ? 1 : 0)->caption());
        const QList<QListWidgetItem*> found =
            definitions->findItems(QString("Report %1").arg(entry.number), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        definitions->scrollToItem(found[0]);
        desk.click(definitions->viewport(), definitions->visualItemRect(found[0]).center());
        ASSERT_EQ(name->currentText(), entry.caption());

        const auto printed = desk.printed().size();
        press("btnPrint");
        ASSERT_EQ(desk.printed().size(), printed + 1);
        const QString text = test::Pdf(desk.printed().last()).text().simplified(); // a long title wraps
        EXPECT_TRUE(text.contains(titles[entry.number])) << titles[entry.number].toStdString();
    }
}

TEST_F(Catalogue, EveryJobReportGoesToEveryOutputAndAddsUpAsTheDatabaseDoes) {
    desk.db.execute("UPDATE QVTAUDIT SET AUDITOR='' WHERE ID=(SELECT MIN(ID) FROM QVTAUDIT)"); // a name left empty
    desk.login("MGR", "MANAGER");
    desk.menu("Reports > Print Options").expectWindow("Report Options");
    desk.choose("cbSelectDates", "All Dates");
    const std::vector<Case> cases{
        {1, "xlsx", {"Schedule 1"}},
        {2, "xlsx", {"Schedule 2 - Project Jobs"}},
        {3, "xlsx", {"Schedule 2 - Standalone"}},
        {11, "xlsx", {"WorkOrder Journals"}},
        {12, "print", {}},
        {13, "csv", {"ID", "OPERATOR"}},
        {16, "dif", {"ID", "WORK ORDER", "SITE NAME", "CAT", "PAID", "INVAMOUNT"}},
        {17, "dif", {"Code", "Portfolio", "INVAMOUNT"}},
        {23, "xlsx", {"ID", "SITE NAME", "CAT", "Complete"}},
        {27, "xlsx", {"Schedule 3"}},
        {34, "xlsx", {"ID", "SITE NAME", "CAT", "Complete"}},
        {35, "xlsx", {"ID", "SITE NAME"}},
        {43, "dif", {"ID", "SITE NAME", "CAT", "Complete", "Received", "CONTID"}},
        {44, "xlsx", {"Schedule 3"}},
        {4, "csv", {"ID", "OPERATOR", "JOBCAT"}},
        {18, "xlsx", {"Job No", "Debtor ID", "Name", "Site ID"}},
        {19, "xlsx", {"Job No", "Debtor ID", "Name", "Site ID"}},
        {22, "xlsx", {"Call Date", "Day"}},
        {25, "dif", {"Job No", "Debtor ID", "Name", "Site ID", "Site Name", "Trade"}},
        {26, "xlsx", {"Job No"}},
        {29, "csv", {"ID"}},
        {30, "xlsx", {"Auditor", "Audit Count", "QOS", "WIP 74", "COMP", "Inv", "SWMS"}},
        {31, "dif", {"Job No", "Debtor ID", "Name"}},
        {32, "dif", {"Job No", "Debtor ID", "Name"}},
    };
    std::map<int, QString> texts;
    std::map<int, QStringList> sheets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        desk.choose("cbRptName", rpt::reportEntry(c.report)->caption());
        press("BtnPreview");
        desk.expectWindow("Report Preview").closeWindow().expectWindow("Report Options");

        const auto printed = desk.printed().size();
        press("btnPrint");
        ASSERT_EQ(desk.printed().size(), printed + 1);

        const test::Pdf pdf(save("BtnSavePDF", QString("r%1.pdf").arg(c.report)));
        texts[c.report] = pdf.text();
        EXPECT_TRUE(pdf.text().contains("Record Count: ")) << "the summary band printed";

        const QString name = QString("r%1").arg(c.report);
        if (c.sheetKind == "print") {
            press("BitBtn1");
            EXPECT_EQ(desk.printed().size(), printed + 2);
        } else if (c.sheetKind == "csv") {
            QFile csv(save("BitBtn1", name) + ".csv");
            ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QFile::exists(files.filePath(name + ".SCH"))) << "its column schema beside it";
            const QString header = QString::fromUtf8(csv.readLine()).remove('"');
            EXPECT_TRUE(header.startsWith(c.firstTitles.join(','))) << header.toStdString();
            EXPECT_GT(csv.readAll().count('\n'), 4);
        } else {
            const QString path = save("BitBtn1", name) + ".xls";
            QStringList rows;
            if (c.sheetKind == "dif") {
                rows = readDif(path);
            } else {
                QFile::copy(path, path + "x"); // the reader goes by the name
                rows = readWorkbook(path + "x");
            }
            ASSERT_GT(rows.size(), 2);
            EXPECT_TRUE(hasTitles(rows, c.firstTitles)) << rows.mid(0, 3).join('\n').toStdString();
            sheets[c.report] = rows;
        }
    }

    // On paper the jobs of one site in one portfolio follow one another by number.
    QStringList printedJobs;
    for (const QRegularExpressionMatch& line :
         QRegularExpression(R"(^\s*(4\d{5})\s)", QRegularExpression::MultilineOption).globalMatch(texts[13]))
        printedJobs << line.captured(1);
    QStringList byJob = desk.db.lines("SELECT ID FROM QVTRPTJOBMAIN ORDER BY FKCLIENTCODE, NAMESITE, ID");
    byJob.removeIf([&](const QString& job) { return !printedJobs.contains(job); });
    ASSERT_GT(printedJobs.size(), 20);
    EXPECT_EQ(printedJobs, byJob);

    // The journals' spreadsheet: the page header, then the work-order totals under their heads, the codes in the first
    // column and no caption before them, and the report's totals; no page footer.
    const QStringList& journals = sheets[11];
    const qsizetype heads = journals.indexOf("WorkOrder|Docket Value|Margin");
    ASSERT_GE(heads, 0) << journals.join('\n').toStdString();
    EXPECT_TRUE(journals.filter("WorkOrder:").isEmpty());
    const QStringList workOrders =
        desk.db.lines("SELECT DISTINCT COALESCE(WORKORDER, '') FROM QVTRPTJOBMAIN ORDER BY 1");
    ASSERT_GT(workOrders.size(), 2);
    const QStringList first = journals.value(heads + 1).split('|');
    ASSERT_GE(first.size(), 2) << journals.value(heads + 1).toStdString(); // a margin of nothing shows nothing
    EXPECT_EQ(first[0], workOrders[0]);
    EXPECT_EQ(first[1], desk.db
                            .value("SELECT SUM(INVAMOUNT) FROM QVTRPTJOBMAIN WHERE COALESCE(WORKORDER, '')=:W",
                                   {{"W", workOrders[0]}})
                            .decimal()
                            .trimmed()
                            .toString());
    const QStringList totals = journals.filter("Report Totals:");
    ASSERT_EQ(totals.size(), 1) << journals.join('\n').toStdString();
    EXPECT_EQ(journals.indexOf(totals[0]), heads + 1 + workOrders.size()) << "a row a work order";
    const QStringList cells = totals[0].split('|'); // the sums stand as numbers, under their heads
    ASSERT_EQ(cells.size(), 3) << totals[0].toStdString();
    EXPECT_EQ(cells[1], desk.db.value("SELECT SUM(INVAMOUNT) FROM QVTRPTJOBMAIN").decimal().trimmed().toString());
    EXPECT_EQ(cells[2], desk.db.value("SELECT SUM(JOBCOSTMARGIN) FROM QVTRPTJOBMAIN").decimal().trimmed().toString());
    EXPECT_TRUE(journals.filter("Printed: ").isEmpty());
    // On paper the totals print under their own heads, and nothing of a job's line does.
    EXPECT_TRUE(texts[11].contains(QRegularExpression("Contractor +Sell"))) << texts[11].toStdString();
    EXPECT_TRUE(texts[11].contains(QRegularExpression("Docket Value +Margin")));
    EXPECT_FALSE(texts[11].contains("Job No"));
    EXPECT_FALSE(texts[11].contains("Payment"));

    // Totals, each from a statement of its own.
    const auto totalsLine = [&](int report) {
        const QString& text = texts[report];
        return text.mid(text.indexOf("Report Totals:")).section('\n', 0, 1).simplified();
    };
    for (const QString column : {"INVAMOUNT", "GST", "RCTIVALUE", "JOBCOSTMARGIN", "JOBCOSTGST", "JOBCOSTSELL"}) {
        EXPECT_TRUE(totalsLine(13).contains(money("SELECT SUM(" + column + ") FROM QVTRPTJOBMAIN")))
            << column.toStdString();
        EXPECT_TRUE(totalsLine(16).contains(money("SELECT SUM(" + column + ") FROM QVTRPTJOBMAIN")))
            << column.toStdString();
        EXPECT_TRUE(totalsLine(17).contains(money("SELECT SUM(" + column + ") FROM QVTRPTJOBMAIN")))
            << column.toStdString();
    }
    const QString late = "FROM QVTJOB J JOIN QVTINVOICE I ON I.FKJOB=J.ID WHERE I.INVDATE-J.COMDATE>30";
    const int lateJobs = desk.db.value("SELECT COUNT(*) " + late).integer();
    ASSERT_GT(lateJobs, 4);
    EXPECT_TRUE(texts[23].contains(QString("Record Count: %1").arg(lateJobs)));
    EXPECT_TRUE(totalsLine(23).contains(money("SELECT SUM(I.INVAMOUNT+QVTGST(I.INVAMOUNT)) " + late)));
    EXPECT_TRUE(totalsLine(23).contains(money("SELECT SUM(J.JOBCOST) " + late)));

    // Report 43 applies the measure that its criteria name; report 44 keeps to the installation's client; a job's
    // contract shows on the comments listing.
    const int late14 = desk.db
                           .value("SELECT COUNT(*) FROM QVTJOB J JOIN QVTINVOICE I ON I.FKJOB=J.ID WHERE "
                                  "I.INVDATE-J.COMDATE>14")
                           .integer();
    EXPECT_TRUE(texts[43].contains(QString("Record Count: %1").arg(late14)));
    const int housing = desk.db
                            .value("SELECT COUNT(*) FROM QVTJOB J JOIN QVTCLIENT C ON C.ID=J.FKCLIENT WHERE "
                                   "C.CODE='HOUSING' AND EXISTS (SELECT 1 FROM QVTINVOICE WHERE FKJOB=J.ID)")
                            .integer();
    ASSERT_GT(housing, 10);
    EXPECT_TRUE(texts[44].contains(QString("Record Count: %1").arg(housing)));
    EXPECT_TRUE(texts[26].contains("Contract: Plumbing Panel"));

    // Report 19 lists only the estimates, report 18 only the approvals.
    for (const auto& [report, status] : std::vector<std::pair<int, QString>>{{18, "A"}, {19, "E"}}) {
        const int jobs = desk.db.value("SELECT COUNT(*) FROM QVTJOB WHERE JOBSTATUS='" + status + "'").integer();
        ASSERT_GT(jobs, 3);
        EXPECT_TRUE(texts[report].contains(QString("Record Count: %1").arg(jobs))) << report;
    }
    EXPECT_TRUE(texts[19].contains("Jobs Awaiting Estimate"));
    EXPECT_TRUE(texts[18].contains(QRegularExpression("WorkType {2,}CAT"))) << "two heads apart";
    // They come by whether a quote was asked for, the statement's 16th column, then by status and number.
    qsizetype listed = 0;
    for (const QString& job :
         desk.db.lines("SELECT ID FROM QVTJOB WHERE JOBSTATUS='A' ORDER BY COALESCE(QUOTEREQ, 'N'), JOBSTATUS, ID")) {
        const qsizetype next = texts[18].indexOf(job + ' ', listed);
        ASSERT_GT(next, listed) << job.toStdString();
        listed = next;
    }

    // The calls of report 22 and the audits of report 30, counted apart.
    const auto line = [&](int report, const QString& start) {
        const QString& text = texts[report];
        return text.mid(text.lastIndexOf(start)).section('\n', 0, 0).simplified();
    };
    const db::Row calls = desk.db.rows("SELECT COUNT(*), SUM(IIF(EXTRACT(WEEKDAY FROM CALLDATE) BETWEEN 1 AND 5 AND "
                                       "EXTRACT(HOUR FROM CALLDATE) BETWEEN 8 AND 15, 1, 0)) FROM QVTJOB WHERE "
                                       "CANCELLED<>'Y'")[0];
    const int all = calls.at(0).integer(), normal = calls.at(1).integer();
    EXPECT_EQ(line(22, "Totals:"), QString("Totals: %L1 %L2 %L3").arg(all).arg(normal).arg(all - normal));
    QString audits = "TOTAL";
    audits += QString(" %L1").arg(desk.db.value("SELECT COUNT(*) FROM QVTAUDIT").integer());
    for (int type = 0; type < 6; ++type) {
        const int n = desk.db.value(QString("SELECT COUNT(*) FROM QVTAUDIT WHERE ATYPE=%1").arg(type)).integer();
        audits += n ? QString(" %L1").arg(n) : QString(" 0");
    }
    EXPECT_EQ(line(30, "TOTAL"), audits);
    EXPECT_TRUE(texts[30].contains("No Auditor Recorded"));

    // A job of Schedule 1 and of Schedule 2: subtotal, GST or margin, and total from its items.
    for (const int report : {1, 3}) {
        SCOPED_TRACE(report);
        const QString condition = report == 1 ? ""
                                              : " AND J.FKJOB IS NULL AND NOT EXISTS (SELECT 1 FROM QVTJOB D "
                                                "WHERE D.FKJOB=J.ID)";
        const qint64 job = desk.db
                               .value("SELECT FIRST 1 J.ID FROM QVTJOB J WHERE EXISTS (SELECT 1 FROM QVTINVOICE "
                                      "WHERE FKJOB=J.ID) AND J.JOBPERCENT>0" +
                                      condition + " ORDER BY J.ID")
                               .integer();
        const QString items = QString("SELECT SUM(CAST(IIF(COALESCE(I.QTY,0)<>0, I.QTY, 1) * COALESCE(I.RATE,0) * "
                                      "IIF(COALESCE(I.MARKUP,0)<>0, 1+I.MARKUP/100, 1) %1 AS NUMERIC(18,2))) FROM "
                                      "QVTJOBITEMS I JOIN QVTJOB J ON J.ID=I.FKJOB WHERE I.FKJOB=%2")
                                  .arg(report == 1 ? "* (1+J.JOBPERCENT/100.0)" : "")
                                  .arg(job);
        const QString subtotal = "(" + items + ")";
        const QString tax = report == 1 ? "CAST(" + subtotal + "*0.1 AS NUMERIC(18,2))"
                                        : QString("CAST((SELECT JOBPERCENT FROM QVTJOB WHERE ID=%1)/100.0*%2 AS "
                                                  "NUMERIC(18,2))")
                                              .arg(job)
                                              .arg(subtotal);
        const QString& text = texts[report];
        const qsizetype at = text.indexOf(QString::number(job));
        ASSERT_GE(at, 0);
        const QString block = text.mid(at, text.indexOf("Total", text.indexOf("Subtotal", at) + 8) - at + 40);
        EXPECT_TRUE(block.contains(dollars("SELECT " + subtotal + " FROM RDB$DATABASE"))) << block.toStdString();
        EXPECT_TRUE(block.contains(desk.db.value("SELECT " + tax + " FROM RDB$DATABASE").format(report::amountMask)))
            << block.toStdString();
        EXPECT_TRUE(block.contains(dollars("SELECT " + subtotal + "+" + tax + " FROM RDB$DATABASE")))
            << block.toStdString();
    }
}
