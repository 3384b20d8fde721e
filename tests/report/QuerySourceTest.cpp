#include "lib/db/DataSet.h"
#include "lib/report/Report.h"
#include "tests/support/Sandbox.h"

using namespace report;

namespace {

TEST(QuerySource, DetailsAndLookupsFollowTheMasterAndAreReadOncePerRow) {
    const test::Sandbox sandbox;
    sandbox.sql(
        R"(CREATE TABLE JOB (ID INTEGER, SITE VARCHAR(10)); CREATE TABLE ITEM (FKJOB INTEGER, COST NUMERIC(18,2));
        GRANT SELECT ON JOB TO PUBLIC; GRANT SELECT ON ITEM TO PUBLIC; COMMIT;
        INSERT INTO JOB VALUES (1, 'North'); INSERT INTO JOB VALUES (2, 'North'); INSERT INTO JOB VALUES (3, 'South');
        INSERT INTO ITEM VALUES (1, 0.10); INSERT INTO ITEM VALUES (1, 0.20); INSERT INTO ITEM VALUES (3, 1000);)");
    db::Connection connection({sandbox.server(), sandbox.database(), "0Q0MGR", sandbox.password("0Q0MGR")});
    connection.connect();
    db::Transaction transaction(connection, "Report", db::Isolation::ReadCommitted, db::Access::ReadOnly);
    db::DataSet jobs(transaction, "Jobs", "SELECT ID, SITE FROM JOB ORDER BY ID");
    db::DataSet items(transaction, "Items", "SELECT COST FROM ITEM ORDER BY COST");
    db::DataSet dearest(transaction, "Dearest",
                        "SELECT FIRST 1 COST DEAREST FROM ITEM WHERE FKJOB = :ID ORDER BY 1 DESC");
    items.link(jobs, {{"FKJOB", "ID"}});
    dearest.link(jobs, {}, {{"ID", "ID"}});
    int itemReads = 0;
    connection.onStatement.connect(&items, [&](const QString& sql) { itemReads += sql.contains("SELECT COST"); });

    Report report{.data = rows(jobs),
                  .lookups = {rows(dearest)},
                  .groups = {{.by = "SITE", .footer = Row{field("SITE"), count()}}},
                  .detail = Row{"Job", field("ID"), money("DEAREST")},
                  .subDetails = {{.data = rows(items), .detail = money("COST"), .footer = Row{"Sum", sum("COST")}}}};
    const QString expected = "Job | 1 | .20\n.10\n.20\nSum | .30\nJob | 2\nSum\nNorth | 2\n"
                             "Job | 3 | 1,000.00\n1,000.00\nSum | 1,000.00\nSouth | 1";
    EXPECT_EQ(report.prepare().text(), expected);
    EXPECT_EQ(itemReads, 3);
    EXPECT_EQ(report.prepare().text(), expected);

    jobs.close();
    jobs.setSql("SELECT ID, SITE FROM JOB WHERE ID < 0");
    report.pageHeader = Row{"Nothing", field("SITE"), field("DEAREST")};
    EXPECT_EQ(report.prepare().text(), "Nothing");
}

} // namespace
