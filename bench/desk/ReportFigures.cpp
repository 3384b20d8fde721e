// Each report of the library, from its statements to its PDF, against fetching the same statements on a bare
// connection and drawing the same texts through a bare painter.
#include "QVT/rptDLL/Catalogue.h"
#include "QVT/rptDLL/ReportOptions.h"
#include "bench/desk/Measure.h"
#include "lib/platform/Deployment.h"
#include "lib/report/Files.h"

#include <QPainter>
#include <QPdfWriter>

using namespace bench;

namespace {

constexpr int Rounds = 3;

void drawBare(const report::Document& document, const QString& path) {
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.setFont(QFont(report::Font().family, 9));
    for (const report::Page& page : document.pages) {
        if (&page != &document.pages.front())
            writer.newPage();
        for (const report::Mark& mark : page.marks)
            if (mark.text())
                painter.drawText(mark.rect.bottomLeft() * writer.resolution() / 25.4, mark.text()->line);
    }
}

struct Times {
    double report = 0;
    double statements = 0;
    double painter = 0;
    int pages = 0;
    double ratio() const { return report / (statements + painter); }
};

TEST(Figure, reports_vs_raw) {
    Desk desk(qEnvironmentVariableIntValue("QVT_BENCH_REPORT_JOBS") > 0
                  ? qEnvironmentVariableIntValue("QVT_BENCH_REPORT_JOBS")
                  : 200'000);
    const QTemporaryDir folder;
    rpt::TfrmReportOptions dialog(
        {.login = desk.site.login("MGR", "MANAGER"), .firstName = "Bench", .lastName = "Manager", .hostFolder = "."});
    ASSERT_TRUE(dialog.BuildCriteria());
    db::Connection connection(desk.site.login("MGR", "MANAGER"));
    connection.connect();
    db::Transaction bare(connection, "Bare", db::Isolation::ReadCommitted, db::Access::ReadOnly);
    const rpt::FormFrame frame{.computer = "BENCH", .printedBy = "Bench Manager"};

    int slowest = -1;
    Times worst;
    for (const rpt::ReportEntry& entry : rpt::reports()) {
        const int number = entry.number;
        std::vector<double> reports, statements, painters;
        int pages = 0;
        for (int round = 0; round < Rounds; ++round) {
            if (dialog.IB_Transaction1.isActive())
                dialog.IB_Transaction1.commit();
            dialog.IB_Transaction1.start();
            QStringList seen;
            QObject listener;
            dialog.IB_Connection1.onStatement.connect(&listener, [&](const QString& sql) {
                if (sql.trimmed().startsWith("SELECT"))
                    seen << QString(sql).replace(QRegularExpression(R"(:C\d+\$)"), ":");
            });
            report::Document document;
            rpt::FormArgs args{.transaction = dialog.IB_Transaction1,
                               .criteria = dialog.criteria,
                               .frame = frame,
                               .spreadsheet = false,
                               .filters = dialog.filters(),
                               .entry = entry};
            reports.push_back(milliseconds([&] {
                document = entry.form(args)->prepare();
                report::writePdf(document, folder.filePath("report.pdf"));
            }));
            pages = document.pageCount();
            // With what the report added to the dialog's conditions.
            // Schedule 3 for the installation's client puts its client first.
            std::vector<rpt::WhereItem> where = args.criteria.where;
            if (entry.namesClient) {
                const QString client = platform::deployment("Organisation/ReportClient");
                where.insert(where.begin(), {"?", {{"CODE", client}, {"NAME", client}}});
                where.front().sql = "??";
            }
            const db::Params params = rpt::whereClause(where).params;
            statements.push_back(milliseconds([&] {
                for (const QString& sql : seen)
                    fetchBare(bare, sql, params);
            }));
            bare.commit();
            painters.push_back(milliseconds([&] { drawBare(document, folder.filePath("bare.pdf")); }));
        }
        const Times times{median(reports), median(statements), median(painters), pages};
        std::fprintf(stderr, "  report %d, %d pages: %.0f ms; statements bare %.0f ms + painter bare %.0f ms: %.2f\n",
                     number, pages, times.report, times.statements, times.painter, times.ratio());
        if (slowest < 0 || times.ratio() > worst.ratio())
            slowest = number, worst = times;
    }
    std::fprintf(stderr, "  slowest: report %d, %d pages: %.0f ms against %.0f ms + %.0f ms\n", slowest, worst.pages,
                 worst.report, worst.statements, worst.painter);
    figure("reports_vs_raw", worst.ratio());
}

} // namespace
