#include "tests/support/Demo.h"
#include "tests/support/Paths.h"
#include "tests/walkthrough/Road.h"

using namespace test;
using namespace testing;

namespace {

const QStringList Documents{"anchor@example.net PO-0413080.pdf", "anchor@example.net RCTI-0413080.pdf",
                            "accounts@courts.example.com TaxInvoice-QVT0010010.pdf"};

void expectAll(const QString& text, const QStringList& parts) {
    for (const QString& part : parts)
        EXPECT_THAT(text.toStdString(), HasSubstr(part.toStdString()));
}

/// "recipients attachment" of each.
QStringList deliveries(const QList<ReceivedMail>& mails) {
    QStringList lines;
    for (const ReceivedMail& mail : mails)
        lines << (mail.recipients.join(' ') + ' ' + mail.attachments.value(0).name).trimmed();
    return lines;
}

/// The texts of each element, by its name.
QMultiMap<QString, QString> elementsOf(const QByteArray& document) {
    QMultiMap<QString, QString> texts;
    QString element, text;
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isEndElement())
            texts.insert(xml.name().toString(), std::exchange(text, {}));
        else
            text.clear();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

TEST(Walkthrough, ACallGoesFromThePhoneToTheFinanceSystem) {
    Road road("../walkthrough");
    const Call call;
    road.travel(call);

    EXPECT_EQ(road.rolesOf("OP3"), QStringList({"MANAGER", "OPERATOR"}));
    // As the README says: three contractors were mailed their work, and the two others' lists are still queued.
    EXPECT_EQ(std::ranges::count_if(
                  road.mail().mails(),
                  [](const ReceivedMail& mail) { return mail.subject().contains("Contractor Current Work"); }),
              3);
    EXPECT_EQ(road.db.value("SELECT COUNT(*) FROM QVTBATCHES WHERE BTYPE=1"), 2);
    EXPECT_EQ(road.stored("J.ID, JOBSTATUS, OPERATOR, FKCONTRACTOR, COMOPR, INVOPR, USERCHECK, INVAMOUNT"),
              "413080|F|OP1|3000|OP1|AC1|AC2|215.00");
    expectAll(road.purchaseOrder(), {"Anchor Plumbing", "Ashford Court House", call.problem, call.orderNo});
    expectAll(road.rcti(), {call.docket, "GST 21.50 Total incl GST $236.50"});
    expectAll(road.taxInvoice(), {"Kelbo Courts Service", call.orderNo, "Total Amount Due: 260.15"});
    EXPECT_THAT(deliveries(road.jobMails()), IsSupersetOf(Documents));
    // As the README says: the job's invoice and eight others went into one batch.
    EXPECT_EQ(road.db.value("SELECT COUNT(*) FROM QVTINVOICE WHERE FKBATCH = "
                            "(SELECT FKBATCH FROM QVTINVOICE WHERE FKJOB = " +
                            QString::number(demo::nextJob) + ")"),
              9);

    ASSERT_EQ(road.ftp().uploads().size(), 1);
    EXPECT_THAT(road.ftp().uploads()[0].bytes.toStdString(), ContainsRegex("413080-A-1077 +[0-9]{8} +236.50 +21.50"));
    ASSERT_EQ(road.adapter().requests().size(), 1);
    EXPECT_TRUE(elementsOf(road.adapter().requests()[0].body).contains("totalInvoiceAmt", "260.15"));
}

TEST(Walkthrough, AwkwardTextStaysText) {
    const QString awkward = "O'Né \"<b>&%1%s\" ../:ID;--";
    const QString header = "\r\nBcc: spy@example.com\r\n";
    // Each text is as long as its column allows, and so too long for the documents and the records.
    const auto filling = [](const QString& start, int width) { return start.leftJustified(width, 'W', true); };

    Road road("../walkthrough-awkward");
    road.lookAtEachWindow({}); // its texts are longer than any window is meant to show whole
    const QString site = filling("Ashford " + awkward + header, 100);
    road.db.update("QVTCLIENTSITES", demo::site::ashford, {{"NAME", site}});
    road.db.update("QVTCLIENT", demo::client::courts,
                   {{"NAME", filling(awkward + header, 50)}, {"SAPCODE", "<'\n&%é"}});
    road.db.update("QVTCONTRACTOR", demo::contractor::anchor, {{"NAME", filling(awkward + header, 100)}});
    road.db.execute("UPDATE QVTWORKORDER SET WORKORDER=:TEXT WHERE WORKORDER='JUS-UR'",
                    {{"TEXT", filling(awkward + "\r\n", 50)}});
    road.db.execute("UPDATE QVTADDRESS SET STREET1=:TEXT WHERE FKCLIENT=" + QString::number(demo::client::courts),
                    {{"TEXT", filling(awkward + header, 50)}});
    const QString story = awkward + "\n]]></longText>\n.\n" + QString("Water everywhere. ").repeated(25) + "The end";
    const Call call{.caller = filling(awkward, 101),
                    .orderNo = filling(awkward, 50),
                    .problem = story,
                    .location = awkward + "\nCellar",
                    .docket = filling(awkward, 50),
                    .workDone = story,
                    .batchNote = filling(awkward, 100)};
    road.travel(call);

    EXPECT_EQ(road.stored("JOBSTATUS, CALLERNAME, ORDERNO, INVNUMBER"),
              QStringList({"F", call.caller, call.orderNo, call.docket}).join('|'));
    EXPECT_EQ(road.stored("PROBLEM").remove('\r'), story);
    expectAll(road.purchaseOrder(), {awkward, "]]></longText>", "The end"});
    expectAll(road.rcti(), {awkward, "$236.50"});
    expectAll(road.taxInvoice(), {awkward, "260.15"});

    EXPECT_THAT(deliveries(road.jobMails()), IsSupersetOf(Documents));
    // As the README says: the job's invoice and eight others went into one batch.
    EXPECT_EQ(road.db.value("SELECT COUNT(*) FROM QVTINVOICE WHERE FKBATCH = "
                            "(SELECT FKBATCH FROM QVTINVOICE WHERE FKJOB = " +
                            QString::number(demo::nextJob) + ")"),
              9);
    for (const ReceivedMail& mail : road.mail().mails()) {
        SCOPED_TRACE(mail.subject().toStdString());
        EXPECT_THAT(mail.recipients, Not(Contains("spy@example.com")));
        EXPECT_FALSE(mail.headers.contains("Bcc"));
        EXPECT_FALSE(mail.html.contains("<b>&"));
    }
    expectAll(road.jobMails().value(0).subject(), {awkward});

    for (QDirIterator files(settings.DataDir, {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        EXPECT_THAT(QDir(settings.DataDir).relativeFilePath(files.next()).toStdString(),
                    MatchesRegex("(CallCentre|Accounts)/[A-Za-z0-9-]+\\.pdf"));

    const QFileInfoList exports = QDir(settings.SAPExportDir).entryInfoList({"*.int"});
    EXPECT_EQ(exports.size(), 2);
    for (const QFileInfo& file : exports)
        for (const QByteArray& record : readFile(file.filePath()).chopped(1).split('\n'))
            EXPECT_EQ(record.indexOf('\r'), record.startsWith("ARB") ? 194 : 200) << record.toStdString();

    const auto elements = elementsOf(road.adapter().requests().value(0).body);
    // The XML gives back every CR as it was stored.
    expectAll(elements.values("siteName").join('\n'), {site});
    expectAll(elements.values("longText").join('\n'), {road.stored("PROBLEM")});
}

} // namespace
