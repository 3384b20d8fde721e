#include "QVT/dispatch/PrintOptions.h"
#include "QVT/rptDLL/Catalogue.h"
#include "lib/report/PageView.h"
#include "lib/report/Painting.h"
#include "tests/desk/Desk.h"
#include "tests/support/Pdf.h"
#include "tests/support/Process.h"

#include <QCalendarWidget>

namespace {

/// The cells of a workbook or a DIF file, read by an outside reader: one row per line, the cells separated by "|".
std::vector<QStringList> readSheet(const QString& path) {
    const char* reader = R"(
import sys, zipfile, xml.etree.ElementTree as xml
data = open(sys.argv[1], 'rb').read()
if data[:2] == b'PK':
    book = zipfile.ZipFile(sys.argv[1])
    texts = [''.join(t.itertext()) for t in xml.fromstring(book.read('xl/sharedStrings.xml'))]
    for row in xml.fromstring(book.read('xl/worksheets/sheet1.xml')).findall('.//{*}row'):
        print('|'.join(texts[int(c[0].text)] if c.get('t') == 's' else c[0].text for c in row.findall('{*}c')))
else:
    lines = data.decode('utf-8').split('\r\n')
    at, row = lines.index('DATA') + 3, None
    while at + 1 < len(lines):
        kind, value = lines[at], lines[at + 1]
        if (kind, value) == ('-1,0', 'BOT'):
            if row is not None: print('|'.join(row))
            row = []
        elif (kind, value) == ('-1,0', 'EOD'):
            break
        elif kind.startswith('0,'):
            row.append(kind[2:])
        else:
            row.append(value[1:-1].replace('""', '"'))
        at += 2
    if row is not None: print('|'.join(row))
)";
    std::vector<QStringList> rows;
    const QString text = QString::fromUtf8(test::run("python3", {"-c", reader, path}));
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
        rows.push_back(line.split('|'));
    return rows;
}

struct Case {
    int report;
    QStringList titles; ///< columns that the spreadsheet must have
};

class Statistics : public ::testing::Test {
protected:
    test::Desk desk{test::Sandbox::Data::Demo};
    QTemporaryDir files;

    QString save(const QString& button, const QString& name) {
        desk.click(button);
        const QString path = files.filePath(name);
        desk.expectDialog().enter(path).answer();
        return path;
    }
    QString number(const QString& sql, const db::Params& params = {}) {
        return desk.db.value(sql, params).format(QStringLiteral("###,###,##0")).trimmed();
    }
};

/// The line of the text that starts with `lead`, the last one if there are several.
QString lineOf(const QString& text, const QString& lead) {
    QString found;
    for (const QString& line : text.split('\n'))
        if (line.simplified().startsWith(lead))
            found = line.simplified();
    return found;
}

} // namespace

TEST_F(Statistics, EveryStatisticsReportGoesToEveryOutputAndAgreesWithTheDatabase) {
    desk.login("MGR", "MANAGER");
    desk.menu("Reports > Print Options").expectWindow("Report Options");
    desk.choose("cbSelectDates", "All Dates");
    const QStringList jobCounts{"Job Count", "within time", "Response", "not timed", "Alloc"};
    const QStringList merit{"Audits", "Average Merit", "Maximum Merit", "Average Percentile"};
    const QStringList safety{"Audits", "Documentation", "Induction",     "Site Area", "Working Heights",
                             "Tools",  "Protective",    "Environmental", "Average"};
    const std::vector<Case> cases{
        {7, jobCounts + QStringList{"ID", "Code", "Portfolio", "No Statistics"}},
        {8, jobCounts + QStringList{"ID", "Contractor"}},
        {9, jobCounts + QStringList{"Portfolio"}},
        {10, jobCounts + QStringList{"Portfolio"}},
        {24, jobCounts + QStringList{"Days"}},
        {28, jobCounts + QStringList{"Contractor"}},
        {33, {"ID", "Code", "Portfolio", "Job Count", "Phone", "Fax", "ROZuz", "Other"}},
        {14, merit + QStringList{"Contractor - ID", "Average De-Merit", "Maximum De-Merit"}},
        {20, merit + QStringList{"Client ID", "Client Name", "Average De-Merit"}},
        {40, merit + QStringList{"Contractor - ID"}},
        {41, merit + QStringList{"Client ID", "Client Name"}},
        {15, safety + QStringList{"Contract ID", "Consultation", "Plant", "Excavation", "Demolition"}},
        {21, safety + QStringList{"Client ID", "Consultation"}},
        {38, safety + QStringList{"Contract ID"}},
        {39, safety + QStringList{"Client ID"}},
        {36, {"Operator", "Invoice Count"}},
        {37, {"Operator", "Invoice Count"}},
        {42, {"Operator", "Comment Count"}},
    };
    std::map<int, QString> texts;
    std::map<int, std::vector<QStringList>> sheets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        desk.choose("cbRptName", rpt::reportNames()[c.report]);
        desk.click("BtnPreview").expectWindow("Report Preview");
        if (c.report == 7 || c.report == 15 || c.report == 36)
            desk.screenshot(QString("report-%1-preview").arg(c.report));
        desk.closeWindow().expectWindow("Report Options");

        const auto printed = desk.printed().size();
        desk.click("btnPrint");
        ASSERT_EQ(desk.printed().size(), printed + 1);

        const test::Pdf pdf(save("BtnSavePDF", QString("r%1.pdf").arg(c.report)));
        texts[c.report] = pdf.text();
        EXPECT_TRUE(pdf.text().contains("Criteria"));
        // The reports by client, the operators' and the checklist of 1997 leave the record count out.
        const bool counted = !QList<int>({20, 21, 36, 37, 38, 39, 41, 42}).contains(c.report);
        EXPECT_EQ(pdf.text().contains("Record Count: "), counted);

        const QString path = save("BitBtn1", QString("r%1").arg(c.report)) + ".xls";
        sheets[c.report] = readSheet(path);
        QStringList cells;
        for (const QStringList& row : sheets[c.report])
            cells += row;
        for (const QString& title : c.titles)
            EXPECT_TRUE(cells.contains(title)) << title.toStdString();
        ASSERT_GT(sheets[c.report].size(), 3u);
    }

    // Job counts: the jobs that are not cancelled, of all of them, the late ones.
    for (const int report : {7, 8, 9, 10, 24, 28}) {
        SCOPED_TRACE(report);
        const QString view = report == 28 ? "QVTRPTJOBMAINSMS" : "QVTRPTJOBMAIN";
        const QString jobs = " FROM " + view + " R JOIN QVTJOB J ON J.ID=R.ID WHERE J.CANCELLED<>'Y'";
        const QString all = number("SELECT COUNT(*)" + jobs);
        const QString late = number("SELECT SUM(R.LATE)" + jobs);
        ASSERT_NE(late, "0") << "the demo data is meant to have late jobs";
        EXPECT_TRUE(lineOf(texts[report], "Totals ")
                        .startsWith("Totals " + all + ' ' + number("SELECT SUM(R.ONTIME)" + jobs) + ' ' + late))
            << lineOf(texts[report], "Totals ").toStdString();
    }
    const QString sources = number("SELECT COUNT(*) FROM QVTJOB") + ' ' +
                            number("SELECT COUNT(*) FROM QVTJOB WHERE CALLSOURCE=0") + ' ' +
                            number("SELECT COUNT(*) FROM QVTJOB WHERE CALLSOURCE=1") + ' ' +
                            number("SELECT COUNT(*) FROM QVTJOB WHERE CALLSOURCE=2") + ' ' +
                            number("SELECT COUNT(*) FROM QVTJOB WHERE CALLSOURCE=3");
    EXPECT_EQ(lineOf(texts[33], "TOTAL "), "TOTAL " + sources);

    // Operators over the last twelve months, which start on the first of the month a year ago.
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const db::Params months{{"FIRST", first.addYears(-1)}, {"LAST", first}};
    const std::map<int, QString> operatorCounts{
        {36, "SELECT COUNT(*) FROM QVTINVOICE WHERE RCDCREATE BETWEEN :FIRST AND :LAST"},
        {37, "SELECT COUNT(*) FROM QVTINVOICE WHERE USERCHECK IS NOT NULL AND RCDCREATE BETWEEN :FIRST AND :LAST"},
        {42, "SELECT COUNT(*) FROM QVTJOBCOMMENTS WHERE CODE<>'' AND RCDCREATE BETWEEN :FIRST AND :LAST"}};
    for (const auto& [report, sql] : operatorCounts) {
        SCOPED_TRACE(report);
        ASSERT_GT(desk.db.value(sql, months).integer(), 0);
        EXPECT_EQ(lineOf(texts[report], "TOTAL "), "TOTAL " + number(sql, months));
        EXPECT_TRUE(texts[report].contains("For previous 12 months"));
    }
    // The month comes before the year: an operator's January precedes the December before it.
    EXPECT_LT(texts[36].indexOf("January"), texts[36].indexOf("December"));

    // Averages, from the audits and their jobs, per contractor or client.
    struct Average {
        int report;
        QString key, types, value;
        int column; ///< of the spreadsheet; -1 the last
    };
    const auto sections = [](const QStringList& codes) {
        QStringList terms;
        for (const QString& code : codes)
            terms << "COALESCE(AVG(CAST(A." + code + "SCORE AS DOUBLE PRECISION)), 0)";
        return "(" + terms.join(" + ") + ") / " + QString::number(codes.size());
    };
    const QString all74 = sections({"DOC", "IND", "CON", "SITE", "WH", "HS", "T", "P", "E", "DEM", "PP", "EM"});
    const QString all97 = sections({"DOC", "IND", "SITE", "WH", "HS", "T", "PP", "EM"});
    const std::vector<Average> averages{
        {14, "J.FKCONTRACTOR", "A.ATYPE IN (0, 2, 3)", "AVG(CAST(A.MERITSCORE AS DOUBLE PRECISION))", 3},
        {20, "J.FKCLIENT", "A.ATYPE IN (0, 2, 3)", "AVG(CAST(A.MERITSCORE AS DOUBLE PRECISION))", 3},
        {40, "J.FKCONTRACTOR", "A.ATYPE = 4", "AVG(CAST(A.SWMSSCORE AS DOUBLE PRECISION))", 3},
        {41, "J.FKCLIENT", "A.ATYPE = 4", "AVG(CAST(A.MERITSCORE AS DOUBLE PRECISION))", 3},
        {15, "J.FKCONTRACTOR", "A.ATYPE = 1", all74, -1},
        {21, "J.FKCLIENT", "A.ATYPE = 1", all74, -1},
        {38, "J.FKCONTRACTOR", "A.ATYPE = 5", all97, -1},
        {39, "J.FKCLIENT", "A.ATYPE = 5", all97, -1},
    };
    for (const Average& a : averages) {
        SCOPED_TRACE(a.report);
        const auto expected =
            desk.db.rows("SELECT " + a.key + ", COUNT(*), " + a.value +
                         " FROM QVTAUDIT A JOIN QVTJOB J ON J.ID=A.FKJOB WHERE " + a.types + " GROUP BY 1");
        ASSERT_GT(expected.size(), 2u) << "the demo data is meant to have several rows";
        for (const db::Row& row : expected) {
            const QString key = row.at(0).text();
            const auto sheetRow =
                std::ranges::find_if(sheets[a.report], [&](const QStringList& r) { return r[0] == key; });
            ASSERT_NE(sheetRow, sheets[a.report].end()) << key.toStdString();
            EXPECT_EQ((*sheetRow)[2], row.at(1).text()) << key.toStdString();
            const QString cell = a.column < 0 ? sheetRow->last() : (*sheetRow)[a.column];
            EXPECT_NEAR(cell.toDouble(), row.at(2).decimal().toDouble(), 0.011) << key.toStdString();
        }
    }
    // The statement's score and the merit score are one tally on these audits, so both views add up alike.
    const auto weighted = [&](int report) {
        double audits = 0, sum = 0;
        for (const QStringList& row : sheets[report])
            if (row.size() > 3 && row[0].toInt() > 0) {
                audits += row[2].toDouble();
                sum += row[2].toDouble() * row[3].toDouble();
            }
        return std::pair{audits, sum / audits};
    };
    EXPECT_EQ(weighted(40).first, weighted(41).first);
    EXPECT_NEAR(weighted(40).second, weighted(41).second, 0.011);
}

TEST_F(Statistics, OverAnEmptySelectionTheReportsStillPrintWithBlankPercentages) {
    desk.login("MGR", "MANAGER");
    desk.menu("Reports > Print Options").expectWindow("Report Options");
    desk.choose("cbSelectDates", "Select Dates");
    QWidget* dialog = desk.frontWindow();
    dialog->findChild<QCalendarWidget*>("DatePickFrom")->setSelectedDate({2001, 1, 1});
    dialog->findChild<QCalendarWidget*>("DatePickTo")->setSelectedDate({2001, 1, 2});
    for (const int report : {7, 24, 36, 42}) {
        SCOPED_TRACE(report);
        desk.choose("cbRptName", rpt::reportNames()[report]);
        const QString text = test::Pdf(save("BtnSavePDF", QString("empty%1.pdf").arg(report))).text();
        EXPECT_FALSE(text.contains("nan") || text.contains("inf")) << text.toStdString();
        if (report == 7 || report == 24) {
            EXPECT_TRUE(lineOf(text, "Totals").startsWith("Totals 0 0 0 0")) << lineOf(text, "Totals").toStdString();
            EXPECT_TRUE(text.contains("Record Count: 0"));
        } else {
            EXPECT_EQ(lineOf(text, "TOTAL"), "TOTAL 0");
            EXPECT_TRUE(text.contains(" creation date is on or after Jan 1, 2001 and "));
        }
    }
}

TEST_F(Statistics, ClickingAnOperatorOfTheCommentCountsShowsTheirCommentsByCode) {
    desk.login("MGR", "MANAGER");
    desk.menu("Reports > Print Options").expectWindow("Report Options");
    desk.choose("cbSelectDates", "All Dates").choose("cbRptName", rpt::reportNames()[42]);
    desk.click("BtnPreview").expectWindow("Report Preview");
    auto* view = desk.frontWindow()->findChild<report::PageView*>();
    ASSERT_TRUE(view);
    view->zoomTo(100);
    const QString clicked = "OP2";
    QPoint at{-1, -1};
    for (const report::Mark& mark : view->document().pages[0].marks)
        if (mark.text() && mark.text()->line == clicked)
            at = view->toViewport(report::textRect(mark)).center().toPoint();
    ASSERT_GE(at.x(), 0);
    QWidget* first = desk.frontWindow();
    desk.click(view->viewport(), at);
    ASSERT_NE(desk.frontWindow(), first) << "a second preview opens";
    desk.expectWindow("Report Preview");
    const QString text = desk.frontWindow()->findChild<report::PageView*>()->document().text().replace(" | ", " ");
    const QDate start(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const auto codes = desk.db.rows("SELECT CODE, COUNT(*) FROM QVTJOBCOMMENTS WHERE USERCREATE=:WHO AND CODE<>'' AND "
                                    "RCDCREATE BETWEEN :FIRST AND :LAST GROUP BY 1 ORDER BY 1",
                                    {{"WHO", clicked}, {"FIRST", start.addYears(-1)}, {"LAST", start}});
    ASSERT_GT(codes.size(), 1u);
    int all = 0;
    for (const db::Row& row : codes) {
        EXPECT_TRUE(text.contains(row.at(0).text().trimmed() + ' ' + row.at(1).text()))
            << row.at(0).text().toStdString();
        all += int(row.at(1).integer());
    }
    EXPECT_EQ(lineOf(text, "TOTAL"), "TOTAL " + QString::number(all));
    EXPECT_TRUE(text.contains("For USERCREATE='OP2'"));
    EXPECT_FALSE(text.contains("OP1"));
    desk.closeWindow().expectWindow("Report Preview").closeWindow().expectWindow("Report Options");
}
