#include "lib/platform/Deployment.h"
#include "lib/report/Error.h"
#include "lib/report/Files.h"
#include "lib/report/Painting.h"
#include "lib/report/Printing.h"
#include "tests/report/Samples.h"
#include "tests/support/Pdf.h"
#include "tests/support/Process.h"

#include <QPrinter>

using namespace report;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::string output(const QString& program, const QStringList& arguments) {
    return test::run(program, arguments).toStdString();
}

QByteArray contents(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class Output : public testing::Test {
protected:
    ~Output() override { platform::reloadDeployment(); }
    QString path(const QString& name) const { return folder.filePath(name); }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
};

TEST_F(Output, PdfHoldsRealTextItsInformationAndBothOrientations) {
    Report wide = test::listing(3, 3);
    wide.orientation = Orientation::Landscape;
    Document document = test::order("Leaking roof (office) – café").prepare();
    document.append(wide.prepare());
    writePdf(document, path("a.pdf"), {.subject = "A (café) \\", .author = "Works", .creator = "C", .keywords = "QVT"});

    const test::Pdf pdf(path("a.pdf"));
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(pdf.page(1).contains("Leaking roof (office) – café"));
    EXPECT_TRUE(pdf.page(2).contains(QRegularExpression(R"(Report Totals: +6\.30 +\.63 +6\.93)")));
    EXPECT_THAT((QStringList{pdf.info("Title"), pdf.info("Subject"), pdf.info("Author"), pdf.info("Keywords")}),
                ElementsAre("Purchase Order", "A (café) \\", "Works", "QVT"));
    const std::string info = output("pdfinfo", {"-l", "2", path("a.pdf")});
    EXPECT_THAT(info, testing::AllOf(HasSubstr("595 x 842"), HasSubstr("842 x 595")));
    EXPECT_THAT(output("pdffonts", {path("a.pdf")}), testing::ContainsRegex("LiberationSans.* yes "));
}

TEST_F(Output, EachFaceGoesIntoThePdfWithItsGlyphsAndWhatTheFaceLacksStillPrints) {
    // Accented letters are built of other glyphs; the telephone sign is in no face of the family, so Qt's writer
    // draws that file, and the lines above it have to look as they do in the file that is written directly.
    const auto write = [&](const QString& last) {
        Report form{.title = "Faces",
                    .detail = Band{label("Plain Ünïcödé façade"), label("Bold heading").bold(),
                                   label("Slanted note").italic(), label("Underlined total").underline(),
                                   label(last).size(14).colour(Qt::red)}};
        writePdf(form.prepare(), path(last + ".pdf"));
        QProcess reader; // a reader's complaints come on standard error
        reader.start("pdftoppm", {"-r", "100", "-gray", "-singlefile", path(last + ".pdf"), path(last)});
        EXPECT_TRUE(reader.waitForFinished(60000));
        EXPECT_EQ(reader.exitCode(), 0);
        EXPECT_EQ(reader.readAllStandardError(), "");
        return std::pair{test::Pdf(path(last + ".pdf")).text(), QImage(path(last + ".pgm"))};
    };
    std::vector<QImage> pages;
    for (const QString last : {"Large red", "Call \u260E now"}) {
        SCOPED_TRACE(last.toStdString());
        const auto [text, page] = write(last);
        for (const QString line : {"Plain Ünïcödé façade", "Bold heading", "Slanted note", "Underlined total"})
            EXPECT_TRUE(text.contains(line)) << line.toStdString();
        EXPECT_TRUE(text.contains(last));
        const std::string fonts = output("pdffonts", {path(last + ".pdf")});
        for (const char* face : {"LiberationSans", "LiberationSans-Bold", "LiberationSans-Italic"})
            EXPECT_THAT(fonts, testing::ContainsRegex(std::string(face) + " +CID TrueType +Identity-H +yes "));
        pages.push_back(page.convertToFormat(QImage::Format_Grayscale8));
    }
    ASSERT_EQ(pages[0].size(), pages[1].size());
    int inked = 0, different = 0;
    for (int y = 0; y < 110; ++y) // the four lines
        for (int x = 0; x < pages[0].width(); ++x) {
            const int direct = pages[0].pixelColor(x, y).value(), qt = pages[1].pixelColor(x, y).value();
            inked += direct < 128;
            different += std::abs(direct - qt) > 64;
        }
    ASSERT_GT(inked, 500);
    EXPECT_LT(different, inked / 50) << inked;
}

TEST_F(Output, TheStampIsOnEveryPageOnlyWhenAskedFor) {
    const Document document = test::listing(70, 70).prepare();
    for (const bool stamped : {true, false}) {
        writePdf(document, path("a.pdf"), {.stamp = stamped ? testStamp() : QImage()});
        const QString images = QString::fromStdString(output("pdfimages", {"-list", path("a.pdf")}));
        EXPECT_EQ(images.count(" smask "), stamped ? 2 : 0);
    }
}

TEST_F(Output, AFailedWriteLeavesTheOlderFileAndNothingElse) {
    const Document document = test::order("Old").prepare();
    for (const auto write : {writePdf, writeRtf, writeXlsx})
        EXPECT_THROW(write(document, path("missing/a"), {}), Error);
    writePdf(document, path("a.pdf"));
    EXPECT_THROW(writeSafely(path("a.pdf"),
                             [](QIODevice& file) {
                                 file.write("half");
                                 throw Error("Broken");
                             }),
                 Error);
    EXPECT_THAT(files(), ElementsAre("a.pdf"));
    EXPECT_TRUE(test::Pdf(path("a.pdf")).text().contains("Old"));
}

TEST_F(Output, SavedPagesLoadAsTheyWereAndDamageIsRefused) {
    const Document document = test::order(test::numberedWords(900)).prepare();
    savePrepared(document, path("a.qrp"));
    const Document loaded = loadPrepared(path("a.qrp"));
    EXPECT_EQ(loaded.title, document.title);
    ASSERT_EQ(loaded.pageCount(), 2);
    for (const int page : {0, 1})
        EXPECT_TRUE(pageImage(loaded.pages[page]) == pageImage(document.pages[page]));

    const QByteArray good = contents(path("a.qrp"));
    QByteArray flipped = good;
    flipped[good.size() / 2] ^= 1;
    // The last has a right checksum over wrong content.
    const QByteArray forged = qCompress(qUncompress(good.mid(41)).chopped(7));
    for (const QByteArray& bad :
         {QByteArray(), QByteArray("%PDF-1.4"), good.chopped(1), flipped,
          good.left(9) + QCryptographicHash::hash(forged, QCryptographicHash::Sha256) + forged}) {
        writeSafely(path("b.qrp"), [&](QIODevice& file) { file.write(bad); });
        EXPECT_THROW(loadPrepared(path("b.qrp")), Error);
    }
}

TEST_F(Output, RtfEscapesItsTexts) {
    writeRtf(test::order("C:\\par }").prepare(), path("a.rtf"));
    QByteArray rtf = contents(path("a.rtf"));
    EXPECT_THAT(rtf.toStdString(), testing::AllOf(HasSubstr(R"(M\u252\'3fller & Sons \{Pty\})"),
                                                  HasSubstr(R"(C:\\par \})"), HasSubstr("\\jpegblip")));
    rtf.replace("\\\\", "").replace("\\{", "").replace("\\}", "");
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));
}

TEST_F(Output, XlsxHasOneRowPerRecordWithWholeTextsAndRealNumbers) {
    const QString wordy = test::numberedWords(30);
    const Table table{{"Code", 15, field("CODE")}, {"Note", 30, field("NOTE")}, moneyCol("Cost", 25, "COST")};
    writeXlsx(Report{.data = rows({"CODE", "NOTE", "COST"}, {{"007", wordy, 1234.5_dec}, {{}, "=1+1", -2}}),
                     .columnHeader = table.heads(),
                     .detail = table.cells()}
                  .prepare(),
              path("a.xlsx"));
    const char* reader = R"(
import sys, zipfile, xml.etree.ElementTree as xml
book = zipfile.ZipFile(sys.argv[1])
texts = [''.join(t.itertext()) for t in xml.fromstring(book.read('xl/sharedStrings.xml'))]
for cell in xml.fromstring(book.read('xl/worksheets/sheet1.xml')).findall('.//{*}c'):
    print(cell.get('r'), repr(texts[int(cell[0].text)]) if cell.get('t') == 's' else cell[0].text, end=';')
)";
    EXPECT_EQ(output("python3", {"-c", reader, path("a.xlsx")}),
              "A1 'Code';B1 'Note';C1 'Cost';A2 '007';B2 '" + wordy.toStdString() + "';C2 1234.5;B3 '=1+1';C3 -2;");
}

// A number cell holds the decimal that the page prints, not the double's sixteen digits nor an exponent, and a date is
// a date that shows as the page shows it.
TEST_F(Output, XlsxNumbersAreThePrintedDecimalsAndDatesAreDates) {
    const Table table{moneyCol("Cost", 25, "COST"),
                      {"Score", 20, field("SCORE").format("###.#0")},
                      {"Day", 25, field("DAY").format(dateFormat)},
                      {"Called", 30, field("CALLED").format(dateTimeFormat)},
                      {"Stamp", 40, field("CALLED")}};
    const QDateTime called(QDate(2026, 12, 25), QTime(9, 1));
    Records records;
    for (const db::Decimal cost : {8268.80_dec, 66.40_dec, 803.44_dec, 400000.00_dec, 0.05_dec})
        records.push_back({cost, 7.3333_dec, QDate(2026, 12, 25), called});
    writeXlsx(
        Report{.data = rows({"COST", "SCORE", "DAY", "CALLED"}, std::move(records)), .detail = table.cells()}.prepare(),
        path("a.xlsx"));
    const char* reader = R"(
import sys, zipfile, xml.etree.ElementTree as xml
book = zipfile.ZipFile(sys.argv[1])
styles = xml.fromstring(book.read('xl/styles.xml'))
codes = {f.get('numFmtId'): f.get('formatCode') for f in styles.findall('.//{*}numFmt')}
shown = [codes.get(x.get('numFmtId'), x.get('numFmtId')) for x in styles.find('{*}cellXfs')]
for cell in xml.fromstring(book.read('xl/worksheets/sheet1.xml')).findall('.//{*}c'):
    print(cell.get('r'), cell.get('t', 'n'), cell[0].text, shown[int(cell.get('s', 0))], end=';')
)";
    // 25 December 2026 is day 46381; 09:01 is 541 of the day's 1440 minutes.
    const QString dates = "C%1 n 46381 dd.mm.yyyy;D%1 n 46381.37569444445 dd.mm.yyyy hh:mm;E%1 n 46381.37569444445 "
                          "dd.mm.yyyy hh:mm:ss;";
    std::string expected;
    for (const auto& [row, cost] : std::vector<std::pair<int, QString>>{
             {1, "8268.8 #,##0.00"}, {2, "66.4 0.00"}, {3, "803.44 0.00"}, {4, "400000 #,##0.00"}, {5, "0.05 0.00"}})
        expected +=
            QString("A%1 n %2;B%1 n 7.33 0.00;").arg(row).arg(cost).toStdString() + dates.arg(row).toStdString();
    EXPECT_EQ(output("python3", {"-c", reader, path("a.xlsx")}), expected);
}

TEST_F(Output, TheFolderTakesThePrintersPlace) {
    platform::overrideDeployment("Folders/Printer", folder.path());
    Document document = test::listing(130, 130).prepare();
    document.title = "../Batch: 7";
    ASSERT_TRUE(print(document));
    QPrinter chosen;
    chosen.setPrintRange(QPrinter::PageRange);
    chosen.setFromTo(2, 2);
    chosen.setCopyCount(2);
    const PrintResult result = print(document, chosen);

    EXPECT_THAT(files(), ElementsAre("0001 Batch 7.pdf", "0002 Batch 7.pdf"));
    EXPECT_EQ(test::Pdf(result.file).pageCount(), 2);
    EXPECT_EQ(test::Pdf(result.file).text().count("Page 2 of 3"), 2);

    platform::overrideDeployment("Folders/Printer", result.file + "/not a folder");
    EXPECT_FALSE(print(document));
}

TEST_F(Output, APrinterTellsWhetherItWorked) {
    const Document document = test::listing(70, 70).prepare();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(path("a.pdf"));
    ASSERT_TRUE(print(document, printer));
    EXPECT_TRUE(test::Pdf(path("a.pdf")).page(2).contains("Page 2 of 2"));

    printer.setOutputFileName(path("missing/a.pdf"));
    EXPECT_FALSE(print(document, printer));
    EXPECT_FALSE(print(Document()));
}

} // namespace
