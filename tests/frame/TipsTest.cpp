#include "QVT/core/tools/Tips.h"
#include "QVT/core/Settings.h"
#include "tests/desk/Desk.h"

#include <QDialog>
#include <QLabel>
#include <QSettings>

using namespace test;

namespace {

QString shownTip(const TTips& tips) {
    return tips.dialog() ? tips.dialog()->findChild<QLabel*>("TipLabel")->text() : QString();
}

TEST(Tips, TheCurrentTipWrapsAndFollowsTheListAndAMissingTipShowsNothing) {
    Profile profile;
    profile.write("tips.ini", "[OTHER]\na=not a tip\n[TIPS]\nzz=First & only\naa=Second\nmm=Third\n");
    TTips tips;
    tips.RegParentKey = profile.path("tips.ini");
    tips.UseRegistry = true;
    tips.loaded();
    EXPECT_TRUE(tips.Tips().isEmpty()) << "no section named";
    tips.RegSubKey = "TIPS";
    tips.LoadTips();
    ASSERT_EQ(tips.Tips(), (QStringList{"First & only", "Second", "Third"})) << "in the file's order";

    tips.setCurrentTip(5);
    EXPECT_EQ(tips.CurrentTip(), 0);
    tips.setCurrentTip(2);
    Driver user;
    user.run([&] { tips.ShowTip(); }).expectWindow("Tip of the Day");
    EXPECT_EQ(shownTip(tips), "Third");
    user.click("Next Tip");
    EXPECT_EQ(tips.CurrentTip(), 0);
    EXPECT_EQ(shownTip(tips), "First & only");
    QDialog* shown = tips.dialog();
    user.run([&] { tips.ShowTip(); });
    EXPECT_EQ(tips.dialog(), shown) << "one window at a time";
    bool closing = false;
    tips.OnCloseDialog = [&] { closing = true; };
    user.click("Close");
    EXPECT_TRUE(closing);
    EXPECT_EQ(tips.dialog(), nullptr);

    tips.setTips({"1", "2", "3", "4", "5"});
    tips.setCurrentTip(4);
    tips.setTips({"One", "Two"});
    EXPECT_EQ(tips.CurrentTip(), 1);
    tips.setTips({});
    tips.setCurrentTip(0);
    user.run([&] { tips.ShowTip(); }).expectNoDialog();
    EXPECT_EQ(tips.dialog(), nullptr);
}

TEST(Tips, TheHelpMenuShowsTheInstallationsTipsAndRemembersTheNextAndWhetherAtStart) {
    Desk desk;
    // The installation has no tips file.
    desk.login("OP1", "OPERATOR").menu("Help > Show Tip of the Day").expectNoDialog();
    EXPECT_FALSE(desk.frontCaption().startsWith("Tip of the Day"));

    desk.profile.write("tips.ini", "[TIPS]\n1=Press F6 for a new callout.\n2=Press F9 to save the job.\n"
                                   "3=A red bar marks a job that is on hold.\n");
    platform::overrideDeployment("Folders/Tips", desk.profile.path("tips.ini"));
    desk.login("OP1", "OPERATOR").menu("Help > Show Tip of the Day").expectWindow("Tip of the Day");
    EXPECT_TRUE(desk.sees("Press F6 for a new callout."));
    desk.click("Next Tip");
    EXPECT_TRUE(desk.sees("Press F9 to save the job."));
    desk.screenshot("tip-of-the-day");
    desk.setChecked("Show Tips on Startup", true).click("Close");
    const QSettings state(settings.SessionDir + "/startuptips.ini", QSettings::IniFormat);
    EXPECT_EQ(state.value("TIPS/NextTip").toInt(), 2);
    EXPECT_EQ(state.value("TIPS/ShowOnStartup").toInt(), 1);
    EXPECT_TRUE(desk.menuItem("Help > Show Startup Tips").checked);

    desk.login("OP1", "OPERATOR").expectWindow("Tip of the Day");
    EXPECT_TRUE(desk.sees("A red bar marks a job that is on hold.")) << "the next one, at start";
    desk.click("Next Tip");
    EXPECT_TRUE(desk.sees("Press F6 for a new callout.")) << "past the last comes the first";
    desk.press("Esc").menu("Help > Show Startup Tips");
    EXPECT_EQ(QSettings(settings.SessionDir + "/startuptips.ini", QSettings::IniFormat).value("TIPS/NextTip"), 1)
        << "Escape keeps the place as Close does";
    EXPECT_FALSE(desk.menuItem("Help > Show Startup Tips").checked);
    EXPECT_EQ(QSettings(settings.SessionDir + "/startuptips.ini", QSettings::IniFormat).value("TIPS/ShowOnStartup"), 0);
    desk.login("OP1", "OPERATOR").expectNoDialog();
    EXPECT_FALSE(desk.frontCaption().startsWith("Tip of the Day"));
}

} // namespace
