#include "lib/forms/Fields.h"
#include "tests/desk/Desk.h"

#include <QClipboard>
#include <QTextBlock>
#include <gmock/gmock.h>

using namespace test;
using namespace testing;

TEST(Spelling, TheCalloutMemosAreCheckedLiveAndByDialog) {
    Desk desk(Sandbox::Data::Demo);
    desk.login("OP1", "OPERATOR").press("F6").fill("PROBLEM", "adress and kitchn");
    const auto& problem = static_cast<forms::Memo&>(desk.field("PROBLEM"));
    const auto underlined = [&] { return problem.document()->firstBlock().layout()->formats().size(); };
    EXPECT_EQ(desk.valueOf("PROBLEM"), "address and kitchn");
    EXPECT_EQ(underlined(), 1);
    desk.popup("kitchen");
    EXPECT_EQ((*problem.dataSet())["PROBLEM"], "address and kitchen");
    EXPECT_THAT(desk.popupCaptions(), ElementsAre("Insert Standard Text", "Undo", "Spell Check", "Cut", "Copy", "Paste",
                                                  "Delete", "Select All"));

    desk.fill("PROBLEM", "leeky tap tap in Zorblat, qqq leeky Zorblat").popup("Spell Check").expectWindow("Spelling");
    desk.screenshot("spelling");
    desk.click("Options").screenshot("spelling-options");
    desk.click("Cancel").fill("Change to:", "leaky").click("Change All").click("Change").click("Add").click("Ignore");
    desk.expectDialog("Spelling").says("complete").answer();
    EXPECT_EQ((*problem.dataSet())["PROBLEM"], "leaky tap in Zorblat, qqq leaky Zorblat");

    // Only the selection is checked.
    desk.fill("LOCATION", "qqq hall").press("Ctrl+Shift+Left").popup("Spell Check");
    EXPECT_EQ(underlined(), 0);
    desk.expectDialog("Spelling").says("complete").answer().popup("Delete");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "hall");
    EXPECT_EQ(desk.popup("Undo").valueOf("LOCATION"), "qqq hall");
    desk.popup("Insert Standard Text").expectWindow("Standard Text Selector").click("Cancel");

    desk.configure([](Settings& s) { s.UseLiveSpellCheck = false; }).fill("PROBLEM", "adress ");
    EXPECT_EQ(desk.valueOf("PROBLEM"), "adress ");
    EXPECT_EQ(underlined(), 0);
    desk.press("Shift+F6").expectDialog("Cancel Job Creation").answer("OK");
}
