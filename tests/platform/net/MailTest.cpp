#include "lib/platform/net/Mail.h"
#include "tests/platform/net/Support.h"

#include <future>

using namespace platform;
using test::failsWith;

namespace {

struct Smtp : testing::Test {
    test::MailServer server;
    test::ScratchFolder folder;
    Account account{server.host()};
    Mail mail{.from = {"calls@example.org", "Tenvu Services"},
              .to = {{"pat@example.com"}},
              .subject = "PO 1230",
              .text = "Hello"};

    void send() { sendMail(account, mail); }
};

TEST_F(Smtp, DeliversEveryPartIntact) {
    QByteArray document(300'000, 0);
    std::iota(document.begin(), document.end(), 0);
    mail.sender = {"desk@example.org"};
    mail.replyTo = {"replies@example.org", "QVT"};
    mail.to << Mailbox{" lee@example.com ", R"(Lee "Sparky", Jr\)"};
    mail.organisation = "Veltrane Works";
    mail.priority = Mail::Priority::High;
    mail.preamble = "No HTML here.\n.\nSorry.";
    mail.text = "Café\n.\n" + QString(2000, 'x');
    mail.html = "<p>5 €</p>";
    mail.images = {{test::writeFile(folder.filePath("Logo.gif"), "GIF89a"), "imageLogo"},
                   {folder.filePath("gone.gif"), "gone"}};
    mail.attachments = {test::writeFile(folder.filePath("PO-1230.pdf"), document),
                        test::writeFile(folder.filePath("Zoë's \"notes\".txt"), "")};
    send();

    const auto got = server.mails().value(0);
    EXPECT_EQ(got.structure, "multipart/mixed(multipart/related(multipart/alternative(text/plain, text/html), "
                             "image/gif), application/pdf, text/plain)");
    EXPECT_EQ(got.sender, "calls@example.org");
    EXPECT_EQ(got.recipients, QStringList({"pat@example.com", "lee@example.com"}));
    EXPECT_EQ(got.headers["From"], "Tenvu Services <calls@example.org>");
    EXPECT_EQ(got.headers["Sender"], "desk@example.org");
    EXPECT_EQ(got.headers["Reply-To"], "QVT <replies@example.org>");
    EXPECT_EQ(got.headers["To"], R"(pat@example.com, "Lee \"Sparky\", Jr\\" <lee@example.com>)");
    EXPECT_EQ(got.headers["Organization"], "Veltrane Works");
    EXPECT_EQ(got.headers["X-Priority"], "1");
    EXPECT_EQ(got.preamble, "No HTML here.\r\n.\r\nSorry.");
    EXPECT_EQ(got.text, "Café\r\n.\r\n" + QString(2000, 'x'));
    EXPECT_EQ(got.html, mail.html);
    EXPECT_EQ(got.images.value(0).contentId, "<imageLogo>");
    EXPECT_EQ(got.attachments.value(0).name, "PO-1230.pdf");
    EXPECT_TRUE(got.attachments.value(0).bytes == document);
    EXPECT_EQ(got.attachments.value(1).name, "Zoë's \"notes\".txt");
}

TEST_F(Smtp, IsMixedOnlyWithAnAttachmentOrOnRequest) {
    mail.html = "<p>Hello</p>";
    send();
    mail.alwaysMixed = true;
    send();
    const QString related = "multipart/related(multipart/alternative(text/plain, text/html))";
    EXPECT_EQ(server.mails().value(0).structure, related);
    EXPECT_EQ(server.mails().value(1).structure, "multipart/mixed(" + related + ')');
}

TEST_F(Smtp, AnySubjectStaysInItsHeader) {
    mail.from.name = "Zoë\r\nBcc: thief@example.net";
    const std::pair<QString, QString> subjects[] = {
        {"Leak\r\nBcc: thief@example.net\n\nbody", "Leak Bcc: thief@example.net body"},
        {"=?utf-8?B?aGk=?=", "=?utf-8?B?aGk=?="},
        {QString("é€🔧").repeated(30), QString("é€🔧").repeated(30)},
        {QString(1500, 'a'), QString(1500, 'a')},
    };
    for (const auto& [given, read] : subjects) {
        mail.subject = given;
        send();
        const auto got = server.mails().last();
        EXPECT_EQ(got.subject(), read);
        EXPECT_FALSE(got.headers.contains("Bcc"));
    }
}

TEST_F(Smtp, SendsNothingWhenItCannotSendAll) {
    for (const char* address :
         {"", "pat", "a@example.com, b@example.com", "a@example.com>\r\nRCPT TO:<b@example.com"}) {
        mail.to = {{address}};
        EXPECT_THAT([&] { send(); }, failsWith("not a valid e-mail address")) << address;
    }
    server.refuse({"gone@example.com"});
    mail.to = {{"pat@example.com"}, {"gone@example.com"}};
    EXPECT_THAT([&] { send(); }, failsWith("550 No such mailbox"));
    mail.to.removeLast();
    mail.attachments = {folder.filePath("missing.pdf")};
    EXPECT_THAT([&] { send(); }, failsWith("missing.pdf"));
    EXPECT_EQ(server.mails().size(), 0);
}

TEST_F(Smtp, LogsInOnlyWithAPassword) {
    account.user = "qvt";
    send();
    server.requireLogin("qvt", "p@ss:wörd");
    EXPECT_THAT([&] { send(); }, failsWith("530"));
    EXPECT_THAT([&] { sendMail(account, mail, SmtpLogin::IfUserGiven); }, failsWith("535"));
    account.password = "p@ss:wörd";
    send();
    ASSERT_EQ(server.mails().size(), 2);
    EXPECT_EQ(server.mails()[0].login, "");
    EXPECT_EQ(server.mails()[1].login, "qvt");
}

TEST_F(Smtp, WorksFromManyThreadsAtOnce) {
    std::vector<std::future<void>> senders;
    for (int i = 0; i < 20; ++i)
        senders.push_back(std::async(std::launch::async, [&] { send(); }));
    EXPECT_EQ(server.waitForMails(20).size(), 20);
    for (auto& sender : senders)
        EXPECT_NO_THROW(sender.get());
}

} // namespace
