#include "QVT/dispatch/Email.h"
#include "QVT/core/Main.h"
#include "tests/dispatch/Office.h"

using namespace test;
using namespace testing;

TEST(Email, IsWellFormedAndKeepsOutsideTextOutOfItsMarkupAndHeaders) {
    Office desk;
    desk.mail();
    desk.leaveTestMode();
    desk.login("OP1", "OPERATOR");
    const QString file = desk.profile.write("secret folder/PO-1.pdf", "%PDF-1.4");
    const QString subject = "Site \"A\" <i>\r\nBcc: x@example.com " + QString(35, 'a') + "&&&" + QString(80, 'b');

    ASSERT_TRUE(EmailPurchaseOrder(subject, "pipe@example.com", "Pipe & <b>Söns", file).wait());

    const ReceivedMail mail = desk.mail().mails().value(0);
    EXPECT_EQ(mail.structure, "multipart/mixed(multipart/related(multipart/alternative(text/plain, text/html), "
                              "image/gif), application/pdf)");
    EXPECT_EQ(mail.sender, "callcentre@example.org");
    EXPECT_THAT(mail.recipients, ElementsAre("pipe@example.com"));
    EXPECT_EQ(mail.subject(), subject.left(70).replace("\r\n", " "));
    EXPECT_EQ(mail.attachments.value(0).name, "PO-1.pdf");
    EXPECT_THAT(mail.html, Says("Pipe &amp; &lt;b&gt;Söns</b>,|Site%20%22A%22%20%3Ci%3E%20Bcc|a&amp;&amp;\r\n&amp;b"));
    EXPECT_THAT(mail.html, Not(Says("<i>")));
    EXPECT_THAT(mail.text.simplified(), Says("Dear Pipe & <b>Söns,|confirmed acceptance|QVT Call Centre"));
}

TEST(Email, IsWordedByItsKindAndSentByTheSessionsDepartmentToTheTestRecipient) {
    Office desk;
    desk.mail();
    desk.login("AC1", "ACCOUNTS");
    const std::pair<DocumentKind, const char*> kinds[] = {
        {DocumentKind::JobComment, "Please find enclosed Paper . Yours faithfully QVT Accounts Department"},
        {DocumentKind::CurrentWork, "completed jobs are noted|insurance expiries"},
        {DocumentKind::Rcti, "shortly in accordance with your payment terms"},
        {DocumentKind::InvoiceReceived, "Your Paper . Your claim for payment"},
        {DocumentKind::FreeText, "Dear Ann, Paper . Own markup"},
        {DocumentKind::TaxInvoice, "Paper . for your review and processing."}};
    for (const auto& [kind, wording] : kinds) {
        ASSERT_TRUE(EmailDocument({kind, "Paper", "ann@example.com", "Ann", {}, "Own <i>markup</i>"}).wait());
        const ReceivedMail mail = desk.mail().mails().last();
        EXPECT_THAT(mail.text.simplified(), Says(wording));
        EXPECT_EQ(mail.sender, "accounts@example.org");
        EXPECT_THAT(mail.recipients, ElementsAre("qvt-test@example.org"));
    }
}

TEST(Email, ManyShareAFewConnectionsAndEachTellsItsOwnOutcome) {
    Office desk;
    desk.mail().refuse({"7@example.com"});
    desk.leaveTestMode();
    desk.login("AC1", "ACCOUNTS");

    desk.mail().hang();
    std::vector<MailTicket> tickets;
    for (int n = 0; n < 40; ++n)
        tickets.push_back(EmailDocument({.Address = QString("%1@example.com").arg(n), .showFailure = false}));
    EXPECT_EQ(Main->status(0), "Email Threads: 40");
    settings.SMTPHost = "127.0.0.1:1"; // those that wait have their own copy
    desk.closeWindow().expectDialog("Email Processing").answer("Cancel");
    desk.mail().resume();

    for (int n = 0; n < 40; ++n)
        EXPECT_EQ(bool(tickets[n].wait()), n != 7) << n;
    EXPECT_THAT(tickets[7].wait().error, Says("550"));
    EXPECT_EQ(Main->status(0), "Email Threads: 0");
    EXPECT_EQ(desk.mail().mails().size(), 39);
    EXPECT_LE(desk.mail().peakConnections(), 8); // the server sees a connection close a little late
}

TEST(Email, ClearsItsQueueRowOnlyOnceSentAndWarnsOfTheRowsLeft) {
    Office desk;
    desk.mail().refuse({"gone@example.com"});
    desk.leaveTestMode();
    desk.login("OP1", "OPERATOR");
    const qint64 sent = desk.db.insert("QVTBATCHES", {{"BTYPE", 1}, {"TABLEKEY", 1}});
    const qint64 refused = desk.db.insert("QVTBATCHES", {{"BTYPE", 1}, {"TABLEKEY", 2}});
    desk.db.execute("UPDATE QVTBATCHES SET USERCREATE='OP1'");
    desk.db.insert("QVTBATCHES", {{"BTYPE", 1}, {"TABLEKEY", 3}});

    desk.run([] { Main->part<TBatchProcessing>().LastBatchType = 1; });
    EmailDocument({.Address = "pipe@example.com", .BatchRowId = sent});
    EmailDocument({.Address = "gone@example.com", .BatchRowId = refused});
    desk.waitUntil([&] { return desk.hasDialog(); }).expectDialog().says("550").answer();
    desk.waitUntil([&] { return desk.hasDialog(); });
    desk.expectDialog("Batch Processing").says("1 record(s) not processed.").answer();

    EXPECT_THAT(desk.db.lines("SELECT TABLEKEY FROM QVTBATCHES ORDER BY 1"), ElementsAre("2", "3"));
    EXPECT_EQ(Main->part<TBatchProcessing>().LastBatchType, 0);
}
