// Logins and files go encrypted to every mail and FTP server that offers it, and never to one that cannot be trusted.
#include "lib/platform/Deployment.h"
#include "lib/platform/net/Ftp.h"
#include "lib/platform/net/Mail.h"
#include "tests/platform/net/Support.h"

using namespace platform;
using test::failsWith;

namespace {

struct Tls : testing::Test {
    test::Certificates certificates;
    test::Certificates strangers; ///< another authority, which has not signed the servers' certificates
    test::MailServer mailServer;
    test::FtpServer ftpServer;
    test::ScratchFolder folder;
    const Account mailAccount{mailServer.host(), "vqxqvt", "Tmxvoe47"};
    const Account ftpAccount{ftpServer.host(), "qvt", "kdw1983"};
    const QString file = test::writeFile(folder.filePath("AP000010.int"), "00001014 2675.20\r\n");
    const Mail mail{.from = {"calls@example.org"}, .to = {{"pat@example.com"}}, .subject = "PO 1230", .text = "Hi"};

    Tls() {
        mailServer.requireLogin(mailAccount.user, mailAccount.password);
        ftpServer.requireLogin(ftpAccount.user, ftpAccount.password);
    }
    ~Tls() override { reloadDeployment(); }

    void requireTls() {
        for (test::Receiver* server : std::initializer_list<test::Receiver*>{&mailServer, &ftpServer})
            server->requireTls(certificates.certificate(), certificates.key());
    }
    void send() { sendMail(mailAccount, mail); }
    void upload() { uploadByFtp(ftpAccount, "/in/accounts_payable", file); }
};

TEST_F(Tls, AMailAndAnUploadGoEncryptedToServersThatRequireIt) {
    requireTls();
    overrideDeployment("Tls/CaFile", certificates.authority());
    send();
    upload();
    ASSERT_EQ(mailServer.mails().size(), 1);
    EXPECT_TRUE(mailServer.mails()[0].secure);
    EXPECT_EQ(mailServer.mails()[0].login, "vqxqvt");
    ASSERT_EQ(ftpServer.uploads().size(), 1);
    EXPECT_TRUE(ftpServer.uploads()[0].secure);
    EXPECT_EQ(ftpServer.uploads()[0].bytes, "00001014 2675.20\r\n");
}

TEST_F(Tls, AServerThatCannotBeVerifiedIsToldNothing) {
    const struct {
        QString authorities;
        const char* message;
    } cases[]{
        {"", "offers a secure connection, but its certificate cannot be verified"}, // only the system's authorities
        {strangers.authority(), "offers a secure connection, but its certificate cannot be verified"},
        {folder.filePath("missing.pem"), "cannot be read"},
    };
    requireTls();
    for (const auto& [authorities, message] : cases) {
        SCOPED_TRACE(authorities.toStdString());
        overrideDeployment("Tls/CaFile", authorities);
        EXPECT_THAT([&] { send(); }, failsWith(message));
        EXPECT_THAT([&] { upload(); }, failsWith(message));
    }
    EXPECT_EQ(mailServer.mails().size(), 0);
    EXPECT_EQ(ftpServer.uploads().size(), 0);
}

TEST_F(Tls, APlainServerIsRefusedOnlyWhereTlsIsRequired) {
    send();
    upload();
    overrideDeployment("Mail/RequireTls", "1");
    overrideDeployment("Ftp/RequireTls", "1");
    EXPECT_THAT([&] { send(); }, failsWith("does not offer a secure connection"));
    // Its answer to AUTH TLS would read like a wrong password.
    EXPECT_THAT([&] { upload(); }, testing::ThrowsMessage<NetworkError>(
                                       testing::AllOf(testing::HasSubstr("does not offer a secure connection"),
                                                      testing::Not(testing::HasSubstr("530")))));
    EXPECT_EQ(mailServer.mails().size(), 1);
    EXPECT_FALSE(mailServer.mails().value(0).secure);
    EXPECT_EQ(ftpServer.uploads().size(), 1);
    EXPECT_FALSE(ftpServer.uploads().value(0).secure);
}

} // namespace
