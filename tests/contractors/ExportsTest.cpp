#include "lib/report/Csv.h"

#include "QVT/core/Settings.h"
#include "tests/desk/Desk.h"
#include "tests/support/Process.h"

#include "tests/support/Demo.h"
#include <gtest/gtest.h>

namespace {

/// What Python's csv module reads in the file: one line per row, its fields joined by '|'.
QString readByPython(const QString& path) {
    const char* reader = R"(
import csv, sys
with open(sys.argv[1], newline='', encoding='utf-8') as file:
    for row in csv.reader(file):
        print('|'.join(row))
)";
    return QString::fromLatin1(test::run("python3", {"-c", reader, path})).trimmed();
}

} // namespace

TEST(Csv, QuotesEveryTextDoublesItsQuotesAndKeepsNumbersAndDatesPlain) {
    EXPECT_EQ(
        report::csvText({"NAME", "NO", "DAY", "MEMO"},
                        {{"O\"Neil, Pat", 42, QDate(2026, 3, 5), "say \"hi\"\r\nbye"}, {{}, {}, {}, {}}}),
        "\"NAME\",\"NO\",\"DAY\",\"MEMO\"\r\n\"O\"\"Neil, Pat\",42,5/03/2026,\"say \"\"hi\"\"\r\nbye\"\r\n,,,\r\n");
}

TEST(ExportPath, RefusesANameThatIsNoPlainFileNameAndFitsARecordsNameToOne) {
    for (const char* name : {"Smith/Jones", "a\\b", "c:d", "..", "x?", "tab\there", "<", "a,b"})
        EXPECT_FALSE(report::exportPath("/tmp/out", name)) << name;
    EXPECT_EQ(report::exportPath("/tmp/out", "Responses for O'Neil & Sons.csv"),
              "/tmp/out/Responses for O'Neil & Sons.csv");
    for (const QString name :
         {"Smith/Jones", "a\\b", "c:d", "..", "x?", "tab\there", "<", "a,b", "...", "Kelbo, \"Courts\""})
        EXPECT_TRUE(report::exportPath("/tmp/out", report::fileNameFrom(name))) << name.toStdString();
    EXPECT_EQ(report::fileNameFrom("Sites for Kelbo, \"Courts\" Service.csv"), "Sites for Kelbo_ 'Courts' Service.csv");
}

TEST(Csv, ATextThatASpreadsheetWouldTakeForAFormulaStaysText) {
    const QString path = QDir::temp().filePath("qvt-formula-%1.csv").arg(QCoreApplication::applicationPid());
    const auto removed = qScopeGuard([&] { QFile::remove(path); });
    report::writeCsv(path, {"SITE", "PHONE", "NOTE", "AT", "TAB", "AMOUNT"},
                     {{R"(=HYPERLINK("http://x.example/","Fernhill"))", "+61 2 5550 1234", "-less", "@home", "\tlead",
                       db::Value(-5)}});
    EXPECT_EQ(readByPython(path).split('\n').last(),
              R"('=HYPERLINK("http://x.example/","Fernhill")|'+61 2 5550 1234|'-less|'@home|')"
              "\tlead|-5");
}

TEST(ContractorExports, ANameWithCharactersThatNoFileNameTakesIsWrittenWithThemReplacedAndAReaderParsesIt) {
    test::Desk desk(test::Sandbox::Data::Demo);
    desk.db.execute(R"(UPDATE QVTCONTRACTOR SET NAME='Smith/Jones, "Courts"' WHERE ID=:ID)",
                    {{"ID", demo::contractor::clearflow}});
    desk.db.execute(R"(UPDATE QVTCONTRACTOR SET NAME='O"Neil Plumbing' WHERE ID=:ID)",
                    {{"ID", demo::contractor::anchor}});
    desk.db.execute(R"(UPDATE QVTCONTRACTORRESP SET DESCRIPTION='Said "later"' || ASCII_CHAR(13) || ASCII_CHAR(10)
                       || 'then rang' WHERE FKCONTRACTOR=:ID)",
                    {{"ID", demo::contractor::clearflow}});
    desk.login("ADM", "DBADMIN").menu("Contractors > Contractor Details");
    const QString folder = settings.ExportDir;
    const auto files = [&] { return QDir(folder).entryList(QDir::Files); };

    desk.grid("IB_QContractorListing").select("ID", demo::contractor::clearflow);
    desk.tab("Responses").grid("IB_QContResponses").popup("Export Responses");
    desk.expectDialog().says("Export complete").answer("Cancel");
    EXPECT_EQ(files(),
              (QStringList{"Responses for Smith_Jones_ 'Courts'.csv", "Responses for Smith_Jones_ 'Courts'.SCH"}));
    EXPECT_FALSE(QDir(folder + "/Responses for Smith").exists());
    for (const QString& file : files())
        QFile::remove(folder + "/" + file);

    desk.grid("IB_QContResponses").popup("Export Qualifications");
    desk.expectDialog().says("Export complete").answer("Cancel");
    EXPECT_EQ(files(),
              (QStringList{"Certificates for Active Contractors.csv", "Certificates for Active Contractors.SCH"}));
    const QString expiry = QDate::currentDate().addDays(200).toString("d/MM/yyyy");
    QStringList certificates = readByPython(folder + "/Certificates for Active Contractors.csv").split('\n');
    EXPECT_EQ(certificates.takeFirst(), "CONTRACTOR|CERTIFICATION|CERTNAME|CERTNO|EXPIRY");
    certificates.sort();
    EXPECT_EQ(certificates, (QStringList{"Foxglove Pest Control|CHEMCERT|Luca Dwyer|C-2001|" + expiry,
                                         "O\"Neil Plumbing|RISI|Frank Dwyer|R-1001|" + expiry}));
    EXPECT_TRUE(desk.profile.launches.isEmpty());

    desk.db.execute("UPDATE QVTCONTRACTOR SET NAME='Clearflow' WHERE ID=:ID", {{"ID", demo::contractor::clearflow}});
    desk.grid("IB_QContractorListing")
        .select("ID", demo::contractor::brightwire)
        .select("ID", demo::contractor::clearflow);
    desk.tab("Responses").grid("IB_QContResponses").popup("Export Responses");
    desk.expectDialog().says("Export complete").answer("Yes");
    const QStringList responses = readByPython(folder + "/Responses for Clearflow.csv").split('\n');
    ASSERT_GT(responses.size(), 1);
    EXPECT_EQ(responses[0].section('|', 4, 4), "RESPONSE");
    for (const QString& line : responses.mid(1))
        EXPECT_EQ(line.section('|', 4, 4), "Said \"later\" then rang");
    EXPECT_EQ(desk.profile.launches.size(), 1);
}
