#include "lib/forms/Grid.h"

#include <QComboBox>
#include <QScreen>

#include "lib/forms/Dialog.h"
#include "lib/forms/Menu.h"
#include "tests/support/Database.h"
#include "tests/support/Driver.h"
#include "tests/support/Sandbox.h"

using forms::Edge;
using testing::ElementsAre;

namespace {

constexpr int itemCount = 2000;

/// A window with a grid of items and a field below it.
class Grid : public testing::Test {
protected:
    Grid() {
        sandbox.sql(QString(R"(
            CREATE TABLE ITEMS (ID INTEGER PRIMARY KEY, NAME VARCHAR(10), QTY NUMERIC(9, 2) CHECK (QTY >= 0),
                                DONE CHAR(1), DUE TIMESTAMP, NOTE BLOB SUB_TYPE TEXT);
            CREATE SEQUENCE GEN_ITEMS START WITH 5000;
            COMMIT;
            SET TERM ^;
            EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN
                WHILE (I <= %1) DO BEGIN
                    INSERT INTO ITEMS VALUES (:I, DECODE(:I, 2, 'School', 3, 'Scout Hall', 1500, 'Zoo', 'Depot ' || :I),
                        :I * 1.25, IIF(MOD(:I, 3) = 0, 'Y', 'N'), TIMESTAMP '2024-03-05 08:30' + :I,
                        'Tap <b>leaks' || ASCII_CHAR(13) || ASCII_CHAR(10) || RPAD('', MOD(:I, 4) * 100, 'badly '));
                    I = I + 1;
                END
            END^
            SET TERM ;^)")
                        .arg(itemCount));
        connection.connect();
        items->writes("ITEMS").idsFrom("GEN_ITEMS").lockOnEdit();
        items->orderings({{"ID", "ID", "ID DESC"}, {"NAME", "NAME, ID"}}, 1).open();

        grid->column("ID", "No", 40);
        grid->column("NAME", "Name", 90);
        grid->column("QTY", "Qty", 20).format("#,##0.00");
        grid->column("DONE", "Done").checkBox();
        grid->column("DUE", "Due", 20).format("dd.MM.yyyy HH:mm").readOnly();
        grid->column("NOTE", "Note").stretch().readOnly();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        window.resize(760, 380);
        user.run([this] { window.show(); });
    }

    int topRow() const { return grid->verticalScrollBar()->value(); }
    QString stored(const QString& column, int id) {
        return transaction.value(QString("SELECT %1 FROM ITEMS WHERE ID = :ID").arg(column), {{"ID", id}}).text();
    }

    test::Sandbox sandbox;
    db::Connection connection{{sandbox.server(), sandbox.database(), "SYSDBA", sandbox.password("SYSDBA")}};
    db::Transaction transaction{connection, "Items"};
    std::unique_ptr<db::DataSet> items = std::make_unique<db::DataSet>(transaction, "Items", "SELECT * FROM ITEMS");
    forms::Dialog window{"Items"};
    forms::TzorvGrid* grid = new forms::TzorvGrid(*items);
    QLineEdit* other = new QLineEdit;
    test::Driver user;
};

TEST_F(Grid, KeysMoveTheRowAndFetchOnlyWhatIsNeeded) {
    EXPECT_LT(items->fetchedCount(), itemCount / 2);
    const int page = grid->viewport()->height() / grid->rowHeight(0);
    const std::pair<const char*, int> moves[] = {{"Up", 1},       {"Down", 2},        {"PgDown", 2 + page},
                                                 {"PgUp", 2},     {"End", itemCount}, {"Down", itemCount},
                                                 {"Ctrl+Home", 1}};
    for (const auto& [key, id] : moves) {
        user.press(key);
        EXPECT_EQ(items->id(), id) << key;
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex()))) << key;
    }
    user.press("Tab");
    EXPECT_TRUE(other->hasFocus());
    user.press("Shift+Tab").press("Esc");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Grid, ScrollingFetchesAndARereadKeepsThePlace) {
    while (topRow() < 700)
        user.run([&] { grid->verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum); });
    const int top = topRow();
    user.run([&] { transaction.commit(); });
    EXPECT_EQ(topRow(), top);
    EXPECT_EQ(items->id(), 1);

    user.run([&] { items->locate("ID", 40); });
    EXPECT_EQ(topRow(), 39);
    user.press("Down", 3).run([&] { items->refresh(); });
    EXPECT_EQ(topRow(), 39);
    EXPECT_EQ(grid->currentIndex().row(), 42);
}

TEST_F(Grid, ARightClickOpensTheMenuForTheCurrentRow) {
    QList<Qt::MouseButton> presses;
    qint64 opened = 0;
    grid->OnMouseDown = [&](const QMouseEvent& event) { presses << event.button(); };
    grid->OnDblClick = [&] { opened = items->id(); };
    forms::setPopup(grid, {{"Open", grid->OnDblClick}});

    user.grid().select("Name", "School");
    user.click(grid->viewport(), {}, Qt::RightButton);
    ASSERT_TRUE(QApplication::activePopupWidget());
    user.popup("Open");
    EXPECT_EQ(opened, 2);
    EXPECT_THAT(presses, ElementsAre(Qt::LeftButton, Qt::RightButton));
    user.grid().select("ID", 900).doubleClick();
    EXPECT_EQ(opened, 900);
}

TEST_F(Grid, TitlesOrderAndTypingSearchesTheOrderingColumn) {
    QString typed;
    grid->setIncrementalSearch(true, [&](const QString& text) { typed = text; });
    auto list = user.grid("Items");
    EXPECT_EQ(list.clickTitle("No").text("ID", 0), "2000");
    list.clickTitle("Qty");
    EXPECT_EQ(items->ordering(), -1);

    list.clickTitle("Name");
    user.type("scxo");
    EXPECT_EQ(list.text("Name"), "Scout Hall");
    EXPECT_EQ(typed, "sco");
    user.press("Backspace");
    EXPECT_EQ(list.text("Name"), "School");
    user.press("Esc").expectWindow("Items");
    EXPECT_EQ(typed, "");
    user.type("z");
    EXPECT_EQ(items->id(), 1500);
}

TEST_F(Grid, TheListWithTheFocusShowsItEmptyOrNotAndTypingSaysWhereItGoes) {
    db::DataSet none(transaction, "None", "SELECT ID, NAME FROM ITEMS WHERE ID < 0");
    none.writes("ITEMS").open();
    auto* empty = new forms::TzorvGrid(none);
    empty->column("NAME", "Name").stretch();
    window.layout()->addWidget(empty);
    user.settle();
    const auto framed = [](const forms::TzorvGrid* list) {
        const QImage seen = list->viewport()->grab().toImage();
        return seen.pixelColor(1, seen.height() - 2) == list->palette().color(QPalette::Highlight);
    };
    for (forms::TzorvGrid* list : {grid, empty}) {
        user.focusOn(other);
        EXPECT_FALSE(framed(list));
        user.focusOn(list);
        EXPECT_TRUE(framed(list));
    }
    const auto tip = [] { return QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(); };
    user.type("x");
    EXPECT_EQ(tip(), "The list is empty: what is typed here goes nowhere until a row is added.");
    user.focusOn(grid).type("q");
    EXPECT_EQ(tip(), "Typing here searches the list by No, and no row starts with \"q\".");
    grid->setIncrementalSearch(false);
    user.type("q");
    EXPECT_EQ(tip(), "The list is not being edited: what is typed here goes nowhere until F2 or Edit.");
}

// Scrolling moves the pixels already painted: the screen then holds what a fresh paint of the list gives, no copy of
// the focus frame's edges among the rows.
TEST_F(Grid, RollingTheWheelOverTheFocusedListLeavesNothingOfItsFrameBehind) {
    user.focusOn(grid).wheel(grid->viewport(), -4).settle();
    ASSERT_GT(topRow(), 0);
    QWidget* rows = grid->viewport();
    const QRect area(rows->mapTo(&window, QPoint()), rows->size());
    const QImage shown = window.screen()
                             ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage painted = rows->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), painted.size());
    QList<int> stale;
    for (int y = 0; y < shown.height(); ++y)
        if (std::memcmp(shown.constScanLine(y), painted.constScanLine(y), shown.bytesPerLine()) != 0)
            stale << y;
    EXPECT_TRUE(stale.isEmpty()) << "lines that differ from a fresh paint: " << stale.size() << ", the first at "
                                 << stale.value(0);
}

TEST_F(Grid, RulesColourTheCellsAndPaintingAsksTheServerNothing) {
    const QColor pink(240, 208, 210);
    (*grid)["NAME"]
        .colour(Qt::blue, pink, forms::oneOf("ID", {2, 3, 6}))
        .colour(Qt::red, forms::isYes("DONE"))
        .bold(forms::equals("ID", 3))
        .bar(Edge::Left, 0, Qt::blue, forms::oneOf("ID", {2, 3}))
        .bar(Edge::Left, 0, Qt::red, forms::isYes("DONE"));
    (*grid)["NOTE"]
        .bar(Edge::Right, 0, Qt::green, forms::isYes("DONE"))
        .bar(Edge::Right, 2, Qt::yellow, forms::always());
    grid->setIndicator(true);
    const auto colourAt = [&](int row, int x) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        return grid->viewport()->grab().toImage().pixelColor(cell.left() + x, cell.top() + 1);
    };

    const forms::CellLook look = user.grid().selectRow(2).look("NAME");
    EXPECT_EQ(look.text, Qt::red);
    EXPECT_EQ(look.background, pink);
    EXPECT_TRUE(look.bold);
    EXPECT_THAT(look.bars, ElementsAre(forms::CellLook::Bar{Edge::Left, 0, Qt::red}));

    const int fetched = items->fetchedCount();
    QObject listener;
    connection.onStatement.connect(&listener, [](const QString& sql) { ADD_FAILURE() << sql.toStdString(); });
    EXPECT_EQ(colourAt(2, 4), Qt::red);
    EXPECT_EQ(colourAt(2, 5), grid->palette().color(QPalette::Active, QPalette::Highlight));
    user.screenshot("grid-focused");
    user.focusOn(other).screenshot("grid-unfocused");
    EXPECT_EQ(colourAt(2, 5), pink);
    EXPECT_EQ(items->fetchedCount(), fetched);
}

TEST_F(Grid, AClippedCellShowsItsStartAsAPlainToolTip) {
    const auto tipAt = [&](int row, int column) {
        user.run([&] {
            QHelpEvent help(QEvent::ToolTip, grid->visualRect(grid->model()->index(row, column)).center(), {});
            QApplication::sendEvent(grid->viewport(), &help);
        });
        return QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText();
    };
    EXPECT_EQ(tipAt(2, 4), "") << "the date's column has grown to fit";
    EXPECT_EQ(tipAt(2, 5), user.grid().text("NOTE", 2).left(254));
    EXPECT_TRUE(user.grid().text("NOTE", 2).startsWith("Tap <b>leaks badly"));
}

TEST_F(Grid, EditsInPlaceAndPostsOnLeavingTheRow) {
    grid->setEditable(true);
    (*grid)["NAME"].upper();
    user.grid().clickCell("Name");
    user.type("h");
    EXPECT_TRUE(items->holdsLock());
    user.screenshot("grid-editing");
    user.type("ut\t2.5\t ").press("Down");
    EXPECT_EQ(items->id(), 2);
    EXPECT_EQ(stored("NAME || QTY || DONE", 1), "HUT2.50Y");

    user.grid().fill("Qty", "7");
    user.type("8").press("Esc");
    EXPECT_EQ(user.grid().text("Qty"), "7.00");
    user.press("Esc").expectWindow("Items");
    EXPECT_EQ(user.grid().text("Qty"), "2.50");

    user.type("9").run([&] { transaction.commit(); });
    EXPECT_EQ(stored("QTY", 2), "9.00");
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(Grid, AChoiceIsTypedBlanksAndAllAndTabGoesOn) {
    grid->setEditable(true);
    (*grid)["NAME"].choices({"Depot", "School", "Scout Hall"});
    user.grid().clickCell("Name");
    user.type("scout hall\t");
    EXPECT_EQ(user.grid().text("Name"), "Scout Hall");
    EXPECT_EQ(grid->focusedColumn(), "QTY");
    user.press("Shift+Tab").press("Alt+Down").type("d").press("Return").press("Down");
    EXPECT_EQ(stored("NAME", 1), "Depot");
}

// The list drops under its cell and widens to the right as far as the screen allows; it moves left only where it
// would leave the screen.
TEST_F(Grid, ADroppedListLiesUnderItsCellAndOnTheScreen) {
    grid->setEditable(true);
    const QString longest = "Scout Hall with a long name of its own, and more";
    (*grid)["NAME"].choices({"Depot", "School", longest});
    const QRect screen = window.screen()->availableGeometry();
    for (const int left : {screen.left() + 10, screen.right() - 200}) {
        user.run([&] { window.move(left, screen.top() + 10); });
        user.grid().clickCell("Name");
        user.press("Alt+Down");
        const auto* list = grid->viewport()->findChild<QComboBox*>();
        ASSERT_TRUE(list);
        const QWidget* popup = list->view()->window();
        ASSERT_TRUE(popup->isVisible());
        const QRect cell(list->mapToGlobal(QPoint(0, 0)), list->size());
        const QRect dropped = popup->geometry();
        EXPECT_GE(dropped.width(), list->view()->fontMetrics().horizontalAdvance(longest));
        EXPECT_TRUE(screen.contains(dropped));
        EXPECT_GE(dropped.top(), cell.bottom());
        if (cell.left() + dropped.width() <= screen.right() + 1)
            EXPECT_EQ(dropped.left(), cell.left());
        else
            EXPECT_EQ(dropped.right(), screen.right());
        user.screenshot(left < screen.center().x() ? "grid-list-dropped" : "grid-list-dropped-at-the-edge");
        user.press("Esc").press("Esc");
    }
}

TEST_F(Grid, WhatIsRefusedStaysWhereItIs) {
    grid->setEditable(true);
    user.grid().fill("Qty", "1x");
    user.expectDialog("Invalid Data").answer();
    user.click(other).expectDialog("Invalid Data").answer();
    user.run([&] { transaction.commit(); }).expectDialog("Invalid Data").answer();
    user.press("End").press("Backspace").press("Home").type("-");

    user.expectException("CHECK constraint").press("Down");
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(user.grid().text("Qty"), "-1.00");
    user.press("Esc").press("Down");

    db::Transaction colleague(connection, "Colleague");
    colleague.lock("ITEMS", 2);
    user.expectException("ISC ERROR").type("5");
    EXPECT_FALSE(items->isEditing());
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(Grid, AddsAndDeletesRowsOnlyWhenAllowed) {
    grid->setEditable(true);
    user.press("Ins").press("Ctrl+Del").press("Ctrl+End").press("Down");
    EXPECT_EQ(user.grid().rowCount(), itemCount);

    grid->setInsertAllowed(true);
    user.press("Down", 2).grid().fill("Name", "New");
    user.press("Down").press("Up");
    EXPECT_EQ(user.grid().text("Name"), "New");
    EXPECT_EQ(stored("(SELECT COUNT(*) FROM ITEMS)", 1), "2001") << "a row left blank is dropped";

    grid->setDeleteQuestion("Delete item?");
    user.press("Ctrl+Del").expectDialog().says("Delete item?").answer("Cancel");
    EXPECT_EQ(user.grid().rowCount(), itemCount + 1);
    user.press("Ctrl+Del").expectDialog().answer("OK");
    EXPECT_EQ(user.grid().rowCount(), itemCount);
}

// Ctrl+End reads the last rows from the end; the middle is read only when it is scrolled to. Whatever the order, ties
// among them, the list is the full statement's.
TEST_F(Grid, CtrlEndReadsTheEndAndLeavesTheMiddleUnread) {
    // A short list is fetched whole.
    user.press("Ctrl+End");
    EXPECT_TRUE(items->isFullyFetched());
    constexpr int itemCount = 6 * ::itemCount;
    for (const int copy : {1, 2, 3, 4, 5})
        transaction.execute("INSERT INTO ITEMS (ID, NAME, QTY, DONE) SELECT ID + :MORE, NAME, QTY + :MORE * 2, DONE "
                            "FROM ITEMS WHERE ID <= 2000",
                            {{"MORE", copy * ::itemCount}});
    const auto rowsRead = [&] {
        int read = 0;
        for (int row = 0; row < items->rowCount(); ++row)
            read += bool(items->rowAt(row));
        return read;
    };
    const auto showsSorted = [&](const QList<qint64>& sorted) {
        for (int row = topRow(); row < std::min(topRow() + 10, itemCount); ++row)
            if (grid->cellText(row, "ID") != QString::number(sorted[row]))
                return false;
        return true;
    };
    items->orderings({{"ID", "ID", "ID DESC"}, {"NAME", "NAME, ID"}, {"DONE", "DONE", "DONE DESC"}}, 1);
    bool readsReversible = false;
    items->conditions([&](db::Conditions& where) {
        if (readsReversible)
            where.readFrom("SELECT * FROM ITEMS WHERE QTY >= 0 ORDER BY QTY DESC", {},
                           "SELECT * FROM ITEMS WHERE QTY >= 0 ORDER BY QTY");
    });
    // The last is a select that gives its rows in order without the data set's knowing it, and its reverse.
    const std::pair<int, const char*> orders[] = {{1, "ID"},       {-1, "ID DESC"},       {2, "NAME, ID"},
                                                  {3, "DONE, ID"}, {-3, "DONE DESC, ID"}, {1, "QTY DESC"}};
    for (const auto& [ordering, order] : orders) {
        QList<qint64> sorted;
        for (const db::Row& row : transaction.rows(QString("SELECT ID FROM ITEMS ORDER BY ") + order))
            sorted << row["ID"].integer();
        readsReversible = QString(order) == "QTY DESC";
        user.run([&, ordering = ordering] {
            items->setOrdering(ordering);
            items->refresh();
        });

        const int before = items->fetchedCount();
        user.press("Ctrl+End");
        EXPECT_EQ(items->id(), sorted.last()) << order;
        EXPECT_EQ(items->rowCount(), itemCount);
        EXPECT_LE(rowsRead(), std::max(before, 5000) + 100) << order;
        EXPECT_FALSE(items->rowAt(itemCount - 200)) << order;
        EXPECT_TRUE(showsSorted(sorted)) << order;
        user.press("Up");
        EXPECT_EQ(items->id(), sorted[itemCount - 2]) << order;
        for (int page = 0; page < 12; ++page) {
            user.press("PgUp");
            ASSERT_EQ(items->id(), sorted[items->index()]) << order;
            EXPECT_TRUE(showsSorted(sorted)) << order;
        }
        EXPECT_LT(items->index(), itemCount - 150) << "beyond the rows read from the end";
        EXPECT_FALSE(items->rowAt(itemCount / 2)) << order;

        user.run([&] { grid->verticalScrollBar()->setValue(itemCount / 2); });
        EXPECT_TRUE(showsSorted(sorted)) << order;
        user.press("Ctrl+Home");
        EXPECT_EQ(items->id(), sorted.first()) << order;
        QList<qint64> all;
        for (const db::Row& row : items->rows())
            all << row["ID"].integer();
        EXPECT_EQ(all, sorted) << order;
    }
}

TEST_F(Grid, AfterCtrlEndARefreshStaysAndALocateFinds) {
    constexpr int itemCount = 6 * ::itemCount;
    for (const int copy : {1, 2, 3, 4, 5})
        transaction.execute("INSERT INTO ITEMS (ID, NAME) SELECT ID + :MORE, NAME FROM ITEMS WHERE ID <= 2000",
                            {{"MORE", copy * ::itemCount}});
    user.run([&] { items->refresh(); }).press("Ctrl+End");
    db::Transaction colleague(connection, "Colleague");
    colleague.execute("INSERT INTO ITEMS (ID, NAME) VALUES (20000, 'Late')");
    colleague.execute("DELETE FROM ITEMS WHERE ID = 1000");
    colleague.commit();
    user.run([&] { items->refresh(); });
    EXPECT_EQ(items->id(), itemCount) << "the same row";
    EXPECT_EQ(items->index(), itemCount - 2);
    EXPECT_FALSE(items->rowAt(itemCount / 2)) << "the middle is still unread";
    user.press("Ctrl+End");
    EXPECT_EQ(items->id(), 20000);
    grid->setEditable(true);
    user.grid().fill("Qty", "7");
    user.press("Up");
    EXPECT_EQ(stored("QTY", 20000), "7.00") << "an edit at the end is posted";
    EXPECT_EQ(items->id(), itemCount);

    EXPECT_TRUE(items->locate("ID", 1500));
    EXPECT_EQ(items->index(), 1498);
    user.press("Down");
    EXPECT_EQ(items->id(), 1501);
    EXPECT_EQ(items->rows().size(), size_t(itemCount));
    EXPECT_EQ(items->rows().back()["ID"], 20000);

    user.run([&] { items->refresh(); }).press("Ctrl+End").grid().clickTitle("Name");
    EXPECT_EQ(items->index(), 0) << "the row is not among the first of the new order";
    user.press("Ctrl+End");
    EXPECT_EQ(items->id(), transaction.value("SELECT FIRST 1 ID FROM ITEMS ORDER BY NAME DESC, ID DESC"));
}

TEST_F(Grid, MarksRows) {
    grid->setMarking(true);
    user.press("Space").grid().selectRow(3).selectRow(5, Qt::ShiftModifier).selectRow(4, Qt::ControlModifier);
    QList<qint64> ids;
    for (const db::Row& row : grid->markedRows())
        ids << row["ID"].integer();
    EXPECT_THAT(ids, ElementsAre(1, 4, 6));
}

TEST_F(Grid, WidthsAreKeptAndDamagedOnesIgnored) {
    user.run([&] { grid->horizontalHeader()->resizeSection(1, 133); });
    EXPECT_EQ(grid->horizontalHeader()->length(), grid->viewport()->width());
    const QString widths = grid->columnWidths();
    grid->setColumnWidths("NAME=50,GONE=20");
    for (const char* damaged : {"", "NAME=70,QTY", "NAME=-3", "NAME=999999"})
        grid->setColumnWidths(damaged);
    EXPECT_EQ(grid->columnWidth(1), 50);
    grid->setColumnWidths(widths);
    EXPECT_EQ(grid->columnWidth(1), 133);
}

TEST_F(Grid, SurvivesAFaultyRuleAndTheEndOfItsDataSet) {
    user.expectException("MISSING").run([&] { (*grid)["NAME"].bold(forms::isYes("MISSING")); });
    grid->setEditable(true);
    user.type("4").run([&] { items.reset(); });
    user.press("Down").type("x").click(grid->viewport());
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

} // namespace

TEST_F(Grid, EveryColumnWidensByDraggingTheEdgeOfItsTitleAndFitsItsTextsByADoubleClickThere) {
    QHeaderView* header = grid->horizontalHeader();
    const int middle = header->height() / 2;
    const auto edgeOf = [&](int section) {
        return header->sectionViewportPosition(section) + grid->columnWidth(section) - 1;
    };
    for (int section = 0; section < 6; ++section) {
        SCOPED_TRACE(grid->columnTitles()[section].toStdString());
        const int before = grid->columnWidth(section), edge = edgeOf(section);
        user.run([&] {
            QTest::mousePress(header->viewport(), Qt::LeftButton, {}, {edge, middle});
            QTest::mouseMove(header->viewport(), {edge + 20, middle});
            QTest::mouseMove(header->viewport(), {edge + 40, middle});
            QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, {edge + 40, middle});
        });
        EXPECT_GE(grid->columnWidth(section), before + 30);
    }

    // Narrowed by hand, the names show whole again after a double click, and the title as well.
    user.run([&] { header->resizeSection(1, 15); });
    user.run([&] { QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, {edgeOf(1), middle}); });
    EXPECT_FALSE(grid->cutsTitle("NAME"));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(grid->cutText(row, "NAME"), "") << row;
}

TEST_F(Grid, AWidthThatTheRowsGaveGrowsWithALongerTextAndOneThatTheUserGaveStays) {
    // Read again with a longer text that a colleague wrote.
    const int before = grid->columnWidth(1);
    test::Database colleague(sandbox);
    colleague.execute("UPDATE ITEMS SET NAME = 'WWWWWWW' WHERE ID = 3");
    user.run([&] { items->refresh(); });
    const int reread = grid->columnWidth(1);
    EXPECT_GT(reread, before);
    EXPECT_EQ(grid->cutText(2, "NAME"), "");

    grid->setEditable(true);
    user.grid().fill("Name", "WWWWWWWW");
    EXPECT_GT(grid->columnWidth(1), reread);
    EXPECT_EQ(grid->cutText(items->index(), "NAME"), "");
    user.grid().fill("Name", "WWWWWWWWWW");
    EXPECT_EQ(grid->columnWidth(1), 90 + 30) << "no wider than its wish allows";

    user.run([&] { grid->horizontalHeader()->resizeSection(1, 60); });
    user.press("Down").grid().fill("Name", "Scout Hall");
    EXPECT_EQ(grid->columnWidth(1), 60);
    EXPECT_EQ(grid->cutText(items->index(), "NAME"), "Scout Hall");
}
