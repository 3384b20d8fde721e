// Keys, focus, dialogs, messages, layouts and wizards: all that needs no database.
#include "lib/forms/Message.h"
#include "lib/forms/Progress.h"
#include "lib/forms/TypedDate.h"
#include "lib/forms/Wizard.h"
#include "tests/support/Driver.h"
#include "tests/support/Screen.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

using namespace forms;
using testing::ElementsAre;

namespace {

class Windows : public testing::Test {
protected:
    Handler note(const QString& what) {
        return [this, what] { log << what; };
    }
    QString taken() { return std::exchange(log, {}).join(' '); }

    QStringList log;
    QMainWindow frame;
    test::Driver user;
};

TEST_F(Windows, AKeyGoesToTheInnermostUsableItem) {
    bool allowed = false;
    Edit* inner = nullptr;
    QWidget* panel = nullptr;
    Column{Column{edit("Inner:").as(inner), edit("Middle:")}.as(panel), edit("Outer:")}.attachTo(&frame);
    addItems(frame.menuBar()->addMenu("Jobs"),
             {{"Bar", "F2", note("bar")},
              {"Bar too", "F4", note("bar4")},
              MenuItem("Rule", "F7", note("bar7")).enabledWhen([&] { return allowed; })});
    setPopup(panel,
             {submenu("More", {{"Panel", "F2", note("panel")}}), MenuItem("Gone", "F3", note("gone")).visible(false)});
    setPopup(inner, {MenuItem("Inner", "F2", note("inner")).enabledWhen([&] { return allowed; })});
    onKeyDown(inner, [&](const QKeyEvent& key) { return key.key() == Qt::Key_F4 && (log << "hook", allowed); });
    frame.show();

    user.focusOn("Outer").press("F2").focusOn("Middle").press("F2").press("F3").focusOn("Inner").press("F2");
    user.press("F4").press("F7");
    EXPECT_EQ(taken(), "bar panel panel hook bar4");
    allowed = true;
    user.press("F2").press("F4").press("F7").press("Ctrl+F2");
    EXPECT_EQ(taken(), "inner hook bar7");

    user.run([&] { Dialog("Child", inner).showModal(); }).press("F2").press("F4").press("Esc");
    EXPECT_EQ(taken(), "");
}

TEST_F(Windows, EnterAndExitCountOnlyMovesInsideTheWindow) {
    bool refuses = false;
    const auto leave = [&] {
        log << "-a";
        if (refuses)
            refuse({"No", Kind::Warning, {"Stay."}});
    };
    Edit* far = nullptr;
    Column{edit("A:").onEnter(note("+a")).onExit(leave), edit("B:").onEnter(note("+b")).onExit(note("-b")),
           Tabs{{"One", edit("C:").onEnter(note("+c"))},
                {"Two", Column{edit("D:").onEnter(note("+d")), edit("E:").as(far)}}}}
        .attachTo(&frame);
    arrowsMoveFocus(&frame);
    frame.show();

    user.run([] { showMessage("Hello"); }).expectDialog().answer();
    EXPECT_EQ(taken(), "+a");
    refuses = true;
    user.press("Tab").expectDialog("No").answer();
    EXPECT_TRUE(user.isFocused("A"));
    refuses = false;
    user.press("Down").press("Down").run([&] { focus(far); });
    EXPECT_EQ(taken(), "-a -a +b -b +c");
    EXPECT_TRUE(user.isFocused("E"));
}

TEST_F(Windows, AHandlerMayDeleteItsOwnWindow) {
    for (const QString way : {"F2", "F3", "double click"}) {
        auto* window = new Dialog("Doomed");
        const Handler end = [&] { delete std::exchange(window, nullptr); };
        edit("A:").picker(end).onExit(note("exit")).attachTo(window);
        setPopup(window, {{"End", "F3", end}});
        window->show();
        way.size() == 2 ? user.press(way) : user.doubleClick(&user.field("A"));
        EXPECT_EQ(window, nullptr);
    }
    EXPECT_EQ(taken(), "");
}

struct Fussy : Dialog {
    Fussy() : Dialog("Fussy") {
        Column{edit("A:"), Row{button("Skip", [this] { closeWith(mrIgnore); }),
                               button("OK", [this] { closeWith(mrOk); }).isDefault()}}
            .attachTo(this);
    }
    void FormShow() override { onShow(); }
    bool FormCloseQuery() override { return agrees; }
    void FormClose() override { onClose(); }

    bool agrees = true;
    Handler onShow = [] {};
    Handler onClose = [] {};
};

TEST_F(Windows, ADialogClosesOnlyWhenItsHooksAgree) {
    Fussy dialog;
    ModalResult result = mrNone;
    const auto open = [&] { result = dialog.showModal(); };
    dialog.setEscapeResult(mrAbort);
    dialog.agrees = false;
    user.run(open).press("Esc").closeWindow().press("Return").expectWindow("Fussy");
    dialog.agrees = true;
    dialog.onClose = [] { throw std::runtime_error("unsaved"); };
    user.expectException("unsaved").press("Return").expectWindow("Fussy");
    dialog.onClose = note("closed");
    user.closeWindow();
    EXPECT_EQ(result, mrAbort);
    EXPECT_EQ(taken(), "closed");

    user.run(open).press("Return");
    EXPECT_EQ(result, mrOk);
    user.run(open).press("Tab").press("Return");
    EXPECT_EQ(result, mrIgnore);
    dialog.onShow = [&] { dialog.closeWith(mrNo); };
    user.run(open);
    EXPECT_EQ(result, mrNo);

    const QPointer<Fussy> modeless = new Fussy;
    modeless->setAttribute(Qt::WA_DeleteOnClose);
    modeless->show();
    user.press("Esc").waitUntil([&] { return !modeless; });
}

TEST_F(Windows, AMessageOrdersItsButtonsAndShowsPlainText) {
    ModalResult result = mrNone;
    const auto open = [&] {
        result =
            show({"Job", Kind::Confirmation, {"<b>A & B</b>"}, {{mrCancel, "Back"}, {mrOk, "Fax"}, {mrYes, "Print"}}});
    };
    EXPECT_THAT(user.run(open).expectDialog("Job").says("<b>A & B</b>").buttons(), ElementsAre("Print", "Fax", "Back"));
    // The driver answers messages only by their buttons.
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        user.settle();
    };
    press(Qt::Key_Return);
    EXPECT_EQ(result, mrYes);
    user.run(open).expectDialog("Job");
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    EXPECT_EQ(result, mrOk);
}

TEST_F(Windows, AMessageWrapsToFitTheSmallestDeskAndStandsInFrontOfAWindowThatStaysOnTop) {
    const QString longName = "/home/ann/.local/share/QVT/ReportDefs/" + QString(200, QChar(0xE9)) + ".def";
    const QStringList lines{"File could not be created: " + longName + " (File name too long)",
                            QString("a line of words ").repeated(60)};
    test::Prompt message = user.run([&] { showError("Error", lines); }).expectDialog("Error").says(longName);
    EXPECT_THAT(test::offScreenIn(*user.frontWindow()), testing::IsEmpty());
    EXPECT_LE(user.frontWindow()->frameGeometry().width(), 1000);
    message.answer();

    Dialog above("Always in front");
    above.stayOnTop();
    bool yes = false;
    user.run([&] { above.show(); }).run([&] { yes = ask("Asked", {"Where am I?"}); });
    user.expectDialog("Asked").answer("Yes");
    EXPECT_TRUE(yes);
}

TEST_F(Windows, AFormKeepsItsFieldsInLineAndTheirCaptionsWithThem) {
    Edit *first, *second, *unseen;
    Check* box;
    Form{Row{edit("No:").as(first), edit("Unseen:").as(unseen).hidden()}, edit("Longer caption:").chars(4).as(second),
         check("Box").as(box)}
        .attachTo(&frame);
    frame.resize(600, 400);
    frame.show();
    const auto left = [&](QWidget* widget) { return widget->mapTo(&frame, QPoint()).x(); };
    for (const char* caption : {"No:", "A caption longer than any other:"}) {
        first->setCaption(caption);
        user.settle();
        EXPECT_EQ(left(first), left(second));
        EXPECT_EQ(left(first), left(box));
    }
    EXPECT_LT(box->mapTo(&frame, QPoint()).y(), 100);
    EXPECT_FALSE(user.sees("Unseen"));
    unseen->show();
    EXPECT_TRUE(user.sees("Unseen"));
}

TEST_F(Windows, AWizardChecksAndSkipsItsPages) {
    Wizard wizard("New");
    Edit* number = nullptr;
    wizard.addPage("First", edit("Number:").as(number)).validate([&] { return !number->text().isEmpty(); });
    wizard.addPage("Second", edit("Extra:")).skipWhen([&] { return number->text() == "1"; });
    wizard.addPage("Third", edit("Note:")).onEnter(note("third"));
    wizard.onFinish(note("finished"));
    ModalResult result = mrNone;

    user.run([&] { result = wizard.showModal(); }).press("Return");
    EXPECT_EQ(wizard.currentPage(), 0);
    EXPECT_FALSE(user.button("Finish").enabled);
    user.type("1\n");
    EXPECT_TRUE(user.isFocused("Note"));
    user.press("Tab").press("Space").fill("Number", "2").click("Next >>");
    EXPECT_TRUE(user.isFocused("Extra"));

    number->setText("");
    user.press("Return", 2);
    EXPECT_EQ(wizard.currentPage(), 0);
    user.type("1\n\n");
    EXPECT_EQ(taken(), "third third third finished");
    EXPECT_EQ(result, mrOk);
}

TEST_F(Windows, NoTimerFiresAmidALongRun) {
    QTimer autoSave;
    autoSave.callOnTimeout(note("timer"));
    autoSave.start(0);
    Progress progress("Run", "Working", 2);
    progress.step();
    EXPECT_EQ(taken(), "");
}

/// A scroll bar's painting is kept for its look: each look must still come out as the style itself paints it.
TEST(Theme, AScrollBarLooksAsItsStylePaintsIt) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    QScrollBar bar(Qt::Vertical);
    bar.resize(16, 400);
    const auto painted = [&](const QStyle& style, int value, QStyle::State state) {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.rect = QRect(0, 0, 16, 400);
        option.orientation = Qt::Vertical;
        option.subControls = QStyle::SC_All;
        option.minimum = 0;
        option.maximum = 100;
        option.pageStep = 20;
        option.sliderPosition = option.sliderValue = value;
        option.state = state | QStyle::State_Enabled;
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
        return image;
    };
    const QStyle& ours = *QApplication::style();
    for (const int value : {0, 60, 0, 100})
        for (const QStyle::State state :
             {QStyle::State(QStyle::State_None), QStyle::State_MouseOver | QStyle::State_Sunken})
            EXPECT_EQ(painted(ours, value, state), painted(*fusion, value, state)) << value << ' ' << int(state);
    EXPECT_NE(painted(ours, 0, {}), painted(ours, 60, {}));
}

TEST(TypedDate, MayBeFollowedByATime) {
    const std::pair<QString, QString> cases[] = {
        {"5", "05.06.26 00:00:00"},
        {". 930", "17.06.26 09:30:00"},
        {"5.3.14  14:05:09", "05.03.14 14:05:09"},
        {"0503 12:10 AM", "05.03.26 00:10:00"},
        {"0503 12pm", "05.03.26 12:00:00"},
        {"0503 14:30 PM", "05.03.26 14:30:00"},
        {"0503 14:30 AM", ""},
        {"0503 24:00", ""},
        {"0503 9:5", ""},
        {"10:30", ""},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(parseTypedDateTime(typed, {2026, 6, 17}).toString("dd.MM.yy HH:mm:ss"), expected)
            << typed.toStdString();
}

} // namespace
