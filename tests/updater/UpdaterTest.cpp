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
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

    /// Signs the files as a release of that version, in the folder where they lie.
    void sign(const QString& folder, const QString& version, const std::map<QString, QByteArray>& files) {
        QStringList arguments{profile.path("private.pem"), version};
        for (const auto& [name, bytes] : files)
            arguments << test::writeFile(folder + "/" + name, bytes);
        test::run(test::sourcePath("scripts/sign-release"), arguments);
    }

    void release(const QString& name, const QByteArray& bytes, const QString& version = "2.0.0") {
        sign(released, version, {{name, bytes}});
    }

    void serve() {
        test::startServer(web, "python3",
                          {"-m", "http.server", "--bind", "127.0.0.1", "--directory", profile.path("site"),
                           QString::number(port.number())},
                          SIGTERM);
        test::pollUntil([this] { return port.listening(); }, "the web server does not listen");
    }

    int helper(const QStringList& arguments) { return QProcess::execute(installation + "/qvt-install", arguments); }
    int install(const QString& name) { return helper({downloads, name}); }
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
    release("qvtdll.so", "new library"); // a release, but without the program
    serve();
    TSDIAppForm window;
    test::Driver user;
    user.run([&] { window.show(); }).expectException("404").click("Update QVT");
    user.screenshot("updater-missing-file");

    EXPECT_THAT(
        window.Memo1->toPlainText().toStdString(),
        testing::HasSubstr(("qvt could not be downloaded from http://127.0.0.1:" + QString::number(port.number()) +
                            "/dmdocuments/updates/qvt: The requested URL returned error: 404")
                               .toStdString()));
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
    EXPECT_EQ(helper({downloads, "qvtdll.so"}), install::BadSignature) << "it is not part of the release";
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

TEST_F(UpdaterTest, OnlyANewerReleaseOrTheRestOfTheInstalledOneIsTaken) {
    const std::map<QString, QByteArray> two{{"qvt", "program 2"}, {"qvtdll.so", "library 2"}};
    struct Step {
        QString version;
        std::map<QString, QByteArray> files;
        QString name;
        int code;
    };
    const std::vector<Step> steps{
        {"1.0.0", {{"qvt", "program 1"}}, "qvt", install::NotNewer}, // the release the installation came with
        {"2.0.0", two, "qvt", install::Installed},
        {"2.0.0", two, "qvt", install::NotNewer},
        {"1.9.9", {{"qvtdll.so", "library 1.9.9"}}, "qvtdll.so", install::NotNewer},    // a replay: no older file
        {"2.0.0", {{"qvtdll.so", "library 2 again"}}, "qvtdll.so", install::NotNewer},  // nor one of another 2.0.0
        {"2.0.0", two, "qvtdll.so", install::Installed},                                // the rest of 2.0.0
        {"2.0.10", {{"qvtdll.so", "library 2.0.10"}}, "qvtdll.so", install::Installed}, // 10 is more than 0 or 9
        {"2.0.9", {{"qvt", "program 2.0.9"}}, "qvt", install::NotNewer},
    };
    for (const Step& step : steps) {
        QDir(downloads).removeRecursively();
        QDir().mkpath(downloads);
        sign(downloads, step.version, step.files);
        EXPECT_EQ(install(step.name), step.code) << step.version.toStdString() << " " << step.name.toStdString();
    }
    EXPECT_EQ(test::readFile(installation + "/qvt"), "program 2");
    EXPECT_EQ(test::readFile(installation + "/qvtdll.so"), "library 2.0.10");
    EXPECT_EQ(test::readFile(installation + "/" + install::recordName).split('\n').first(), "release 2.0.10");

    // A manifest without its version is not one, even signed.
    test::writeFile(downloads + "/" + install::manifestName, "");
    sign(downloads, "3", {{"qvt", "program 3"}});
    QFile manifest(downloads + "/" + install::manifestName);
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    const QByteArray versionless = manifest.readAll().split('\n').mid(1).join('\n');
    manifest.close();
    test::writeFile(downloads + "/" + install::manifestName, versionless);
    test::run("openssl", {"pkeyutl", "-sign", "-rawin", "-inkey", profile.path("private.pem"), "-in",
                          downloads + "/" + install::manifestName, "-out", downloads + "/" + install::signatureName});
    EXPECT_EQ(install("qvt"), install::BadSignature);
}

TEST_F(UpdaterTest, TwoHelpersAtOnceEndWithTheNewerReleaseInstalled) {
    // While another holds the installation, both wait; whichever goes first, the older never lands over the newer.
    const int held = open(QFile::encodeName(installation).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const QString waiting = ":" + QString::number(inode(installation)) + " ";
    const auto waiters = [&] {
        return QString::fromLatin1(test::readFile("/proc/locks")).split('\n').filter("->").filter(waiting).size();
    };
    std::map<QString, QProcess> helpers;
    for (const QString version : {"2.0.0", "3.0.0"}) {
        const QString folder = profile.path("downloads-" + version);
        QDir().mkpath(folder);
        sign(folder, version, {{"qvt", ("program " + version).toUtf8()}});
        QProcess& each = helpers[version];
        each.start(installation + "/qvt-install", {folder, "qvt"});
        ASSERT_TRUE(each.waitForStarted());
        const qsizetype before = helpers.size() - 1;
        test::pollUntil([&] { return waiters() > before; }, "the helper of " + version + " does not wait");
    }
    close(held);
    std::set<int> codes;
    for (auto& [version, each] : helpers) {
        ASSERT_TRUE(each.waitForFinished(60000));
        codes.insert(each.exitCode());
    }
    EXPECT_TRUE(codes == std::set<int>{install::Installed} ||
                codes == (std::set<int>{install::Installed, install::NotNewer}));
    EXPECT_EQ(test::readFile(installation + "/qvt"), "program 3.0.0");
    EXPECT_EQ(test::readFile(installation + "/" + install::recordName).split('\n').first(), "release 3.0.0");
}

TEST_F(UpdaterTest, ThroughTheWindowAReplayReadsAsNotUpdated) {
    release("qvt", "program 2");
    QFile::copy(released + "/qvt", downloads + "/qvt");
    QFile::copy(released + "/" + install::manifestName, downloads + "/" + install::manifestName);
    QFile::copy(released + "/" + install::signatureName, downloads + "/" + install::signatureName);
    ASSERT_EQ(install("qvt"), install::Installed);
    serve();
    TSDIAppForm window;
    test::Driver user;
    user.run([&] { window.show(); }).click("Update QVT");
    EXPECT_THAT(window.Memo1->toPlainText().toStdString(),
                testing::HasSubstr("not updated: the release is not newer than the one installed"));
}

TEST_F(UpdaterTest, AsRootAKeyOrInstallationThatOthersMayChangeIsNotTrusted) {
    if (geteuid() != 0)
        GTEST_SKIP() << "the helper trusts by owner only when it runs as root";
    sign(downloads, "2.0.0", {{"qvt", "program 2"}});
    const QByteArray key = QFile::encodeName(installation + "/" + install::publicKeyName);
    const QByteArray folder = QFile::encodeName(installation);
    struct Case {
        const char* what;
        std::function<void()> spoil, mend;
    };
    const std::vector<Case> cases{
        {"key writable by others", [&] { chmod(key, 0666); }, [&] { chmod(key, 0644); }},
        {"key writable by its group", [&] { chmod(key, 0664); }, [&] { chmod(key, 0644); }},
        {"key of another user", [&] { ASSERT_EQ(chown(key, 65534, 0), 0); }, [&] { ASSERT_EQ(chown(key, 0, 0), 0); }},
        {"installation writable by others", [&] { chmod(folder, 0757); }, [&] { chmod(folder, 0755); }},
        {"installation of another user", [&] { ASSERT_EQ(chown(folder, 65534, 0), 0); },
         [&] { ASSERT_EQ(chown(folder, 0, 0), 0); }},
    };
    for (const Case& each : cases) {
        each.spoil();
        EXPECT_EQ(install("qvt"), install::Untrusted) << each.what;
        each.mend();
    }
    EXPECT_EQ(test::readFile(installation + "/qvt"), "old program");
    ASSERT_EQ(install("qvt"), install::Installed);

    // The record of what is installed, likewise: else a user could make an old release look new.
    const QByteArray record = QFile::encodeName(installation + "/" + install::recordName);
    ASSERT_EQ(chown(record, 65534, 0), 0);
    sign(downloads, "2.1", {{"qvt", "program 2.1"}});
    EXPECT_EQ(install("qvt"), install::Untrusted);
}

TEST_F(UpdaterTest, TheListedSizeIsCheckedBeforeReadingAndTheDigestIsStreamed) {
    // 8 GB where the release lists 11 bytes: refused at once, without reading it.
    sign(downloads, "2.0.0", {{"qvt", "new program"}});
    QFile huge(downloads + "/qvt");
    ASSERT_TRUE(huge.resize(qint64(8) << 30));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(install("qvt"), install::BadSignature);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(test::readFile(installation + "/qvt"), "old program");

    // A signed file larger than the memory the helper may have goes in whole.
    QDir(downloads).removeRecursively();
    QDir().mkpath(downloads);
    QByteArray big(96 << 20, 'q');
    big.replace(0, 12, "big program ");
    sign(downloads, "2.0.0", {{"qvt", big}});
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer reserves far more address space than any limit that would show the fault.
    EXPECT_EQ(install("qvt"), install::Installed);
#else
    // With less memory than the file, the helper can only take it block by block.
    EXPECT_EQ(QProcess::execute("bash", {"-c", "ulimit -v 65536 && exec \"$0\" \"$1\" qvt",
                                         installation + "/qvt-install", downloads}),
              install::Installed);
#endif
    EXPECT_EQ(QFileInfo(installation + "/qvt").size(), big.size());
    EXPECT_EQ(test::readFile(installation + "/qvt").left(12), "big program ");
    EXPECT_EQ(QDir(installation).entryList(QDir::Hidden | QDir::Files).filter(".qvt.").size(), 0);
}

TEST_F(UpdaterTest, AProxyPortThatIsNotANumberIsToldInTheLogAndNothingIsSaved) {
    TSDIAppForm window;
    test::Driver user;
    user.run([&] { window.show(); });
    window.Edit1->setText(profile.path("elsewhere"));
    window.Edit3->setText("90x");
    user.expectException("90x").click("Save");
    user.screenshot("updater-save-refused");
    EXPECT_THAT(window.Memo1->toPlainText().toStdString(),
                testing::HasSubstr("Not saved: '90x' is not a valid integer value for the proxy's port."));
    EXPECT_EQ(SettingsStore().text("FilePaths/DownLoadDir", {}), downloads);
}

} // namespace
