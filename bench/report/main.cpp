// Times a 500-page listing, from rows to PDF, against QPdfWriter drawing the same texts bare.
#include "lib/report/Files.h"
#include "lib/report/Report.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <ctime>

using namespace report;

namespace {

Source jobs(int count) {
    Records records;
    for (int id = 0; id < count; ++id)
        records.push_back({100'000 + id, QString("Contractor %1").arg(id / 50),
                           QString("Site %1 Public School").arg(id), "RM", QDate(2014, 1, 1).addDays(id % 365),
                           db::Decimal::scaled(id * 37 + 100, 2)});
    return rows({"ID", "CNAME", "SITE", "CAT", "PAID", "COST"}, std::move(records));
}

Report listing(const Source& data) {
    const Table table{{"Job No", 18, field("ID")},    {"Contractor", 35, field("CNAME")},
                      {"Site", 0, field("SITE")},     {"CAT", 12, field("CAT")},
                      {"Paid", 22, field("PAID")},    moneyCol("Cost", 25, "COST"),
                      moneyCol("GST", 25, "COST"),    moneyCol("Payment", 25, "COST"),
                      moneyCol("Margin", 25, "COST"), moneyCol("Invoice", 25, "COST")};
    return {.title = "Listing",
            .orientation = Orientation::Landscape,
            .data = data,
            .pageHeader = label("Listing").size(14).bold(),
            .columnHeader = table.heads(),
            .groups = {{.by = "CNAME", .header = field("CNAME").bold().fill(silver), .footer = table.totals()}},
            .detail = table.cells(),
            .summary = table.totals("Report Totals:"),
            .pageFooter = Row{printedAt(), pageNumber().right()}};
}

void drawBare(const Document& document, const QString& path) {
    QPdfWriter writer(path);
    writer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&writer);
    painter.setFont(QFont(Font().family, 9));
    for (const Page& page : document.pages) {
        if (&page != &document.pages.front())
            writer.newPage();
        for (const Mark& mark : page.marks)
            if (mark.text())
                painter.drawText(mark.rect.bottomLeft() * writer.resolution() / 25.4, mark.text()->line);
    }
}

/// Processor time, in seconds, after one run to warm up.
double timed(const std::function<void()>& work) {
    work();
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QTemporaryDir folder;
    const Source data = jobs(18'750);

    std::array<double, 5> ratios;
    for (double& ratio : ratios) {
        Document document;
        const double preparing = timed([&] { document = listing(data).prepare(); });
        const double writing = timed([&] { writePdf(document, folder.filePath("engine.pdf")); });
        const double bare = timed([&] { drawBare(document, folder.filePath("bare.pdf")); });
        std::fprintf(stderr, "  %d pages: prepare %.2f s + PDF %.2f s; bare %.2f s\n", document.pageCount(), preparing,
                     writing, bare);
        ratio = (preparing + writing) / bare;
    }
    std::ranges::sort(ratios);
    std::printf("report_vs_painter %.2f\n", ratios[ratios.size() / 2]);
}
