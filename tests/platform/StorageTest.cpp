#include "lib/platform/Deployment.h"
#include "lib/platform/Paths.h"
#include "lib/platform/Secrets.h"
#include "tests/support/Profile.h"

#include <sys/stat.h>

using namespace platform;

namespace {

TEST(Deployment, TheOverlayReplacesSingleKeysAndKeepsPunctuation) {
    test::Profile profile;
    profile.write("deployment.ini", "; a comment\r\n[mail]\r\nPassword = a,b;c=\"%20\r\nUser=\r\n"
                                    "[Organisation]\nOfficeAddress=Level 2, 1 Street | Kelbo\n");
    reloadDeployment();
    EXPECT_EQ(deployment("Mail/Password"), "a,b;c=\"%20");
    EXPECT_EQ(deployment("Mail/User"), "");
    EXPECT_EQ(deployment("Mail/Host"), "127.0.0.1");
    EXPECT_EQ(deploymentList("Organisation/OfficeAddress"), QStringList({"Level 2, 1 Street", "Kelbo"}));
}

TEST(Deployment, NamesTheFolderOfTheMarkerFiles) {
    test::Profile profile;
    EXPECT_FALSE(markerExists("APARAbort.txt"));
    profile.write("markers/APARAbort.txt");
    EXPECT_TRUE(markerExists("APARAbort.txt"));
}

TEST(Secrets, GoToAnOwnerOnlyFileWhenNoServiceAnswers) {
    test::Profile profile;
    overrideDeployment("Secrets/Store", "keychain");
    profile.setVariable("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + profile.path("no-bus"));

    EXPECT_FALSE(readSecret("mail"));
    ASSERT_TRUE(writeSecret("mail", "pä\"ss"));
    ASSERT_TRUE(writeSecret("ftp", ""));
    EXPECT_EQ(readSecret("mail"), "pä\"ss");
    EXPECT_EQ(readSecret("ftp"), "");

    struct stat file {};
    ASSERT_EQ(stat(qPrintable(settingsDir() + "/secrets.json"), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}

} // namespace
