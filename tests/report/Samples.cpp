#include "tests/report/Samples.h"

using namespace report;

namespace test {

namespace {

Source jobRows(int jobs, int perContractor) {
    Records records;
    for (int id = 1; id <= jobs; ++id) {
        const db::Decimal cost = id + 0.10_dec;
        const db::Decimal gst = (cost * 0.1_dec).rounded(2, db::Rounding::HalfEven);
        records.push_back({id, QString("Contractor %1").arg((id - 1) / perContractor + 1),
                           QString("Site %1 Public School").arg(id), "RM", id % 3 ? QDate(2014, 3, 5) : QDate(), cost,
                           gst, cost + gst});
    }
    return rows({"ID", "CNAME", "NAMESITE", "JOBCAT", "CHECKDATE", "COST", "GST", "PAYMENT"}, records);
}

QImage logo() {
    QImage image(140, 39, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    return image;
}

} // namespace

Report listing(int jobs, int perContractor) {
    const Table table{
        {"Job No", 18, field("ID").name("job")},
        {"Site / Client", 0, field("NAMESITE")},
        Col("CAT", 14, field("JOBCAT")).under("Job"),
        Col("Checked", 22, field("CHECKDATE")).under("Job"),
        moneyCol("Docket Value", 26, "COST").under("Contractor"),
        moneyCol("GST", 22, "GST").under("RCTI"),
        moneyCol("Payment", 26, "PAYMENT").under("RCTI"),
    };
    return {
        .title = "Batch Report",
        .description = "Invoices by contractor",
        .data = jobRows(jobs, perContractor),
        .pageHeader = Row{label("Batch Report").size(14).bold(), captioned("Source:", "DESK1").width(40)}.spaceBelow(2),
        .columnHeader = table.heads(),
        .groups = {{.by = "CNAME",
                    .header = captioned("For:", field("CNAME")).fill(silver),
                    .footer = table.totals(captioned("Invoices:", count().left()))}},
        .detail = table.cells().fillWhen(isEmpty("CHECKDATE"), paleGrey),
        .summary = table.totals("Report Totals:"),
        .pageFooter = Row{printedAt(), pageNumber().right()}.size(8).ruleAbove().spaceAbove(2),
    };
}

Report order(const QString& problem) {
    return {
        .title = "Purchase Order",
        .data =
            rows({"ID", "CNAME", "STREET2", "PROBLEM", "URGENT"}, {{4711, "Müller & Sons {Pty}", {}, problem, "Y"}}),
        .pageHeader =
            Row{picture(logo(), 37, 10), label("Purchase Order").size(18).bold().centre().middle(),
                Column{captioned("Job No:", field("ID")), captioned("Commission Date:", "05.03.2014")}.width(55)}
                .spaceBelow(3),
        .detail =
            Band{
                Row{box("The Contractor", {field("CNAME").bold(), field("STREET2").collapseIfEmpty(), "Kelbo 2000"}),
                    box("Deliver to:", {captioned("Urgent:", tick(equals("URGENT", "Y")))})}
                    .spacing(3),
                box("Job Description", {field("PROBLEM")}),
                Row{writeIn("Signature:").share(2), writeIn("Date:")}.spacing(5),
            }
                .spacing(3),
        .pageFooter = Row{printedAt(), pageNumber().right()}.size(8).ruleAbove().spaceAbove(2),
    };
}

QString numberedWords(int count) {
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words << QString("word%1").arg(i);
    return words.join(' ');
}

} // namespace test
