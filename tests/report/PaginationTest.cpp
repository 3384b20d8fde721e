#include "lib/report/Error.h"
#include "lib/report/Painting.h"
#include "tests/report/Samples.h"

using namespace report;
using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

namespace {

QStringList linesOf(Report report) {
    return report.prepare().text().split('\n');
}

QString matches(const QString& text, const QString& pattern) {
    QStringList found;
    for (const auto& match : QRegularExpression(pattern).globalMatch(text))
        found << match.captured();
    return found.join(' ');
}

const Mark& markOf(const Page& page, const QString& line) {
    for (const Mark& mark : page.marks)
        if (mark.text() && mark.text()->line == line)
            return mark;
    throw std::runtime_error("No such line: " + line.toStdString());
}

/// No text leaves the margins or touches another.
void expectTidy(const Document& document, const Margins& margins = {}) {
    for (const Page& page : document.pages) {
        const QRectF body = QRectF({}, page.size) - QMarginsF(margins.left, margins.top, margins.right, margins.bottom);
        std::vector<QRectF> taken;
        for (const Mark& mark : page.marks) {
            const QRectF rect = (mark.text() ? textRect(mark) : mark.rect).adjusted(0.01, 0.01, -0.01, -0.01);
            ASSERT_TRUE(body.contains(rect)) << page.text().toStdString();
            if (!mark.text())
                continue;
            ASSERT_TRUE(std::ranges::none_of(taken, [&](const QRectF& other) { return other.intersects(rect); }))
                << mark.text()->line.toStdString();
            taken.push_back(rect);
        }
    }
}

TEST(Pagination, ALongMemoStartsOnTheFirstPageAndPrintsWhole) {
    const QString problem = test::numberedWords(3500);
    const Document document = test::order(problem).prepare();
    ASSERT_GE(document.pageCount(), 5);
    EXPECT_EQ(matches(document.text(), R"(word\d+)"), problem);
    EXPECT_TRUE(document.pages.front().text().contains("word100 "));
    for (int page = 1; page <= document.pageCount(); ++page)
        EXPECT_TRUE(
            document.pages[page - 1].text().endsWith(QString("Page %1 of %2").arg(page).arg(document.pageCount())));
    EXPECT_TRUE(document.pages.back().text().contains("Signature:"));
    expectTidy(document);
}

TEST(Pagination, TheFootOfAFrameNeverStandsAloneOnAPage) {
    for (double above = 0.5; above < 8; above += 0.5) {
        const Document document =
            Report{.detail = {gap(above), box("Notes", {QString("line\n").repeated(72)})}}.prepare();
        EXPECT_TRUE(document.pages.back().text().contains("line")) << above;
    }
}

TEST(Pagination, MemosSideBySideInDifferentSizesLoseNothing) {
    const QString words = test::numberedWords(900), unbroken(4000, 'x');
    const Document document =
        Report{.detail = Row{label(words).size(11).frame(), label(unbroken).size(7.5).fill(silver)}}.prepare();
    EXPECT_GT(document.pageCount(), 1);
    EXPECT_EQ(matches(document.text(), R"(word\d+)"), words);
    EXPECT_EQ(document.text().count('x'), unbroken.size());
    expectTidy(document);
}

TEST(Pagination, WhereverAPageEndsNoRowIsLostAndNoHeaderIsLeftAlone) {
    for (int bottom = 10; bottom < 40; bottom += 2) {
        Report report = test::listing(150, 4);
        report.margins.bottom = bottom;
        report.groups[0].repeatHeader = true;
        const Document document = report.prepare();
        EXPECT_EQ(document.text().count("Public School"), 150);
        for (const Page& page : document.pages) {
            const QStringList lines = page.lines();
            EXPECT_TRUE(lines[2].startsWith("Job No | Site / Client"));
            EXPECT_TRUE(lines[3].startsWith("For:") || lines[3].startsWith("Report Totals:"));
            EXPECT_FALSE(lines[4].startsWith("For:"));
            EXPECT_FALSE(lines[lines.size() - 2].startsWith("For:"));
        }
        expectTidy(document, report.margins);
    }
}

TEST(Pagination, NewPageNeverMakesABlankOne) {
    Report report = test::listing(6, 2);
    report.groups[0].header.newPage();
    report.summary.newPage().spaceBelow(400);
    const Document document = report.prepare();
    ASSERT_EQ(document.pageCount(), 4);
    EXPECT_THAT(document.pages[0].lines(), Contains("For: | Contractor 1"));
    EXPECT_THAT(document.pages[3].lines(), Contains("Report Totals: | 21.60 | 2.16 | 23.76"));
}

TEST(Pagination, WhatCannotFitIsShrunkOrRefusedButNeverLoops) {
    QImage tall(10, 100, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    expectTidy(Report{.detail = {"Above", picture(tall, 50, 500), "Below"}}.prepare());
    EXPECT_THROW(Report{.pageHeader = {gap(280)}}.prepare(), Error);

    const Document narrow = Report{
        .detail = Row{money([](auto&) { return 1234567.89_dec; }).width(14), label("A b").width(250),
                      "Rest"}}.prepare();
    expectTidy(narrow);
}

TEST(Layout, TextsWrapShrinkOrAreShortenedToTheirWidth) {
    const auto value = [](db::Value shown) { return [=](const Context&) { return shown; }; };
    const std::pair<Element, QString> cases[] = {
        {money(value(1234567.89_dec)), "1,234,567.89"},
        {field(value({QDate(2014, 3, 5), QTime(9, 30)})).format(dateTimeFormat), "05.03.2014\n09:30"},
        {label("Contractor Name"), "Contractor\nName"},
        {label("one\r\n\r\ntwo\a3\n"), "one\ntwo 3"},
        {label("one two\nthree four").singleLine(), "one tw…"},
    };
    for (auto [element, expected] : cases)
        EXPECT_EQ(Report{.detail = element.width(14.5)}.prepare().text(), expected);
}

TEST(Layout, ACanvasPlacesItsChildrenAndGrowsWithThem) {
    Report report{
        .detail = {Canvas{label("City").at(20, 10).name("city"), label("a\nb\nc\nd").at(0, 5).width(10)}, "End"}};
    report["city"].at(30, 5);
    const Page page = report.prepare().pages[0];
    EXPECT_THAT(page.lines(), ElementsAre("a | City", "b", "c", "d", "End"));
    EXPECT_NEAR(markOf(page, "City").rect.left() - markOf(page, "a").rect.left(), 30, 0.001);
}

TEST(Pagination, NumbersRunOnThroughSeveralReports) {
    Report invoice = test::listing(70, 70), summary = test::listing(1, 1);
    EXPECT_EQ(matches(prepareTogether({&invoice, &summary}).text(), "Page.*"), "Page 1 of 3 Page 2 of 3 Page 3 of 3");
    summary.pageOffset = 2;
    invoice.pagesAfter = 1;
    EXPECT_EQ(matches(invoice.prepare().text() + '\n' + summary.prepare().text(), "Page.*"),
              "Page 1 of 3 Page 2 of 3 Page 3 of 3");
}

TEST(Pagination, ProgressCanStopIt) {
    const Document document =
        test::listing(1000, 10).prepare([](const Document& soFar, int) { return soFar.pageCount() < 2; });
    EXPECT_EQ(document.pageCount(), 2);
}

TEST(Bands, NestedGroupsAndSubDetailsPrintInOrderWithTheirOwnTotals) {
    const auto jobs = rows({"ID", "TYPE", "ORDER", "COST"},
                           {{1, "E", "A", 0.10_dec}, {2, "E", "B", 0.20_dec}, {3, "I", "B", {}}, {4, "I", "B", 5}});
    const auto items = rows({"JOB", "AMOUNT"}, {{1, 1000}, {4, 7}, {1, 2.5_dec}});
    items->link("JOB", jobs, "ID");
    const auto phones = rows({"JOB", "PHONE"}, {{2, "555"}});
    phones->link("JOB", jobs, "ID");

    EXPECT_THAT(
        linesOf({
            .data = jobs,
            .lookups = {phones},
            .titleBand = {"Title"},
            .groups = {{.by = "TYPE", .header = Row{field("TYPE"), count()}, .footer = Row{"Type", sum("COST")}},
                       {.by = "ORDER", .footer = Row{field("ORDER"), field("PHONE"), count(isSet("COST"))}}},
            .detail = Row{"Job", field("ID"), field("PHONE")},
            .subDetails = {{.data = items,
                            .header = {"Items"},
                            .detail = Row{field("ID"), money("AMOUNT")},
                            .footer = sum("AMOUNT", dollarMask),
                            .printIfEmpty = false}},
            .summary = Row{sum("COST"), average("COST"), count()},
        }),
        ElementsAre("Title", "E | 2", "Job | 1", "Items", "1 | 1,000.00", "1 | 2.50", "$1,002.50", "A | 1",
                    "Job | 2 | 555", "B | 555 | 1", "Type | .30", "I | 2", "Job | 3", "Job | 4", "Items", "4 | 7.00",
                    "$7.00", "B | 1", "Type | 5.00", "5.30 | 1.77 | 4"));
}

TEST(Bands, WithoutRowsOnlyHeadsAndBlankTotalsPrint) {
    Report report = test::listing(0, 1);
    EXPECT_THAT(linesOf(report), ElementsAre("Batch Report | Source: | DESK1", "Job | Contractor | RCTI", testing::_,
                                             "Report Totals:", testing::_));
    report.printIfEmpty = false;
    EXPECT_EQ(report.prepare().pageCount(), 0);
}

TEST(Bands, ElementsAreChangedByNameAndByHooks) {
    Report report = test::listing(3, 3);
    const double paymentLeft = markOf(report.prepare().pages[0], "Payment").rect.left();
    report.hide({"GST"});
    report["job"].setText("Category");
    report.detail.find("job").bind("JOBCAT");
    report.detail.find("PAYMENT").boldWhen(isEmpty("CHECKDATE"));
    int calls = 0;
    report.detail.find("COST").onText(
        [&](const QString& text, const Context&) { return ++calls == 2 ? "HELD" : text; });

    const Page page = report.prepare().pages[0];
    EXPECT_THAT(page.lines(), IsSupersetOf({"Category | Site / Client | CAT | Checked | Docket Value | Payment",
                                            "RM | Site 2 Public School | RM | 05.03.2014 | HELD | 2.31",
                                            "Report Totals: | 6.30 | 6.93"}));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(markOf(page, "Payment").rect.left(), paymentLeft);
    EXPECT_NEAR(markOf(page, "6.93").rect.left(), paymentLeft, 0.001);
    EXPECT_FALSE(markOf(page, "2.31").text()->font.bold);
    EXPECT_TRUE(markOf(page, "3.41").text()->font.bold);

    EXPECT_THROW(report["misspelt"], Error);
    report.detail.find("job").bind("MISSPELT");
    EXPECT_THROW(report.prepare(), Error);
}

/// A report's queries run as it is declared, and one may fail there, as on a lost server: what the declaration had
/// made by then is let go of once, its font too.
TEST(Declaration, CutShortByAFailingQueryLetsGoOfWhatItHadMadeOnce) {
    const auto lostServer = []() -> Source { throw Error("Server Not Available"); };
    for (int attempt = 0; attempt < 50; ++attempt)
        EXPECT_THROW((Report{.title = "Recipient Created Tax Invoice", .lookups = {lostServer()}}), Error);
}

} // namespace
