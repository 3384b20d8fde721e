#include "tests/support/Sandbox.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Sandbox, KeepsItsOwnDataThroughAKill) {
    test::Sandbox sandbox;
    const test::Sandbox other;
    sandbox.sql("CREATE TABLE PROBE (NAME VARCHAR(9)); INSERT INTO PROBE VALUES ('Zoë')");

    sandbox.kill();
    EXPECT_THAT([&] { sandbox.sql("SELECT 1 FROM PROBE"); }, ThrowsMessage<std::exception>(HasSubstr("network")));
    sandbox.restart();

    EXPECT_EQ(sandbox.sql("SELECT NAME, 2 FROM PROBE;"), "Zoë 2");
    EXPECT_THAT([&] { other.sql("SELECT 1 FROM PROBE"); }, ThrowsMessage<std::exception>(HasSubstr("Table unknown")));
    EXPECT_EQ(other.sql("SELECT SEC$USER_NAME, SEC$MIDDLE_NAME FROM SEC$USERS", "0Q0OP1"),
              "0Q0OP1 olive.parker@example.com");
}
