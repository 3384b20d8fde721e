#include "QVT/accounts/export/ExportRecords.h"
#include "QVT/core/Settings.h"
#include "tests/support/Profile.h"

namespace {

const ExportBatch batch{1234, QDateTime({2026, 3, 5}, {14, 7, 9})};

QStringList recordsOf(const ExportContent& content) {
    EXPECT_TRUE(content.records.endsWith("\r\n"));
    return QString::fromLatin1(content.records.chopped(2)).split("\r\n");
}

QString blanks(int count) {
    return QString(count, ' ');
}

db::Row apInvoice(const QString& docket, QDate authorised) {
    return db::Row::of({{"ID", 400010},
                        {"INVDATE", QDate(2026, 1, 1)},
                        {"AUTHORISED", db::Value(authorised, {16, 0})},
                        {"INVNUMBER", docket},
                        {"SAPCODE", "4711"},
                        {"TOTALNETCOST", 1234.5_dec},
                        {"GSTAMT", 123.45_dec},
                        {"WORKORDER", "JUS-UR"},
                        {"APGLCODE", "510100"}});
}

db::Row arJob(const char* invoice, int job, db::Decimal net, db::Decimal gst, const QString& description = "Done") {
    return db::Row::of({{"INVNO", invoice},
                        {"SAPCODE", "88"},
                        {"INVDATE", QDate(2026, 3, 4)},
                        {"JOBNO", job},
                        {"INVVAL", net},
                        {"INVVALGST", gst},
                        {"ITEMDESC", description},
                        {"INITPROB", "Leak"},
                        {"CALLERNAME", "Zoë"},
                        {"ORDERNO", nullptr},
                        {"WORKORDER", "HLT-UR"},
                        {"CALLDATE", db::Value({2026, 2, 1}, {9, 30})},
                        {"LOCATION", "Roof"},
                        {"FIRSTVISIT", nullptr},
                        {"NAMESITE", "A & B <Annexe>"},
                        {"ATTENTION", "Accounts\nPayable"},
                        {"ARGLCODE", "410200"}});
}

struct ExportRecords : testing::Test {
    ExportRecords() { LoadSettings(); }
    test::Profile profile;
};

TEST_F(ExportRecords, ApFileOfOneInvoiceIs808Bytes) {
    const ExportContent content = apContent(batch, {apInvoice("D-1", {2026, 1, 29})});
    EXPECT_EQ(content.records.size(), 808);
    EXPECT_EQ(content.total, 1357.95_dec);
    EXPECT_THAT(recordsOf(content),
                testing::ElementsAre(
                    "APB00123405032026140709" + blanks(177),
                    "APH0000000000004711400010-D-1" + blanks(30) + "01012026      1357.95       123.45" + blanks(107),
                    "API0000000000004711400010-D-1" + blanks(16) + "1234.50P1         123.45DCOM:400010; Vendor:D-1" +
                        blanks(17) + "00000510100" + blanks(33) + "JUS-UR" + blanks(41),
                    "APT001234000004      1357.95" + blanks(172)));
    EXPECT_EQ(recordsOf(apContent(batch, {})).at(1), "APT001234000002         0.00" + blanks(172));
}

TEST_F(ExportRecords, ApTakesALateAuthorisationsDateAndKeepsItsWidth) {
    const QStringList records = recordsOf(apContent(batch, {apInvoice("é\r\n4567890123456789012345", {2026, 1, 30})}));
    ASSERT_EQ(records.size(), 4);
    EXPECT_THAT(records, testing::Each(testing::SizeIs(200)));
    EXPECT_EQ(records[1].mid(19, 48), "400010-é  4567890123" + blanks(20) + "30012026");
}

TEST_F(ExportRecords, ArGroupsJobsByTaxInvoiceInRecordsAndXml) {
    const ExportContent content =
        arContent(batch, {arJob("QVTA7", 400010, 10.14_dec, 1.01_dec, "Tap\r\nfixed <&> \x01" + QString(40, 'x')),
                          arJob("QVTA7", 400020, 10.14_dec, 1.01_dec), arJob("QVT1030", 400030, -56, -5.6_dec)});
    EXPECT_EQ(content.total, -39.30_dec);
    const QStringList records = recordsOf(content);
    ASSERT_EQ(records.size(), 7);
    EXPECT_EQ(records[0], "ARB00123405032026" + blanks(177));
    EXPECT_EQ(records[1], "ARH0000000000000088QVTA7" + blanks(35) + "04032026        22.30         2.02" +
                              "Accounts Payable" + blanks(91));
    EXPECT_EQ(records[2], "ARI0000000000000088QVTA7" + blanks(23) +
                              "10.14S1           1.010400010:" + "Tap  fixed <&>  " + QString(16, 'x') + "00000410200" +
                              blanks(33) + "HLT-UR" + blanks(41));
    EXPECT_EQ(records[4].mid(67, 26), "       -61.60        -5.60");
    EXPECT_EQ(records[6], "ART001234000007       -39.30" + blanks(172));

    EXPECT_TRUE(content.xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ns:MT_QVT_AR xmlns:ns="));
    QMap<QString, QStringList> texts;
    QString element;
    QXmlStreamReader xml(content.xml);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            texts[element = xml.name().toString()] << "";
        else if (xml.isCharacters() && !xml.isWhitespace())
            texts[element].last() += xml.text();
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(texts["recordType"].join(""), "BHIIHIT");
    EXPECT_EQ(texts["totalInvoiceAmt"], QStringList({"22.30", "-61.60"}));
    EXPECT_EQ(texts["totalRecords"] + texts["totalBatchAmt"], QStringList({"7", "-39.30"}));
    EXPECT_EQ(texts["itemDescription"][0], "Tap\r\nfixed <&>  " + QString(40, 'x'));
    EXPECT_EQ(texts["siteName"][0], "A & B <Annexe>");
    EXPECT_EQ(texts["longText"][0], "JobNo: 400010\r\nProblem: Leak\r\n\r\nLocation: Roof\r\n\r\nCaller: Zoë\r\n"
                                    "CallDate: 01.02.2026 09:30:00\r\nFirst Visit: ");
    EXPECT_TRUE(content.xml.contains("Roof&#13;\n")) << "a CR is written as a reference";
}

} // namespace
