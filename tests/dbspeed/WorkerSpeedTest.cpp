// Timed on its own, as a machine busy with other tests delays the hand-over to the worker and not the call alone.
#include "lib/db/Waiting.h"
#include "tests/db/Shop.h"

using namespace db;

using Connections = Shop;

TEST_F(Connections, RunShortStatementsThroughTheWorkerAsFastAsOnTheirOwnThread) {
    using namespace std::chrono;
    constexpr int Rounds = 1000;
    int waits = 0;
    const auto waiter = [&](PendingCall& call) {
        ++waits;
        while (!call.waitFor(milliseconds(25))) {
        }
    };
    const auto stopWaiting = qScopeGuard([] { setWaiter({}); });
    for (const QString sql : {"UPDATE ORDERS SET QTY = QTY WHERE ID = 1", "SELECT NAME FROM ORDERS WHERE ID = 2"}) {
        // The best of several turns, taken in turn, as other work shares the machine.
        microseconds alone = hours(1), handed = hours(1);
        for (int turn = 0; turn < 6; ++turn) {
            setWaiter(turn % 2 ? std::function<void(PendingCall&)>(waiter) : nullptr);
            for (int round = 0; round < 50; ++round)
                work.value(sql);
            const auto start = steady_clock::now();
            for (int round = 0; round < Rounds; ++round)
                work.value(sql);
            auto& best = turn % 2 ? handed : alone;
            best = std::min(best, duration_cast<microseconds>(steady_clock::now() - start));
        }
        std::cout << Rounds << " times " << sql.toStdString() << ": " << alone.count() / 1000
                  << " ms on its own thread, " << handed.count() / 1000 << " ms through the worker\n";
        EXPECT_LT(handed, alone * 3 / 2 + milliseconds(50));
    }
    // A busy machine may hold a short call past the prompt now and then; waiting for each would be thousands.
    EXPECT_LE(waits, 5) << "short statements are waited for without a word";
}
