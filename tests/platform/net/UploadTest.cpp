#include "lib/platform/net/Ftp.h"
#include "lib/platform/net/Http.h"
#include "tests/platform/net/Support.h"

using namespace platform;
using test::failsWith;

namespace {

struct Ftp : testing::Test {
    test::FtpServer server;
    test::ScratchFolder folder;
    Account account{server.host(), "qvt", "p@ss:/%41"};
    const QString payable = "/in/accounts_payable";
    const QByteArray records = QByteArray("Caf\xE9 00001014\r\n").repeated(20'000);
    const QString file = test::writeFile(folder.filePath("AP 000010#.int"), records);

    Ftp() { server.requireLogin(account.user, account.password); }
};

TEST_F(Ftp, PutsTheFileByteForByteInAsciiMode) {
    checkFtpFolder(account, payable);
    EXPECT_EQ(server.uploads().size(), 0);
    uploadByFtp(account, payable, file);
    const auto upload = server.uploads().value(0);
    EXPECT_EQ(upload.path, "/in/accounts_payable/AP 000010#.int");
    EXPECT_TRUE(upload.ascii);
    EXPECT_TRUE(upload.bytes == records);
}

TEST_F(Ftp, ReportsEachRefusalInTheServersWords) {
    EXPECT_THAT([&] { checkFtpFolder(account, "/in/nowhere"); }, failsWith("550 No such file or directory"));
    EXPECT_THAT([&] { uploadByFtp(account, "/in/nowhere", file); }, failsWith("550 No such file or directory"));
    EXPECT_THAT([&] { checkFtpFolder({server.host(), "qvt", "wrong"}, payable); }, failsWith("530 Login incorrect"));
    EXPECT_THAT([&] { checkFtpFolder(account, "/in\r\nDELE x"); }, failsWith("line break"));
    EXPECT_THAT([&] { checkFtpFolder({server.host(), "qvt\r\nDELE x"}, payable); }, failsWith("line break"));
    server.refuse({"AP 000010#.int"});
    EXPECT_THAT([&] { uploadByFtp(account, payable, file); }, failsWith("550 Permission denied"));
    EXPECT_EQ(server.uploads().size(), 0);
}

TEST(Http, PostsTheBytesAndKeepsTheQueryOutOfErrors) {
    test::AdapterServer server;
    server.requireLogin("qvt_soap", "s3cret&=");
    const QUrl url(server.address() + "/adapter?sap-user=qvt_soap&sap-password=s3cret%26%3D");
    const QByteArray body = QByteArray("<a>\xE9\0</a>\r\n", 11).repeated(200'000);
    const auto post = [&] { return httpPost(url, body, "text/xml"); };

    EXPECT_EQ(post(), "Message accepted");
    EXPECT_TRUE(server.requests().value(0).body == body);
    EXPECT_EQ(server.requests().value(0).headers["Content-Type"], "text/xml");

    const auto keepsTheSecret = testing::Not(failsWith("s3cret"));
    server.answer(500, "Message accepted");
    EXPECT_THAT(post, testing::AllOf(failsWith("500"), keepsTheSecret));
    server.stop();
    EXPECT_THAT(post, testing::AllOf(failsWith("connect"), keepsTheSecret));
}

TEST(Http, DownloadsThroughAProxyWithProgressWhereTheLengthIsKnown) {
    test::AdapterServer proxy;
    const QByteArray program(2'000'000, 'x');
    proxy.serve("/new/updater", program);
    qint64 percent = -1;
    const HttpOptions options{
        .proxyHost = "127.0.0.1", .proxyPort = proxy.port(), .progress = [&](qint64 received, qint64 length) {
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            percent = received * 100 / length;
        }};
    const QUrl url("http://updates.example.com/new/updater");

    EXPECT_TRUE(httpGet(url, options) == program);
    EXPECT_EQ(std::exchange(percent, -1), 100);
    EXPECT_EQ(proxy.requests().value(0).target, url.toString());

    proxy.hideLength();
    EXPECT_TRUE(httpGet(url, options) == program);
    EXPECT_EQ(percent, -1);

    EXPECT_THAT([&] { httpGet(url.resolved(QUrl("other")), options); }, failsWith("404"));
    EXPECT_THAT([&] { httpGet(QUrl("file:///etc/passwd")); }, failsWith("not supported"));
}

} // namespace
