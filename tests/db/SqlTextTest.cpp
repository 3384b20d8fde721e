#include "lib/db/SqlText.h"

using db::SqlText;

TEST(SqlText, FindsParametersOnlyWhereTheyAre) {
    EXPECT_EQ(SqlText("SELECT ':A', \":B\" /* :C */ FROM T -- :D\nWHERE X=:E OR Y='it''s :F'||:e").parameters(),
              QStringList({"E", "e"}));
    EXPECT_EQ(SqlText("EXECUTE BLOCK (A INT = :A) AS BEGIN DELETE FROM T WHERE X = :B; END").parameters(),
              QStringList{"A"});
}

TEST(SqlText, SplicesConditionsAndOrderIntoTheOutermostSelect) {
    const std::pair<QString, QString> cases[] = {
        {"SELECT A FROM T; -- all", "SELECT A FROM T WHERE (C OR D) ORDER BY Z"},
        {"select A from T where X starting with 'order by' or Y -- why\norder by A rows 5",
         "select A from T WHERE (X starting with 'order by' or Y) AND (C OR D) ORDER BY Z rows 5"},
        {"SELECT (SELECT 1 FROM U WHERE B ORDER BY 1) FROM T GROUP BY A HAVING B",
         "SELECT (SELECT 1 FROM U WHERE B ORDER BY 1) FROM T WHERE (C OR D) GROUP BY A HAVING B ORDER BY Z"},
        {"SELECT A FROM T WITH LOCK", "SELECT A FROM T WHERE (C OR D) ORDER BY Z WITH LOCK"},
        {"SELECT A FROM T UNION SELECT A FROM U",
         "SELECT * FROM (SELECT A FROM T UNION SELECT A FROM U) UNITED WHERE (C OR D) ORDER BY Z"}};
    for (const auto& [sql, spliced] : cases)
        EXPECT_EQ(SqlText(sql).narrowed({"C OR D"}, "Z"), spliced);
}

TEST(SqlText, DropsLimitsButNeverAWhereThatJoins) {
    EXPECT_EQ(SqlText("SELECT FIRST (1 + (2)) SKIP :N A FROM T ORDER BY A").unlimited(), "SELECT A FROM T");
    EXPECT_EQ(SqlText("SELECT A, B FROM T JOIN U ON F(X, Y) WHERE Z").unfiltered(),
              "SELECT A, B FROM T JOIN U ON F(X, Y)");
    EXPECT_EQ(SqlText("SELECT A FROM T, U WHERE T.X = U.X").unfiltered(), "");
}

TEST(SqlText, ReversesAnOrderThatTheKeyMakesTotal) {
    const std::vector<std::pair<QString, int>> key{{"ID", 2}};
    const auto ends = SqlText("SELECT A, ID FROM T WHERE X ORDER BY A DESC NULLS LAST, F(B, C)").fromBothEnds(key);
    EXPECT_EQ(ends.forward, "SELECT A, ID FROM T WHERE X ORDER BY A DESC NULLS LAST, F(B, C) ASC, 2 ASC");
    EXPECT_EQ(ends.backward, "SELECT A, ID FROM T WHERE X ORDER BY A ASC NULLS FIRST, F(B, C) DESC, 2 DESC");
    EXPECT_EQ(ends.count, "SELECT COUNT(*) FROM T WHERE X");
    EXPECT_TRUE(ends.addsKey);

    const auto total = SqlText("SELECT DISTINCT A, ID FROM T ORDER BY A, T.ID DESC").fromBothEnds(key);
    EXPECT_EQ(total.backward, "SELECT DISTINCT A, ID FROM T ORDER BY A DESC, T.ID ASC");
    EXPECT_EQ(total.count, "SELECT COUNT(*) FROM (SELECT DISTINCT A, ID FROM T) COUNTED");
    EXPECT_FALSE(total.addsKey);

    for (const char* unreversible :
         {"SELECT A, ID FROM T", "SELECT FIRST 5 A, ID FROM T ORDER BY A", "SELECT A, ID FROM T ORDER BY A ROWS 10",
          "SELECT A, ID FROM T ORDER BY A WITH LOCK", "SELECT A, ID FROM T UNION SELECT A, ID FROM U ORDER BY 1"})
        EXPECT_FALSE(SqlText(unreversible).fromBothEnds(key)) << unreversible;
}

TEST(SqlText, BoundsOnlyASelectThatHasNoLimitOfItsOwn) {
    EXPECT_EQ(SqlText("SELECT A FROM T WHERE (SELECT FIRST 1 B FROM U) > 0 ORDER BY A").rowsFrom(1, 100),
              "SELECT A FROM T WHERE (SELECT FIRST 1 B FROM U) > 0 ORDER BY A ROWS 1 TO 100");
    EXPECT_EQ(SqlText("SELECT A FROM T").rowsFrom(91), "SELECT A FROM T ROWS 91 TO 2147483647");
    for (const char* sql : {"SELECT FIRST 5 A FROM T", "SELECT A FROM T ROWS 5", "SELECT A FROM T FOR UPDATE WITH LOCK",
                            "SELECT A FROM T UNION SELECT A FROM U", "UPDATE T SET A = 1"})
        EXPECT_EQ(SqlText(sql).rowsFrom(1, 100), "") << sql;
}
