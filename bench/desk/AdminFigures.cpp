// What an administrator waits for when the master data is large: 5,000 sites and 500,000 rates.
#include "QVT/core/Main.h"
#include "QVT/core/frame/CommandNames.h"
#include "bench/desk/Measure.h"

using namespace bench;

namespace {

constexpr int Rounds = 9;

/// From the command to its window painted with its lists, closed again between rounds.
void windowTime(const char* figureName, Cmd command, Module module, const QString& grid) {
    Desk desk;
    desk.login("ADM", "DBADMIN");
    desk.run([] { Main->closeModule(Module::ClientTypes); });
    const double time = median(Rounds, [&](int) {
        const double opening = desk.timed([&] { desk.run([&] { Main->run(command); }); });
        EXPECT_GT(desk.grid(grid).rowCount(), 0);
        desk.run([&] { Main->closeModule(module); });
        return opening;
    });
    detail(QString("with %1 sites and %2 rates")
               .arg(desk.db.value("SELECT COUNT(*) FROM QVTCLIENTSITES").text(),
                    desk.db.value("SELECT COUNT(*) FROM QVTRATES").text()),
           time);
    figure(figureName, time);
}

TEST(Figure, portfolio_window_ms) {
    windowTime("portfolio_window_ms", cmd::ClientPortfolios1Click, Module::ClientTypes, "IB_QClientSites");
}

TEST(Figure, contract_window_ms) {
    windowTime("contract_window_ms", cmd::ContractAdmin1Click, Module::ContractListing, "IB_Query3");
}

} // namespace
