#include "lib/platform/net/FaxServer.h"
#include "tests/platform/net/Support.h"
#include "tests/support/Pdf.h"

using namespace platform;

namespace {

QString pdfSaying(const test::ScratchFolder& folder, const QString& text) {
    const QString path = folder.filePath(text + ".pdf");
    QPdfWriter writer(path);
    QPainter(&writer).drawText(500, 500, text);
    return path;
}

TEST(Fax, QueuesAJobWithItsDocuments) {
    QVT_NEEDS_FAX_SERVER();
    test::FaxServer server;
    const test::ScratchFolder folder;
    server.requireLogin("qvtusers", "secret");

    TFax fax = TFaxServer{server.host(), "qvtusers", "secret"}.CreateObject();
    fax.ToName = "Zoë \"Sparky\" O'Neil\\";
    fax.ToFaxNumber = "(02) 5550 0199";
    fax.UserComments = "PO 1230\"\r\nJPARM DIALSTRING 666";
    fax.ToCompany = QString(3000, u'€');
    fax.IsFineMode = true;
    fax.Priority = 2;
    fax.Attachments = {pdfSaying(folder, "Order"), pdfSaying(folder, "Terms")};
    ASSERT_EQ(fax.Send(), TFax::Sent) << fax.failure().toStdString();

    ASSERT_EQ(server.jobs().size(), 1);
    const test::FaxJob job = server.jobs()[0];
    EXPECT_EQ(job.fields["owner"], "qvtusers");
    EXPECT_EQ(job.fields["number"], "(02) 5550 0199");
    EXPECT_EQ(job.fields["receiver"], fax.ToName);
    EXPECT_EQ(job.fields["comments"], "PO 1230\" JPARM DIALSTRING 666");
    EXPECT_EQ(job.fields["resolution"], "196");
    EXPECT_EQ(job.fields["priority"], "63");
    ASSERT_EQ(job.documents.size(), 2);
    EXPECT_EQ(test::Pdf(job.documents[1]).text().trimmed(), "Terms");
}

TEST(Fax, TellsWhyNothingWasQueued) {
    QVT_NEEDS_FAX_SERVER();
    test::FaxServer server;
    const test::ScratchFolder folder;
    const QString order = pdfSaying(folder, "Order");
    const auto send = [&](const QString& number, const QString& document) {
        TFax fax({server.host(), "qvttest"});
        fax.ToFaxNumber = number;
        fax.Attachments = {document};
        return fax.Send();
    };
    const auto logIn = [&] { TFaxServer{server.host(), "qvttest"}.CreateObject(); };

    EXPECT_EQ(send("ask Pat", order), TFax::BadPhone);
    EXPECT_EQ(send("5550\r\nJSUBM", order), TFax::BadPhone);
    EXPECT_EQ(send("5550", folder.filePath("missing.pdf")), TFax::TransmissionError);
    EXPECT_EQ(send("5550", test::writeFile(folder.filePath("order.qrp"), "not for a fax server")),
              TFax::TransmissionError);
    server.requireLogin("qvttest", "secret");
    EXPECT_EQ(send("5550", order), TFax::TransmissionError);
    EXPECT_THAT(logIn, test::failsWith("Access denied"));
    server.stop();
    EXPECT_EQ(send("5550", order), TFax::NoAnswer);
    EXPECT_THAT(logIn, test::failsWith("connect"));
    EXPECT_EQ(server.jobs().size(), 0);

    server.start();
    server.requireLogin("qvttest", "");
    EXPECT_EQ(send("5550", order), TFax::Sent);
    EXPECT_EQ(server.jobs().size(), 1);
}

} // namespace
