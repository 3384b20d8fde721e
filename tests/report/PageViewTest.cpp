#include "lib/report/PageView.h"
#include "lib/report/Painting.h"
#include "tests/report/Samples.h"

using namespace report;

namespace {

class Preview : public testing::Test {
protected:
    Preview() {
        Report report = test::listing(130, 130);
        report.detail.find("job").onClick([this](const QString& job) { clicked << job; });
        view.setDocument(report.prepare());
        view.resize(800, 500);
        view.show();
    }

    QPoint placeOf(const QString& line) const {
        for (const Mark& mark : view.document().pages[view.pageNumber() - 1].marks)
            if (mark.text() && mark.text()->line == line)
                return view.toViewport(textRect(mark)).center().toPoint();
        return {-1, -1};
    }

    PageView view;
    QStringList clicked;
};

TEST_F(Preview, KeysTurnPagesAndScrollAcrossTheirEdges) {
    const QScrollBar& bar = *view.verticalScrollBar();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifier modifier;
        int page;
    } steps[] = {
        {Qt::Key_Up, {}, 1},
        {Qt::Key_PageDown, {}, 2},
        {Qt::Key_End, {}, 3},
        {Qt::Key_PageDown, {}, 3},
        {Qt::Key_PageUp, {}, 2},
        {Qt::Key_Home, {}, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 3},
        {Qt::Key_Up, {}, 2},
    };
    for (const auto& step : steps) {
        QTest::keyClick(&view, step.key, step.modifier);
        EXPECT_EQ(view.pageNumber(), step.page) << step.key;
    }
    EXPECT_TRUE(bar.value() > 0 && bar.value() == bar.maximum());
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.pageNumber(), 3);
    EXPECT_EQ(bar.value(), 0);

    view.zoomToFit();
    EXPECT_EQ(bar.maximum(), 0);
    view.zoomTo(200);
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
}

TEST_F(Preview, SearchShowsAndHighlightsEachMatch) {
    EXPECT_EQ(view.search("site 11"), 11);
    EXPECT_EQ(view.pageNumber(), 1);
    view.nextMatch();
    EXPECT_EQ(view.pageNumber(), 2);
    EXPECT_TRUE(view.viewport()->rect().contains(placeOf("Site 110 Public School")));
    const QImage highlighted = view.grab().toImage();
    EXPECT_EQ(view.search("nowhere"), 0);
    EXPECT_FALSE(view.grab().toImage() == highlighted);
}

TEST_F(Preview, OnlyClickableElementsTakeAClick) {
    view.zoomTo(120);
    view.verticalScrollBar()->setValue(60);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, placeOf("Site 12 Public School"));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, placeOf("12"));
    EXPECT_EQ(clicked, QStringList{"12"});
}

} // namespace
