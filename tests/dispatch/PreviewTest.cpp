#include "QVT/images/Images.h"
#include "lib/report/Files.h"
#include "lib/report/StandardPreview.h"
#include "tests/dispatch/Office.h"

#include <sys/file.h>

using namespace test;
using namespace testing;

namespace {

struct Preview : Test {
    void open() {
        user.run([this] { report::TQRStandardPreview({profile.path("."), "Ann Lee", dmImages::icon}).preview(form); });
    }
    Driver& file(const QString& button, const QString& name, const QString& filter = {}) {
        user.click(button);
        if (!filter.isEmpty())
            qobject_cast<QFileDialog*>(user.frontWindow())->selectNameFilter(filter);
        return user.expectDialog().enter(name).answer();
    }

    Profile profile;
    report::Report form{.title = "Listing",
                        .data = report::rows({"N"}, {{"one"}, {"two"}, {"three"}}),
                        .detail = report::field("N").newPage()};
    Driver user;
};

} // namespace

TEST_F(Preview, PagesByKeysPrintsAndLoads) {
    report::savePrepared(report::Report{.title = "Kept", .detail = report::label("Old order")}.prepare(),
                         profile.path("kept.qrp"));
    open();
    user.expectWindow("Report Preview : Listing");
    user.screenshot("report-preview");
    EXPECT_FALSE(user.button("Cancel").enabled);
    for (const auto& [key, page] : {std::pair("PgDown", 2), {"End", 3}, {"Ctrl+PgUp", 1}, {"Ctrl+PgDown", 3}})
        EXPECT_TRUE(user.press(key).sees(QString("Page %1 of 3").arg(page))) << key;

    file("Load report", "kept.qrp").expectWindow("Report Preview : Kept").click("Print");
    EXPECT_EQ(wordsOf(profile.path("printer/0001 Kept.pdf")), "Old order");
    EXPECT_EQ(user.press("Esc").frontWindow(), nullptr);
}

TEST_F(Preview, SavesAndMailsInTheChosenFormat) {
    open();
    file("Save report", "sheet", "Excel Document (*.xlsx)");
    EXPECT_TRUE(profile.read("sheet.xlsx").startsWith("PK"));

    QFile held(profile.write("held.pdf", "mine"));
    ASSERT_TRUE(held.open(QIODevice::ReadOnly) && flock(held.handle(), LOCK_EX) == 0);
    file("Save report", "held", "Acrobat Documents (*.pdf)")
        .expectDialog()
        .says("File In Use - nothing saved")
        .answer();
    EXPECT_EQ(profile.read("held.pdf"), "mine");
    held.close();
    file("Save report", "held");
    EXPECT_EQ(Pdf(held.fileName()).info("Title"), "Listing");

    file("Email this Report", "mailed");
    EXPECT_EQ(Pdf(profile.path("mailed.pdf")).pageCount(), 3);
    EXPECT_THAT(profile.launches.value(0).arguments.join(' '), Says("QVT Report|Ann Lee|mailed.pdf"));
    profile.launchError = "No mail client is installed.";
    file("Email this Report", "mailed").expectDialog().says(profile.launchError).answer().press("Esc");
}

TEST_F(Preview, CancelEndsTheGenerationWhichClosingMustWaitFor) {
    // More rows than a busy machine could make before its window shows, each slow until then.
    form.data = report::rows({"N"}, report::Records(100000, {"row"}));
    bool closed = false;
    form.detail.beforePrint([&closed](report::Element&, const report::Context&) {
        // Once the window shows, it is closed and the generation cancelled.
        if (closed)
            return;
        QThread::msleep(2);
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible())
            return;
        closed = true;
        window->close();
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == "Cancel")
                QMetaObject::invokeMethod(action, "trigger", Qt::QueuedConnection);
    });
    open();
    user.expectWindow("Report Preview");
    EXPECT_TRUE(closed);
    EXPECT_FALSE(user.sees("of 100000"));
    EXPECT_TRUE(user.button("Print").enabled);
    user.press("Esc");
}

TEST_F(Preview, AFormThatFailsClosesTheWindow) {
    form.detail = report::field("UNKNOWN");
    user.expectException("UNKNOWN");
    open();
    EXPECT_EQ(user.frontWindow(), nullptr);
}
