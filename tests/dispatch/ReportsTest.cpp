#include "QVT/dispatch/JobQueries.h"
#include "QVT/dispatch/JobReports.h"
#include "QVT/dispatch/PdfOutput.h"
#include "tests/dispatch/Office.h"

using namespace test;
using namespace testing;

TEST(Reports, RelatedJobsText) {
    const std::pair<report::Records, const char*> cases[] = {{{}, ""},
                                                             {{{40, 1}}, "Standalone"},
                                                             {{{40, 1}, {50, 0}, {60, 0}}, "40 (Project Job), 50, 60"},
                                                             {{{40, 0}, {50, 1}}, "40 (Standalone), 50"},
                                                             {{{40, 2}, {50, 1}}, "40, 50"}};
    for (const auto& [group, text] : cases)
        EXPECT_EQ(relatedJobsText(report::rows({"JOBID", "DTYPE"}, group)), text);
}

TEST(Reports, JobCommentsAndCallDetails) {
    Office desk;
    const qint64 docket = desk.addJob({{"FKJOB", desk.job}});
    desk.addComment(1, "Older words.");
    desk.addComment(0, "Newer words,\r\non two lines.");
    desk.login("MGR", "MANAGER");
    const auto details = [&](qint64 job) {
        desk.run([&] { PrintJobDetails(job, Output::Print); });
        return wordsOf(desk.printed().last());
    };

    desk.run([&] { PrintJobComments(false, desk.job); });
    const QString comments = wordsOf(desk.printed().value(0));
    EXPECT_THAT(comments, Says(QString("Project Job No: %1|%1 (Project Job), %2|Contract: Plumbing North|Older words.")
                                   .arg(desk.job)
                                   .arg(docket)));
    EXPECT_LT(comments.indexOf("Newer"), comments.indexOf("Older"));

    EXPECT_THAT(details(docket),
                AllOf(Says("Alder Creek PS|Pipe & Sons|for this site:|- None"), Not(Says("Project Job No:"))));
    desk.db.update("QVTCLIENTSITES", desk.site, {{"RGCFLAG", "Y"}, {"PWSTFLAG", "Y"}});
    EXPECT_THAT(details(desk.job),
                AllOf(Says("- Roof and Gutter|- Potable Water"), Not(Says("Doors")), Not(Says("None"))));
    desk.db.update("QVTCLIENT", desk.client, {{"FKCLIENTTYPE", 360}});
    EXPECT_THAT(details(desk.job), Not(Says("Exclusions")));
}

TEST(Reports, CompletionSumsEachContractorsInvoicesToTheCent) {
    Office desk;
    const qint64 other = desk.db.insert("QVTCONTRACTOR", {{"NAME", "Volt Electrical"}});
    const qint64 exported = desk.db.insert("QVTBATCHESLOG", {{"BTYPE", 5}});
    const qint64 first = desk.db.insert("QVTVOUCHERBATCH", {{"FKEXPORTLOG", exported}});
    const qint64 second = desk.db.insert("QVTVOUCHERBATCH", {{"FKEXPORTLOG", exported}});
    const auto invoice = [&](qint64 contractor, qint64 batch, int type, int quantity, db::Decimal rate, int markup) {
        const qint64 job = desk.addJob({{"FKCONTRACTOR", contractor}, {"COMDATE", QDate::currentDate()}});
        const qint64 id = desk.db.insert("QVTINVOICE", {{"FKJOB", job}, {"INVTYPE", type}});
        desk.db.insert("QVTJOBITEMS",
                       {{"FKINVOICE", id}, {"FKJOB", job}, {"QTY", quantity}, {"RATE", rate}, {"MARKUP", markup}});
        desk.db.update("QVTINVOICE", id, {{"FKBATCH", batch}, {"INVTYPE", type}, {"APEXPORTLOG", exported}});
    };
    invoice(desk.contractor, first, 0, 0, 100.05_dec, 0);
    invoice(desk.contractor, first, 0, 2, 500, 10);
    invoice(desk.contractor, first, 2, 1, 777, 0);
    invoice(other, second, 0, 1, 50, 0);
    desk.login("AC1", "ACCOUNTS");
    const auto printed = [&](BatchKind kind, qint64 id) {
        runReport(TrptContractorCompletion(kind, id), Output::Print);
        return wordsOf(desk.printed().last());
    };

    EXPECT_THAT(printed(BatchKind::APExport, exported),
                AllOf(Says("100.05 10.01 110.06|Pipe & Sons 1,200.05 120.01 1,320.06|Volt Electrical 50.00 5.00 55.00|"
                           "Report Totals: 1,250.05 125.01 1,375.06|Page 2 of 2"),
                      Not(Says("777"))));
    EXPECT_THAT(printed(BatchKind::Voucher, second), Says("Report Totals: 50.00 5.00 55.00"));
}

TEST(Reports, PdfFilesKeepTheirOrderAndAreStampedOnlyInTestMode) {
    Profile profile;
    const QScopedValueRollback stock(settings, Settings());
    const auto page = [](const QString& text) {
        return report::Report{.title = text, .detail = report::label(text)}.prepare();
    };
    const auto hasPicture = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("/Subtype /Image");
    };

    const QString path = ExportReportsToPdf({page("Invoice"), page("Summary")}, profile.path("Accounts/Both"), "Own");
    const Pdf pdf(path);
    EXPECT_EQ(pdf.text().simplified(), "Invoice Summary");
    EXPECT_EQ(pdf.info("Title") + '|' + pdf.info("Subject"), "Own|Composite Report");
    EXPECT_FALSE(hasPicture(path));
    settings.UseTestFax = true;
    EXPECT_TRUE(hasPicture(ExportReportToPdf(page("Invoice"), profile.path("Stamped"))));
}
