#include "lib/db/Waiting.h"
#include "tests/db/Shop.h"

using namespace db;
using testing::HasSubstr;

class DataSets : public Shop {
protected:
    DataSets() {
        orders.writes("ORDERS").orderings({{"ID", "ID", "ID DESC"}, {"NAME", "NAME"}}, 1);
        lines.writes("LINES").idsFrom("GEN_SHOP").link(orders, {{"LINES.FKORDER", "ID"}});
    }

    DataSet lines{work, "lines", "SELECT ID, ITEM FROM LINES ORDER BY ID"};
    DataSet orders{work, "orders", "SELECT ID, NAME, COALESCE(CODE, '') CODE, QTY, PRICE, TOTAL, NOTE FROM ORDERS"};
};

TEST_F(DataSets, ApplyConditionsAndOrderings) {
    bool narrow = true;
    orders.setSql("SELECT * FROM ORDERS WHERE ID = :UNSET OR QTY > 0").conditions([&](Conditions& where) {
        where.addAnyOf({"ID = :X", "ID = 2"}, {{"X", 3}}).addIf(narrow, "NAME <> :X", {{"X", "Bob"}});
    });
    orders.open();
    EXPECT_EQ(listed(orders, "ID"), "3");
    narrow = false;
    orders.orderBy("ID");
    EXPECT_EQ(listed(orders, "ID"), "3 2");
    orders.orderBy("NAME");
    orders.orderBy("NAME");
    EXPECT_EQ(listed(orders, "ID"), "2 3");
    EXPECT_EQ(orders.id(), 3);
}

TEST_F(DataSets, KeepTheirRowThroughARereadWithoutFetchingEverything) {
    addOrders(8000);
    orders.setOrdering(2);
    orders.open();
    EXPECT_LE(orders.fetchedCount(), 200);
    int scrolls = 0;
    orders.afterScroll.connect([&] { ++scrolls; });
    ASSERT_TRUE(orders.locate("ID", "1005"));

    orders.set("NAME", "4");
    work.commit();
    EXPECT_EQ(orders.id(), 1005);
    EXPECT_GT(orders.index(), 3000);
    EXPECT_EQ(scrolls, 1);

    orders.goTo(10);
    other.execute("DELETE FROM ORDERS WHERE ID = :ID", {{"ID", orders.id()}});
    work.commit();
    EXPECT_EQ(orders.index(), 10);
    EXPECT_LT(orders.fetchedCount(), 2000);
    EXPECT_EQ(scrolls, 3);
}

TEST_F(DataSets, ReadTheRestOfABoundedListOnceAndWhole) {
    addOrders(300);
    DataSet list{work, "list", "SELECT ID FROM ORDERS WHERE ID < 1000000 ORDER BY ID"};
    QStringList sent;
    connection.onStatement.connect(&list, [&](const QString& sql) { sent << sql; });
    list.fetchesFirst(100).open();
    EXPECT_EQ(list.fetchedCount(), 100);
    EXPECT_THAT(sent.last().toStdString(), testing::EndsWith("ROWS 1 TO 100"));

    // Others move the rows beyond those read: three above them go and one comes, so the rest begins two places up.
    other.execute("DELETE FROM ORDERS WHERE ID IN (3, 4, 50)");
    other.execute("INSERT INTO ORDERS (ID, NAME) VALUES (0, 'new')");
    list.fetchUpTo(1000);
    QStringList expected;
    for (int id = 1; id <= 300; ++id)
        expected << QString::number(id);
    EXPECT_EQ(listed(list, "ID"), expected.join(' '));
    EXPECT_TRUE(list.isFullyFetched());

    // Exactly as many rows as were asked for at first: the rest is nothing.
    list.close();
    list.setSql("SELECT ID FROM ORDERS WHERE ID BETWEEN 1 AND 103 ORDER BY ID").open();
    list.fetchUpTo(1000);
    EXPECT_EQ(list.fetchedCount(), 100);
    EXPECT_EQ(listed(list, "ID").section(' ', -2), "102 103");
}

TEST_F(DataSets, PostChangedColumnsOnlyAndReadTheRowAgain) {
    orders.scratch("TICK").calculated("TWICE", [](const Row& row) { return row["QTY"].integer() * 2; }).open();
    EXPECT_TRUE(orders.isWritable("CODE"));
    EXPECT_FALSE(orders.isWritable("TOTAL") || orders.isWritable("TWICE"));
    EXPECT_THROW(orders.set("CODE", "LONGER"), BadValue);

    other.update("ORDERS", 1, {{"PRICE", 7}});
    orders.set({{"QTY", "5"}, {"TICK", "x"}});
    EXPECT_EQ(orders["TWICE"], 10);
    orders.post();
    EXPECT_EQ(orders["TOTAL"], 35);
    EXPECT_EQ(orders["TICK"], "x");

    orders.set("QTY", 6);
    orders.cancel();
    EXPECT_EQ(orders["TWICE"], 10);

    orders.last();
    other.execute("DELETE FROM ORDERS WHERE ID = 3");
    orders.set("QTY", 1);
    EXPECT_THAT(ERROR_OF(orders.post()), HasSubstr("ISC ERROR CODE:335544336"));
    EXPECT_TRUE(orders.isEditing());
}

TEST_F(DataSets, OpenedForAnInsertHoldOnlyWhatWasInserted) {
    orders.setSql("SELECT ID, NAME, CODE FROM ORDERS WHERE ID = :ID").defaults({{"QTY", 4}});
    orders.insert();
    orders.set("NAME", "Di");
    work.commit();
    EXPECT_EQ(orders["CODE"], "NEW");
    EXPECT_EQ(other.value("SELECT QTY FROM ORDERS WHERE ID = :ID", {{"ID", orders.id()}}), 4);

    orders.append();
    orders.set("NAME", "Ed");
    orders.post();
    work.rollback();
    EXPECT_EQ(listed(orders, "NAME"), "Di");
    orders.append();
    orders.prior();
    EXPECT_EQ(listed(orders, "NAME"), "Di");
    orders.remove();
    work.commit();
    EXPECT_EQ(other.value("SELECT COUNT(*) FROM ORDERS"), 3);
}

TEST_F(DataSets, WriteThroughTheirOwnStatementsAndRefuseTheRest) {
    DataSet view(work, "view", "SELECT L.ID, ITEM, O.NAME FROM LINES L, ORDERS O WHERE O.ID = FKORDER ORDER BY 1");
    view.open();
    EXPECT_EQ(ERROR_OF(view.edit()), "Dataset is readonly");
    view.writesWith("", "UPDATE LINES SET ITEM = :OLD_ITEM || :ITEM WHERE ID = :OLD_ID", "").refresh();
    EXPECT_TRUE(view.isWritable("ITEM") && !view.isWritable("NAME"));
    EXPECT_EQ(ERROR_OF(view.insert()), "Cannot Insert a new Row");

    view.canModify([](const Row& row) { return row["ITEM"] != "nail"; });
    EXPECT_EQ(ERROR_OF(view.edit()), "Cannot Edit current Row");
    const auto lifted = view.withoutModifyRule();
    view.set("ITEM", "s");
    view.next();
    EXPECT_EQ(listed(view, "ITEM"), "nails screw glue");
}

TEST_F(DataSets, FollowTheirMasterAndPostBeforeItMoves) {
    DataSet elsewhere(snapshot, "elsewhere", "SELECT COUNT(*) N FROM LINES WHERE FKORDER = :WHOSE");
    elsewhere.link(orders, {}, {{"WHOSE", "ID"}}).open();
    EXPECT_TRUE(elsewhere.isEmpty());
    work.openAll();
    EXPECT_EQ(elsewhere["N"], 2);

    lines.append();
    lines.set("ITEM", "tack");
    orders.next();
    EXPECT_EQ(listed(lines, "ITEM"), "glue");
    EXPECT_EQ(elsewhere["N"], 1);
    orders.prior();
    EXPECT_EQ(listed(lines, "ID"), "1 2 10");

    lines.last();
    int reads = 0;
    connection.onStatement.connect([&](const QString& sql) { reads += sql.startsWith("SELECT ID, ITEM"); });
    work.commit();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(lines["ITEM"], "tack");

    orders.close();
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(ERROR_OF(lines.insert()), "Cannot Insert a new Row");
}

TEST_F(DataSets, KeepADetailsEditElsewhereWhenTheirMasterIsCommittedAndClosed) {
    DataSet list(snapshot, "list", "SELECT ID FROM ORDERS ORDER BY ID");
    orders.link(list, {}, {{"ID", "ID"}}).setSql(orders.sql() + " WHERE ID = :ID");
    list.open();
    for (const bool committed : {true, false}) {
        orders.open();
        orders.set("NAME", committed ? "kept" : "dropped");
        committed ? snapshot.commitAndClose() : snapshot.rollbackAndClose();
        EXPECT_TRUE(orders.isEmpty());
        work.commit();
        EXPECT_EQ(other.value("SELECT NAME FROM ORDERS WHERE ID = 1"), "kept");
        list.open();
    }
}

TEST_F(DataSets, GiveANewDetailTheKeyThatItsNewMasterGets) {
    work.openAll();
    for (const bool detailFirst : {true, false}) {
        orders.append();
        lines.append();
        lines.set("ITEM", "tack");
        if (detailFirst)
            lines.post();
        work.commit();
        EXPECT_EQ(listed(lines, "ITEM"), "tack");
    }
    EXPECT_EQ(other.value("SELECT COUNT(DISTINCT FKORDER) FROM LINES WHERE ITEM = 'tack'"), 2);
}

TEST_F(DataSets, LockOnEditAndLoseNoSavedChange) {
    orders.lockOnEdit().open();
    auto rival = other.lock("ORDERS", 1);
    EXPECT_THAT(ERROR_OF(orders.edit()), HasSubstr("ISC ERROR CODE:335544345"));
    EXPECT_FALSE(orders.isEditing() || orders.holdsLock());
    rival.commit({{"QTY", 8}});

    orders.edit();
    EXPECT_EQ(orders["QTY"], 8);
    EXPECT_TRUE(orders.holdsLock());
    EXPECT_THROW(other.update("ORDERS", 1, {}), Error);
    work.commitRetaining();
    EXPECT_FALSE(orders.holdsLock());
}

TEST_F(DataSets, LetTheErrorHookCommitAndAbort) {
    orders.moveTo(snapshot).onError.connect([&](const Error& error) {
        EXPECT_TRUE(error.isUpdateConflict());
        snapshot.commit();
        throw Abort();
    });
    orders.open();
    other.update("ORDERS", 1, {{"QTY", 8}});
    orders.set("QTY", 5);
    EXPECT_THROW(snapshot.commit(), Abort);
    EXPECT_FALSE(orders.isEditing());
    EXPECT_EQ(orders["QTY"], 8);

    orders.lockOnEdit();
    other.update("ORDERS", 1, {{"QTY", 9}});
    EXPECT_THROW(orders.edit(), Abort);
    orders.edit();
    EXPECT_EQ(orders["QTY"], 9);
}

TEST_F(DataSets, LetHooksCommitAndDestroy) {
    auto doomed = std::make_unique<DataSet>(work, "doomed", "SELECT * FROM LINES");
    doomed->link(orders, {{"FKORDER", "ID"}});
    work.openAll();
    doomed->rowsReset.connect([&] { doomed.reset(); });
    orders.afterScroll.connect([&] { work.commit(); });
    lines.afterScroll.connect([&] { work.commit(); });
    orders.afterPost.connect([&] { work.commit(); });
    work.beforeCommit.connect([&] { work.commit(); });

    // The post sorts the rows anew, and the move still ends on the row that was asked for.
    orders.setOrdering(2);
    orders.set("NAME", "Zed");
    EXPECT_TRUE(orders.goTo(1));
    EXPECT_EQ(orders["NAME"], "Bob");
    EXPECT_EQ(listed(lines, "ITEM"), "glue");
    EXPECT_EQ(other.value("SELECT NAME FROM ORDERS WHERE ID = 1"), "Zed");
    EXPECT_FALSE(doomed);
}

TEST_F(DataSets, LeaveTheirRowsToTheReadThatAwaitsThemWhenAnEventAsksAgain) {
    addOrders(2000);
    // Slow enough to be awaited: every row waits for a count of four million pairs.
    DataSet slow{work, "slow",
                 "SELECT O.ID FROM ORDERS O WHERE O.ID < (SELECT COUNT(*) FROM ORDERS A JOIN ORDERS B ON A.ID <> B.ID)"
                 " ORDER BY O.ID"};
    int asked = 0;
    const auto stopWaiting = qScopeGuard([] { setWaiter({}); });
    setWaiter([&](PendingCall& call) {
        // As a grid that catches up on an event does, while the rows are still on their way.
        ++asked;
        slow.fetchUpTo(5000);
        while (!call.waitFor(std::chrono::milliseconds(5))) {
        }
    });
    slow.open();
    slow.refresh();
    setWaiter({});
    EXPECT_GT(asked, 0);
    slow.fetchUpTo(5000);
    const QStringList ids = listed(slow, "ID").split(' ');
    EXPECT_EQ(ids.size(), 2000);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 2000) << "no row twice";
}
