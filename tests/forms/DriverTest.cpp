// Every window test trusts the driver to notice what goes wrong, and to nest windows as the real program does.
#include "tests/support/Driver.h"

#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

#include <gtest/gtest-spi.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct Frame : QMainWindow {
    Frame() {
        setWindowTitle("Frame");
        setCentralWidget(edit);
        forms::addItems(menuBar()->addMenu("&Jobs"), {{"&New...", "F6", [this] { onNew(); }},
                                                      forms::MenuItem("Recall", [] {}).enabled(false),
                                                      forms::MenuItem("Secret", [] {}).visible(false)});
        show();
    }
    QLineEdit* edit = new QLineEdit;
    forms::Handler onNew;
};

TEST(Driver, NestedWindowsReturnInnermostFirstAndGiveTheFocusBack) {
    test::Driver user;
    Frame frame;
    QStringList log;
    frame.onNew = [&] {
        forms::Dialog picker("Picker");
        forms::onKey(&picker, "F2", [&] {
            picker.closeWith(forms::mrOk);
            try {
                throw std::runtime_error("caught");
            } catch (const std::exception& error) {
                log << forms::prompt("Why", "Reason:").value_or("cancelled") << error.what();
            }
        });
        log << (picker.showModal() == forms::mrOk ? "picked" : "dropped");
    };

    user.type("Ab").press("F6").expectWindow("Picker").press("F2");
    EXPECT_THAT(log, ElementsAre());
    EXPECT_FALSE(std::current_exception());
    user.expectDialog("Why").says("Reason").enter("because").answer("OK");
    EXPECT_THAT(log, ElementsAre("because", "caught", "picked"));

    user.menu("Jobs > New").closeWindow().expectWindow("Frame").type("c").press("Num++");
    EXPECT_EQ(log.last(), "dropped");
    EXPECT_EQ(frame.edit->text(), "Abc+");
}

TEST(Driver, ChoosesFromAPopupWithTheFocusInPlace) {
    test::Driver user;
    Frame frame;
    bool ticked = false;
    const auto copy = [&] { ticked = forms::hasFocus(frame.edit) && forms::confirm("Copy", {"Sure?"}); };
    forms::setPopup(frame.edit,
                    {forms::submenu("Copy Job", {{"As Docket", [] {}}, {"As Parent", copy}}), forms::separator(),
                     forms::MenuItem("Tick", [] {}).checkedWhen([&] { return ticked; })});

    EXPECT_THAT(user.popupCaptions(), ElementsAre("Copy Job", "Tick"));
    user.popup("Copy Job > As Parent").expectDialog("Copy").answer();
    EXPECT_TRUE(user.popupItem("Tick").checked);
    EXPECT_TRUE(frame.edit->hasFocus());
}

TEST(Driver, WorksTheVisibleFieldsByTheirCaptions) {
    using namespace forms;
    test::Driver user;
    Dialog window("Call");
    Tabs{{"Caller", Column{edit("&Name:").readOnly(), edit("Name:"), check("Urgent"),
                           radios("Side:", {}, {{"Left"}, {"Right"}}), lookup("Trade:", {}, {{"Roof"}, {"Gas"}})}},
         {"Notes", memo("Name:")}}
        .attachTo(&window);
    user.run([&] { window.showModal(); });

    user.fill("Name", "Bob").fill("Name:", "Ann").setChecked("Urgent", true).choose("Side", "Right");
    user.choose("Trade", "Gas");
    EXPECT_EQ(user.focused(), "Trade:");
    EXPECT_THAT(
        (QStringList{user.valueOf("Name"), user.valueOf("Urgent"), user.valueOf("Side"), user.valueOf("Trade")}),
        ElementsAre("Ann", "Y", "Right", "Gas"));
    EXPECT_EQ(user.tab("Notes").fill("Name", "a\nb").valueOf("Name"), "a\nb");
    EXPECT_FALSE(user.fieldState("Urgent").visible);
    user.press("Esc");
}

TEST(Driver, FailsOnWhatAPersonCouldNotDoOrDidNotExpect) {
    test::Driver user;
    Frame frame;
    const auto failure = [](const std::function<void()>& steps) -> std::string {
        try {
            steps();
            return {};
        } catch (const test::StepFailed& failed) {
            return failed.what();
        }
    };

    EXPECT_THAT(failure([&] { user.menu("Jobs > Recall"); }), HasSubstr("disabled"));
    EXPECT_THAT(failure([&] { user.menu("Jobs > Secret"); }), HasSubstr("no menu item"));

    frame.onNew = [] {
        while (!forms::ask("Nag", {"Well?"})) {
        }
    };
    EXPECT_THAT(failure([&] { user.press("F6").type("x"); }), HasSubstr("\"Nag\" (\"Well?\""));
    EXPECT_THAT(failure([&] { user.press("F6").expectDialog("Nag").says("Ill?"); }), HasSubstr("Ill?"));

    frame.onNew = [] { throw std::runtime_error("out of order"); };
    EXPECT_THAT(failure([&] { user.press("F6"); }), HasSubstr("out of order"));
    user.expectException("of order").press("F6").expectWindow("Frame");
}

TEST(Driver, ReportsWhatIsLeftAtTheEnd) {
    const auto leaveMessage = [] {
        test::Driver user;
        forms::Dialog window("Window");
        forms::onKey(&window, "F2", [] { forms::inform("Left", {"over"}); });
        user.run([&] { window.showModal(); }).press("F2");
    };
    EXPECT_NONFATAL_FAILURE(leaveMessage(), "Nobody answered the message \"Left\"");
    EXPECT_NONFATAL_FAILURE(test::Driver().expectException("lost"), "never came");
}

TEST(Driver, AStepLastsThroughTheProgramsOwnWaitsAndSeesItQuit) {
    test::Driver user;
    Frame frame;
    bool finished = false;
    frame.onNew = [&] {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        QApplication::processEvents();
        finished = true;
    };
    user.press("F6");
    EXPECT_TRUE(finished);
    EXPECT_FALSE(user.hasQuit());
    EXPECT_TRUE(user.run([] { QApplication::quit(); }).hasQuit());
}

} // namespace
