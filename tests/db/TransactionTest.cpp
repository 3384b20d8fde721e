#include "tests/db/Shop.h"

using namespace db;
using testing::HasSubstr;
using testing::StartsWith;

using Statements = Shop;
using Transactions = Shop;

TEST_F(Statements, CarryEveryTypeThereAndBack) {
    const Params values{{"NAME", "Zoë "},    {"CODE", "A"},
                        {"QTY", -7},         {"PRICE", 0.10_dec},
                        {"WEIGHT", 0.1_dec}, {"DUE", QDate(2014, 3, 5)},
                        {"NOTE", nullptr},   {"TAKEN", Value(QDate(1999, 12, 31), QTime(23, 59, 58, 123))}};
    const Row row = work.row("SELECT * FROM ORDERS WHERE ID = :ID", {{"id", work.insert("ORDERS", values)}});
    for (const auto& [column, value] : values)
        EXPECT_EQ(row[column.toLower()], value);
    EXPECT_THROW(row["NOSUCH"], Error);
    EXPECT_FALSE(work.row("UPDATE ORDERS SET QTY = 1 WHERE ID = 0 RETURNING ID"));
    EXPECT_EQ(work.execute("UPDATE ORDERS SET QTY = :N WHERE ID <= :N", {{"N", 2}}), 2);
    EXPECT_THAT(ERROR_OF(work.execute("DELETE FROM ORDERS WHERE ID = :ID")), HasSubstr(":ID has no value"));
}

TEST_F(Statements, ReadMemosWholeAndInOrder) {
    for (const int length : {0, 1999, 2000, 2001, 150000}) {
        const QString note = QString("é\r\n ").repeated(length).left(length);
        work.update("ORDERS", 2, {{"NOTE", note}});
        for (const QString tail : {"", " WITH LOCK"}) {
            const auto rows = work.rows("SELECT ID, NOTE, NAME FROM ORDERS WHERE ID > 1 ORDER BY NAME DESC" + tail);
            ASSERT_EQ(rows.size(), 2);
            EXPECT_TRUE(rows[0]["NOTE"].isNull());
            EXPECT_TRUE(rows[1]["NOTE"] == note) << length;
            EXPECT_EQ(rows[1]["NAME"], "Bob");
        }
    }
}

TEST_F(Statements, TakeParametersThatAreWiderThanTheirColumn) {
    const std::tuple<QString, Value, int> cases[] = {{"NAME = :P", "far longer than ten", 0},
                                                     {"NAME CONTAINING :P", QString(300, 'x'), 0},
                                                     {"NOTE CONTAINING :P", QString(300, 'x'), 0},
                                                     {"NAME STARTING WITH :P", "", 3},
                                                     {":P IS NULL OR NAME = :P", "Bob", 1},
                                                     {":P IS NULL OR NAME = :P", nullptr, 3},
                                                     {"QTY < :P", 99999999999, 3},
                                                     {"QTY > :P", 1.6_dec, 2},
                                                     {"QTY = :P", "2", 1},
                                                     {"PRICE * :P = 1.25", 0.125_dec, 1}};
    for (const auto& [condition, value, count] : cases)
        EXPECT_EQ(work.value("SELECT COUNT(*) FROM ORDERS WHERE " + condition, {{"P", value}}), count)
            << condition.toStdString();

    for (const Param& bad : Params{{"NAME", "far longer than ten"}, {"NAME", "€"}, {"QTY", 40000}, {"DUE", "soon"}})
        EXPECT_THROW(work.update("ORDERS", 1, {bad}), BadValue) << bad.value.text().toStdString();
}

TEST_F(Statements, RunTheSameTextTwiceAtOnce) {
    const QString sql = "SELECT ID FROM ORDERS WHERE ID >= :ID ORDER BY ID";
    std::vector<size_t> sizes;
    work.forEach(sql, {{"ID", 1}}, [&](const Row& row) {
        sizes.push_back(work.rows(sql, {{"ID", row["ID"]}}).size());
        work.commitRetaining();
    });
    EXPECT_THAT(sizes, testing::ElementsAre(3, 2, 1));
}

TEST_F(Statements, WordErrorsAsTheirHandlersExpect) {
    int reported = 0;
    work.onError.connect([&](const Error&) { ++reported; });
    EXPECT_EQ(ERROR_OF(work.execute("EXECUTE BLOCK AS BEGIN EXCEPTION REFUSED; END")), "Not on a Sunday");
    EXPECT_THAT(ERROR_OF(work.insert("ORDERS", {{"ID", 1}})), StartsWith("ISC ERROR CODE:335544665\nviolation of"));
    EXPECT_THAT(ERROR_OF(work.row("SELECT * FROM SECRETS")),
                StartsWith("ISC ERROR CODE:335544352\nno permission for read/select access"));
    EXPECT_EQ(reported, 3);
    // The case is told by what was refused, not by those words.
    EXPECT_EQ(REFUSED_OF(work.row("SELECT * FROM SECRETS")), Refused::Read);
    EXPECT_EQ(REFUSED_OF(work.insert("ORDERS", {{"ID", 1}})), Refused::Nothing);

    const auto mayNotWrite = StartsWith("ISC ERROR CODE:335544352\nno permission for update/write access");
    Transaction audit(connection, "audit", Isolation::Concurrency, Access::AlwaysWrite);
    connection.setReadOnly(true);
    EXPECT_THAT(ERROR_OF(work.lock("ORDERS", 1)), mayNotWrite);
    EXPECT_EQ(REFUSED_OF(work.lock("ORDERS", 1)), Refused::Write);
    EXPECT_THAT(ERROR_OF(snapshot.execute("EXECUTE BLOCK AS BEGIN DELETE FROM LINES; END")), mayNotWrite);
    EXPECT_EQ(REFUSED_OF(snapshot.execute("EXECUTE BLOCK AS BEGIN DELETE FROM LINES; END")), Refused::Write);
    audit.lock("ORDERS", 1);

    test::Database visitor(sandbox, "0Q0OP1", "VISITOR");
    EXPECT_THAT(ERROR_OF(visitor.insert("ORDERS", {{"ID", 9}})), mayNotWrite);
    EXPECT_THAT(ERROR_OF(visitor.execute("DELETE FROM ORDERS")), mayNotWrite);
    EXPECT_EQ(REFUSED_OF(visitor.execute("DELETE FROM ORDERS")), Refused::Write);
}

TEST_F(Statements, NameTheExceptionOrTheKeyThatRefused) {
    const auto refusal = [](const std::function<void()>& write) {
        try {
            write();
        } catch (const Error& error) {
            return error;
        }
        return Error("no error");
    };
    const Error refused = refusal([&] { work.execute("EXECUTE BLOCK AS BEGIN EXCEPTION REFUSED; END"); });
    const Error broken = refusal([&] { work.insert("ORDERS", {{"ID", 1}}); });
    EXPECT_TRUE(connection.raised(refused, "REFUSED"));
    EXPECT_FALSE(connection.raised(refused, "NO_SUCH_EXCEPTION"));
    EXPECT_FALSE(connection.raised(broken, "REFUSED"));
    EXPECT_TRUE(refused.constraint().isEmpty());
    EXPECT_EQ(broken.constraint(), work.value("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
                                              "WHERE RDB$RELATION_NAME='ORDERS' AND RDB$CONSTRAINT_TYPE='PRIMARY KEY'")
                                       .text());
    EXPECT_EQ(broken.code(), code::UniqueKey);
}

TEST_F(Transactions, TellAHeldRowFromAChangedOne) {
    const auto held = StartsWith("ISC ERROR CODE:335544345");
    const auto changed = StartsWith("ISC ERROR CODE:335544336");
    for (const QString sql : {"UPDATE ORDERS SET QTY = 0 WHERE NAME = 'Cy'", "DELETE FROM ORDERS WHERE ID = 3",
                              "SELECT ID FROM ORDERS WHERE ID = 3 WITH LOCK"}) {
        snapshot.start();
        auto rival = other.lock("ORDERS", 3);
        EXPECT_THAT(ERROR_OF(snapshot.execute(sql)), held);
        EXPECT_THAT(ERROR_OF(work.execute(sql)), held);
        rival.commit();
        EXPECT_THAT(ERROR_OF(snapshot.execute(sql)), changed);
        snapshot.rollback();
    }
    // The case is told by its code; the server's own codes stay behind it, the first of both conflicts alike.
    auto rival = other.lock("ORDERS", 3);
    const QList<long> heldCodes = CODES_OF(work.execute("DELETE FROM ORDERS WHERE ID = 3"));
    ASSERT_GE(heldCodes.size(), 2);
    EXPECT_EQ(heldCodes[0], code::LockConflict);
    EXPECT_EQ(heldCodes[1], code::UpdateConflict);
    EXPECT_THAT(CODES_OF(work.insert("ORDERS", {{"ID", 1}})).mid(0, 2),
                testing::ElementsAre(code::UniqueKey, code::UniqueKey));
    EXPECT_EQ(CODES_OF(throw db::Error("Dataset is readonly")), QList<long>{0});
}

TEST_F(Transactions, UndoWhatASavepointOrAFailureCovers) {
    {
        Savepoint kept(work);
        {
            const Savepoint undone(work);
            work.update("ORDERS", 1, {{"QTY", 9}});
        }
        EXPECT_FALSE(work.hasPendingWork());
        work.update("ORDERS", 2, {{"QTY", 9}});
        kept.release();
    }
    EXPECT_TRUE(work.hasPendingWork());
    work.commit();
    EXPECT_THROW(work.atomically([&] {
        work.update("ORDERS", 3, {{"QTY", 9}});
        throw Abort();
    }),
                 Abort);
    work.commit();
    EXPECT_EQ(other.lines("SELECT QTY FROM ORDERS ORDER BY ID").join(' '), "1 9 3");
}
