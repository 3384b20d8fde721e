#include "lib/report/Csv.h"
#include "lib/report/Files.h"
#include "lib/report/Report.h"
#include "tests/support/Process.h"

using namespace report;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(Csv, QuotesAreDoubledAndAnOutsideReaderGetsTheValuesBack) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("a.csv");
    writeCsv(path, {"ID", "WORKORDER", "CALLDATE", "COST"},
             {{7, "O'Brien \"7\", north", QDateTime(QDate(2026, 3, 5), QTime(14, 30)), 12.50_dec},
              {{}, "two\r\nlines", QDate(2026, 12, 25), {}}});
    EXPECT_EQ(contents(path), "\"ID\",\"WORKORDER\",\"CALLDATE\",\"COST\"\r\n"
                              "7,\"O'Brien \"\"7\"\", north\",5/03/2026 2:30 PM,12.50\r\n"
                              ",\"two\r\nlines\",25/12/2026,\r\n");
    const char* reader = "import csv, sys\nfor row in csv.reader(open(sys.argv[1], newline='')): print(row)";
    EXPECT_EQ(test::run("python3", {"-c", reader, path}).toStdString(),
              "['ID', 'WORKORDER', 'CALLDATE', 'COST']\n['7', 'O\\'Brien \"7\", north', '5/03/2026 2:30 PM', '12.50']\n"
              "['', 'two\\r\\nlines', '25/12/2026', '']\n");
}

TEST(Dif, OneVectorPerColumnWithNumbersAsValues) {
    const Table table{{"Code", 15, field("CODE")}, moneyCol("Cost", 25, "COST")};
    const QTemporaryDir folder;
    const QString path = folder.filePath("a.xls");
    writeDif(Report{.title = "Costs",
                    .data = rows({"CODE", "COST"}, {{"Say \"hi\"", 1234.50_dec}}),
                    .columnHeader = table.heads(),
                    .detail = table.cells()}
                 .prepare(),
             path);
    EXPECT_EQ(contents(path),
              "TABLE\r\n0,1\r\n\"Costs\"\r\nVECTORS\r\n0,2\r\n\"\"\r\nTUPLES\r\n0,2\r\n\"\"\r\nDATA\r\n0,0\r\n"
              "\"\"\r\n-1,0\r\nBOT\r\n1,0\r\n\"Code\"\r\n1,0\r\n\"Cost\"\r\n-1,0\r\nBOT\r\n1,0\r\n"
              "\"Say \"\"hi\"\"\"\r\n0,1234.50\r\nV\r\n-1,0\r\nEOD\r\n");
}
