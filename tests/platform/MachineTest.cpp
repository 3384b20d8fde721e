#include "lib/platform/Machine.h"

namespace {

TEST(Machine, AnswersWithoutADesktop) {
    EXPECT_NO_THROW(platform::capsLockOn());
    EXPECT_TRUE(platform::computerName().contains(QRegularExpression("^[^.a-z]+$")));
    EXPECT_NE(platform::userName(), "");
}

} // namespace
