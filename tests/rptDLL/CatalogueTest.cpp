#include "QVT/dispatch/PrintOptions.h"
#include "lib/report/Format.h"
#include "tests/desk/Desk.h"
#include "tests/support/Pdf.h"

#include <QProcess>

namespace {

/// The cells of a workbook, read by a reader of its own, one line per row with the cells separated by "|".
QStringList readWorkbook(const QString& path) {
    const char* reader = R"(
import sys, zipfile, re, xml.etree.ElementTree as xml
book = zipfile.ZipFile(sys.argv[1])
texts = [''.join(t.itertext()) for t in xml.fromstring(book.read('xl/sharedStrings.xml'))]
for row in xml.fromstring(book.read('xl/worksheets/sheet1.xml')).findall('.//{*}row'):
    print('|'.join(texts[int(c[0].text)] if c.get('t') == 's' else c[0].text for c in row.findall('{*}c')))
)";
    QProcess python;
    python.start("python3", {"-c", reader, path});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

/// The first row of a DIF file, its column titles.
QStringList difTitles(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    QStringList titles;
    qsizetype at = lines.indexOf("BOT");
    for (at += 1; at + 1 < lines.size() && lines[at + 1] != "BOT"; at += 2)
        titles << lines[at + 1].mid(1, lines[at + 1].size() - 2);
    return titles;
}

struct Case {
    int report;
    QString caption;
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

TEST_F(Catalogue, EveryJobReportGoesToEveryOutputAndAddsUpAsTheDatabaseDoes) {
    desk.login("MGR", "MANAGER");
    desk.menu("Reports > Print Options").expectWindow("Report Options");
    desk.choose("cbSelectDates", "All Dates");
    const std::vector<Case> cases{
        {1, "01: Schedule 1 ", "xlsx", {"Schedule 1"}},
        {2, "02: Schedule 2 - Project Jobs", "xlsx", {"Schedule 2 - Project Jobs"}},
        {3, "03: Schedule 2 - Standalone", "xlsx", {"Schedule 2 - Standalone"}},
        {11, "11: WorkOrder Journals (Margins) Summary", "xlsx", {"WorkOrder Journals"}},
        {12, "12: WorkOrder Journals (Margins)", "print", {}},
        {13, "13: Post Invoice Report", "csv", {"ID", "OPERATOR"}},
        {16, "16: Job Revenue (Detail)", "dif", {"ID", "WORK ORDER", "SITE NAME", "CAT", "PAID", "INVAMOUNT"}},
        {17, "17: Job Revenue (Summary)", "dif", {"Code", "Portfolio", "INVAMOUNT"}},
        {23, "23: Contractor Invoice Non-Compliance (30 Days)", "xlsx", {"ID", "SITE NAME", "CAT", "Complete"}},
        {27, "27: Schedule 3", "xlsx", {"Schedule 3"}},
        {34, "34: Contractor Invoice Non-Compliance (14 Days)", "xlsx", {"ID", "SITE NAME", "CAT", "Complete"}},
        {35, "35: Contractor Invoice Non-Compliance (Compliance>Received)", "xlsx", {"ID", "SITE NAME"}},
        {43, "43: Monthly Invoice Report", "dif", {"ID", "SITE NAME", "CAT", "Complete", "Received", "CONTID"}},
        {44, "44: Schedule 3 (Housing only)", "xlsx", {"Schedule 3"}},
    };
    std::map<int, QString> texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        desk.choose("cbRptName", c.caption);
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
            const QString header = QString::fromUtf8(csv.readLine()).remove('"');
            EXPECT_TRUE(header.startsWith(c.firstTitles.join(','))) << header.toStdString();
            EXPECT_TRUE(header.contains("INVRECEIVED")) << header.toStdString();
            EXPECT_GT(csv.readAll().count('\n'), 10);
        } else if (c.sheetKind == "dif") {
            EXPECT_EQ(difTitles(save("BitBtn1", name) + ".xls").mid(0, c.firstTitles.size()), c.firstTitles);
        } else {
            const QString path = save("BitBtn1", name) + ".xls";
            QFile::copy(path, path + "x");
            const QStringList rows = readWorkbook(path + "x");
            ASSERT_GT(rows.size(), 2);
            EXPECT_TRUE(rows[0].startsWith(c.firstTitles.join('|'))) << rows[0].toStdString();
        }
    }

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
