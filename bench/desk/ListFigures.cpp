// Ctrl+End in the largest lists: what it costs beyond fetching the same rows, and what it leaves in memory.
#include "QVT/core/board/JobBoard.h"
#include "bench/desk/Measure.h"

using namespace bench;

namespace {

constexpr int Rounds = 3;

struct List {
    QString name; ///< for the times on standard error
    QString role; ///< whose desk it is
    QString grid; ///< the grid's data set
    std::function<void(Desk&)> open;
    db::Params params; ///< for the bare fetch, by the names of the statement
};

/// Ctrl+End in the list, against fetching all rows of its statement on a bare connection. Each round starts from the
/// login, so that no round finds what an earlier one fetched.
double endVersusRaw(const List& list) {
    const QString login = list.role == "ACCOUNTS" ? "AC1" : "OP1";
    Desk desk;
    db::Connection connection(desk.site.login(login, list.role));
    connection.connect();
    db::Transaction bare(connection, "Bare", db::Isolation::ReadCommitted, db::Access::ReadOnly);

    std::vector<double> ended, raw;
    for (int round = 0; round < Rounds; ++round) {
        desk.login(login, list.role);
        list.open(desk);
        db::DataSet& rows = desk.grid(list.grid).dataSet();
        // Read afresh from the top, so that its statement is seen.
        const QStringList statements = statementsOf([&] {
            desk.run([&] {
                rows.close();
                rows.open();
            });
        });
        const QString base = rows.sql().simplified().left(40);
        const auto sql =
            std::ranges::find_if(statements, [&](const QString& each) { return each.simplified().startsWith(base); });
        if (sql == statements.end())
            throw std::runtime_error(("No statement of " + list.name + " was seen").toStdString());
        const double before = residentMegabytes();
        desk.grid(list.grid).focus();
        ended.push_back(desk.timed([&] { desk.press("Ctrl+End"); }));
        const int fetched = rows.fetchedCount();
        raw.push_back(milliseconds([&] { fetchBare(bare, *sql, list.params); }));
        bare.commit();
        if (desk.frontCaption() == "Job Search")
            desk.closeWindow();
        if (round == 0)
            std::fprintf(stderr, "  %s: %d rows, %.0f MB more resident\n", qPrintable(list.name), fetched,
                         residentMegabytes() - before);
    }
    detail(list.name + ", Ctrl+End", median(ended));
    detail(list.name + ", its rows bare", median(raw));
    return median(ended) / median(raw);
}

TEST(Figure, list_end_vs_raw) {
    const auto show = [](Panel panel) {
        return [panel](Desk& desk) { desk.run([panel] { Main->ShowWorkPanel(panel); }); };
    };
    const std::vector<List> lists{
        {"the board's all jobs", "OPERATOR", "IB_QJobsAll", show(Panel::AllJobs), {{"OPERATOR", "OP1"}}},
        {"the job search, all years",
         "OPERATOR",
         "qrSearchingLinks",
         [](Desk& desk) { desk.press("F3").setChecked("Ignore Jobs older than 12 months", false); },
         {{"SEARCH0", 0}}},
        {"the invoicing window", "ACCOUNTS", "IB_QJobsAccounts", [](Desk&) {}, {}},
        {"the invoicing window, finalised jobs",
         "ACCOUNTS",
         "IB_QJobsAccounts",
         [](Desk& desk) { desk.grid("IB_QJobsAccounts").popup("View Finalised Jobs"); },
         {}},
    };
    double slowest = 0;
    for (const List& list : lists)
        slowest = std::max(slowest, endVersusRaw(list));
    figure("list_end_vs_raw", slowest);
}

} // namespace
