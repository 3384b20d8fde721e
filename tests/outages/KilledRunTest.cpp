#include "tests/desk/Colleague.h"
#include "tests/outages/Ledgers.h"

using namespace test;

namespace {

// The moments of a kill, besides 1, 2 and so on: that mail has arrived, and the program does not know it yet.
constexpr int AtConfirmation = -1, BeforeFirstMail = 0;

struct Kill {
    const char* name;
    const DueRun* run;
    int moment;
    const char* answer; ///< to the rows that are left
};

void PrintTo(const Kill& kill, std::ostream* out) {
    *out << kill.name;
}

void killDuring(AccountsDesk& desk, const DueRun& run, int moment) {
    Colleague victim(desk, "AC1", "ACCOUNTS");
    victim.shareOutput(desk).menu(run.command);
    if (moment == BeforeFirstMail) {
        desk.mail().hang();
        victim.async().answer(run.confirmation, "OK");
        desk.waitUntil([&] { return QFile::exists(desk.document("Accounts/" + run.mailed.first())); });
    } else if (moment != AtConfirmation) {
        desk.mail().leaveUnanswered(moment);
        victim.async().answer(run.confirmation, "OK");
        desk.mail().waitForMails(moment);
    }
    victim.kill();
    desk.mail().resume();
    // His locks go when the server has noticed.
    desk.waitUntil([&] { return desk.db.rows("SELECT 1 FROM MON$ATTACHMENTS WHERE MON$USER='0Q0AC1'").empty(); });
}

using KilledRun = testing::TestWithParam<Kill>;

TEST_P(KilledRun, IsFinishedByTheNextAndRepeatsOnlyTheMailInFlight) {
    const auto& [name, run, moment, answer] = GetParam();
    AccountsDesk desk;
    killDuring(desk, *run, moment);

    desk.login("AC2", "ACCOUNTS");
    desk.repeat(*run, answer).expectNoDialog();
    desk.expectSettled(*run);
    QStringList expected = desk.expectedMail(*run);
    if (moment > 0)
        expected.insert(moment, expected[moment - 1]);
    EXPECT_EQ(desk.mailed(), expected);
}

INSTANTIATE_TEST_SUITE_P(At, KilledRun,
                         testing::Values(Kill{"ApConfirmation", &payable, AtConfirmation, "Process Existing"},
                                         Kill{"ApBookedNotSent", &payable, BeforeFirstMail, "Process Existing"},
                                         Kill{"ApSecondMail", &payable, 2, "Process Existing"},
                                         Kill{"ApLastMail", &payable, 5, "Reset and Continue"},
                                         Kill{"ArConfirmation", &receivable, AtConfirmation, "Reset and Continue"},
                                         Kill{"ArBookedNotSent", &receivable, BeforeFirstMail, "Process Existing"},
                                         Kill{"ArAggregatedMail", &receivable, 3, "Process Existing"},
                                         Kill{"ArLastMail", &receivable, 5, "Reset and Continue"}),
                         testing::PrintToStringParamName());

TEST(KilledAtTheSummary, NothingIsLeftToBill) {
    AccountsDesk desk;
    killDuring(desk, receivable, receivable.mailed.size() + 1);

    desk.login("AC2", "ACCOUNTS");
    desk.menu(receivable.command).expectDialog("AR Broadcast Error").says("No invoices to process.").answer();
    desk.expectSettled(receivable);
    EXPECT_EQ(desk.mailed(), desk.expectedMail(receivable));
}

} // namespace
