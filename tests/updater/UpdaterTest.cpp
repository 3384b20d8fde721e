#include "lib/platform/InstallCodes.h"
#include "lib/platform/Machine.h"
#include "lib/platform/SettingsStore.h"
#include "tests/support/Driver.h"
#include "tests/support/Paths.h"
#include "tests/support/Process.h"
#include "tests/support/Profile.h"
#include "updater/UpdaterWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <sys/stat.h>

using namespace platform;

namespace {

ino_t inode(const QString& path) {
    struct stat facts {};
    return lstat(QFile::encodeName(path).constData(), &facts) == 0 ? facts.st_ino : 0;
}

/// An installation that the user may write, with the helper and the public key, and a release on a loopback web
/// server, signed with the key's private half.
struct UpdaterTest : testing::Test {
    test::Profile profile;
    QString installation = profile.path("opt/qvt");
    QString released = profile.path("site/dmdocuments/updates");
    QString downloads = profile.path("downloads");
    test::ReservedPort port;
    QProcess web;

    UpdaterTest() {
        QDir().mkpath(installation);
        QDir().mkpath(released);
        QDir().mkpath(downloads);
        QFile::copy(test::buildPath("bin/qvt-install"), installation + "/qvt-install");
        test::run(test::sourcePath("scripts/sign-release"),
                  {"--new-key", profile.path("private.pem"), installation + "/" + install::publicKeyName});
        profile.write("opt/qvt/qvt", "old program");
        profile.write("opt/qvt/qvtdll.so", "old library");
        overrideDeployment("Updates/Host", "http://127.0.0.1:" + QString::number(port.number()));
        overrideDeployment("Updates/Folder", "updates");
        overrideDeployment("Updates/InstallRoot", profile.path("opt"));
        // This computer is the administrators', which downloads without the proxy.
        overrideDeployment("Workstations/Administrator", computerName());
        SettingsStore().setText("FilePaths/DownLoadDir", downloads);
        // The helper really runs.
        setLauncher([](Launch launch) { return spawn(launch); });
    }

    ~UpdaterTest() override { setLauncher({}); }

    void release(const QString& name, const QByteArray& bytes) {
        test::writeFile(released + "/" + name, bytes);
        test::run(test::sourcePath("scripts/sign-release"), {profile.path("private.pem"), released + "/" + name});
    }

    void serve() {
        test::startServer(web, "python3",
                          {"-m", "http.server", "--bind", "127.0.0.1", "--directory", profile.path("site"),
                           QString::number(port.number())},
                          SIGTERM);
        test::pollUntil([this] { return port.listening(); }, "the web server does not listen");
    }

    int helper(const QStringList& arguments) { return QProcess::execute(installation + "/qvt-install", arguments); }
};

TEST_F(UpdaterTest, ASignedReleaseInstallsTheSameBytesAsANewFile) {
    const QByteArray program = QByteArray("new program ").repeated(40000);
    release("qvt", program);
    serve();
    const ino_t before = inode(installation + "/qvt");
    TSDIAppForm window;
    test::Driver user;
    user.run([&] { window.show(); });
    EXPECT_TRUE(user.sees("QVT application is installed"));
    user.screenshot("updater");
    user.click("Update QVT");

    EXPECT_TRUE(window.Memo1->toPlainText().endsWith("Application qvt Updated..."))
        << window.Memo1->toPlainText().toStdString();
    EXPECT_EQ(test::readFile(installation + "/qvt"), program);
    EXPECT_NE(inode(installation + "/qvt"), before);
    EXPECT_EQ(QFileInfo(installation + "/qvt").permissions() & QFile::ExeOwner, QFile::ExeOwner);
    EXPECT_TRUE(window.Button1->isEnabled());
    EXPECT_EQ(window.ProgressBar1->value(), 0);
}

TEST_F(UpdaterTest, OneByteChangedAfterSigningIsNotInstalled) {
    release("qvtdll.so", "new library");
    test::writeFile(released + "/qvtdll.so", "new librarz");
    serve();
    TSDIAppForm window;
    test::Driver user;
    user.run([&] { window.show(); }).click("Update Reports");

    const QString log = window.Memo1->toPlainText();
    EXPECT_THAT(log.toStdString(), testing::HasSubstr("Application qvtdll.so not updated: the release's signature"));
    EXPECT_FALSE(log.contains("Updated..."));
    EXPECT_EQ(test::readFile(installation + "/qvtdll.so"), "old library");
}

TEST_F(UpdaterTest, AFileThatTheServerHasNotLeavesTheErrorInTheLogAndTheButtonReady) {
    serve();
    TSDIAppForm window;
    test::Driver user;
    user.run([&] { window.show(); }).click("Update QVT");

    EXPECT_THAT(window.Memo1->toPlainText().toStdString(), testing::HasSubstr("404"));
    EXPECT_TRUE(window.Button1->isEnabled());
    EXPECT_EQ(window.ProgressBar1->value(), 0);
    EXPECT_EQ(test::readFile(installation + "/qvt"), "old program");
}

TEST_F(UpdaterTest, ARefusedElevationReadsAsNotUpdated) {
    release("qvt", "new program");
    serve();
    // pkexec says 126 when the user dismisses its question.
    setLauncher([](const Launch&) { return Launched{"pkexec failed with code 126", 126}; });
    TSDIAppForm window;
    test::Driver user;
    user.run([&] { window.show(); }).click("Update QVT");

    EXPECT_THAT(window.Memo1->toPlainText().toStdString(),
                testing::HasSubstr("not updated: permission to install was refused"));
    EXPECT_EQ(test::readFile(installation + "/qvt"), "old program");
}

TEST_F(UpdaterTest, TheHelperTakesOnlyTheReleasesNamesAndRegularFiles) {
    release("qvt", "new program");
    QFile::copy(released + "/qvt", downloads + "/qvt");
    QFile::copy(released + "/" + install::manifestName, downloads + "/" + install::manifestName);
    QFile::copy(released + "/" + install::signatureName, downloads + "/" + install::signatureName);
    for (const char* name : {"qvt-install", "release-key.pem", "../qvt", "", "QVT"})
        EXPECT_EQ(helper({downloads, name}), install::BadName) << name;
    EXPECT_EQ(helper({downloads}), install::BadName);

    // A link, even to the right bytes, is refused: what it points to could change between the check and the copy.
    QFile::rename(downloads + "/qvt", profile.path("elsewhere"));
    QFile::link(profile.path("elsewhere"), downloads + "/qvt");
    EXPECT_EQ(helper({downloads, "qvt"}), install::IoError);
    EXPECT_EQ(test::readFile(installation + "/qvt"), "old program");

    QFile::remove(downloads + "/qvt");
    QFile::copy(profile.path("elsewhere"), downloads + "/qvt");
    EXPECT_EQ(helper({downloads, "qvtdll.so"}), install::IoError) << "it has not been downloaded";
    test::writeFile(downloads + "/" + install::signatureName, QByteArray(64, 'x'));
    EXPECT_EQ(helper({downloads, "qvt"}), install::BadSignature);
    QFile::remove(downloads + "/" + install::signatureName);
    QFile::copy(released + "/" + install::signatureName, downloads + "/" + install::signatureName);
    EXPECT_EQ(helper({downloads, "qvt"}), install::Installed);
    EXPECT_EQ(test::readFile(installation + "/qvt"), "new program");
    EXPECT_EQ(QDir(installation).entryList(QDir::Hidden | QDir::Files).filter(".qvt.").size(), 0);
}

TEST_F(UpdaterTest, QuickSupportWithoutItsClientSaysSo) {
    TSDIAppForm window;
    test::Driver user;
    user.run([&] { window.show(); }).menu("Help > Quick Support");
    user.expectDialog("File Not Found").says("Quick Support application missing.").answer("OK");
    user.menu("Help > About");
    user.screenshot("updater-about");
    EXPECT_TRUE(user.sees("1.0.0") || user.sees("No version data saved in exe file."));
    user.click("OK");
}

} // namespace
