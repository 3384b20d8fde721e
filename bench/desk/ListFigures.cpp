// Ctrl+End in the largest lists: what it costs beyond fetching the same rows, and what it leaves in memory.
#include "QVT/core/board/JobBoard.h"
#include "bench/desk/Measure.h"

using namespace bench;

namespace {

constexpr int Rounds = 3;

struct List {
    QString name;   ///< for the times on standard error
    QString role;   ///< whose desk it is
    QString grid;   ///< the grid's data set
    QString marker; ///< a word of its statement
    std::function<void(Desk&)> open;
    db::Params params; ///< for the bare fetch, by the names of the statement
};

/// Ctrl+End in the list, against fetching all rows of its statement on a bare connection.
double endVersusRaw(const List& list) {
    Desk desk;
    // A statement is told of when it is prepared, which may be at the login already.
    QString sql;
    const auto remember = [&](const QStringList& statements) {
        for (const QString& each : statements)
            if (each.contains(list.marker))
                sql = each;
    };
    remember(statementsOf([&] { desk.login(list.role == "ACCOUNTS" ? "AC1" : "OP1", list.role); }));
    db::Connection connection(desk.site.login(list.role == "ACCOUNTS" ? "AC1" : "OP1", list.role));
    connection.connect();
    db::Transaction bare(connection, "Bare", db::Isolation::ReadCommitted, db::Access::ReadOnly);

    std::vector<double> ended, raw;
    for (int round = 0; round < Rounds; ++round) {
        remember(statementsOf([&] { list.open(desk); }));
        if (sql.isEmpty())
            throw std::runtime_error(("No statement of " + list.name + " was seen").toStdString());
        test::GridView grid = desk.grid(list.grid);
        grid.focus();
        ended.push_back(desk.timed([&] { desk.press("Ctrl+End"); }));
        const int rows = grid.dataSet().fetchedCount();
        raw.push_back(milliseconds([&] { fetchBare(bare, sql, list.params); }));
        bare.commit();
        if (round == 0)
            std::fprintf(stderr, "  %s: %d rows, %.0f MB resident after\n", qPrintable(list.name), rows,
                         residentMegabytes());
    }
    detail(list.name + ", Ctrl+End", median(ended));
    detail(list.name + ", its rows bare", median(raw));
    return median(ended) / median(raw);
}

void reopen(Desk& desk, Cmd command) {
    desk.run([command] { Main->run(command); });
}

TEST(Figure, list_end_vs_raw) {
    const std::vector<List> lists{
        {"the board's all jobs",
         "OPERATOR",
         "IB_QJobsAll",
         "QVTJOB",
         [](Desk& desk) {
             desk.run([] {
                 dmLocalStore->IB_TransactionJobStatus.commitAndClose();
                 Main->ShowWorkPanel(Panel::AllJobs);
                 Main->board().OpenJobBoard();
             });
         },
         {{"OPERATOR", "OP1"}}},
        {"the job search, all years",
         "OPERATOR",
         "qrSearchingLinks",
         "QVTJOBSEARCH",
         [](Desk& desk) {
             if (desk.frontCaption() == "Job Search")
                 desk.closeWindow();
             desk.press("F3").setChecked("Ignore Jobs older than 12 months", false);
         },
         {{"SEARCH0", 0}}},
        {"the invoicing window",
         "ACCOUNTS",
         "IB_QJobsAccounts",
         "QVTJOBSTATUS",
         [](Desk& desk) {
             desk.run([] { Main->CloseModuleForms(); });
             reopen(desk, cmd::Accounts1Click);
         },
         {}},
        {"the invoicing window, finalised jobs",
         "ACCOUNTS",
         "IB_QJobsAccounts",
         "QVTJOBSTATUS",
         [](Desk& desk) {
             desk.run([] { Main->CloseModuleForms(); });
             reopen(desk, cmd::Accounts1Click);
             desk.grid("IB_QJobsAccounts").popup("View Finalised Jobs");
         },
         {}},
        {"invoice checking",
         "ACCOUNTS",
         "IB_QJobsAccounts",
         "QVTJOBSTATUS",
         [](Desk& desk) {
             desk.run([] { Main->CloseModuleForms(); });
             reopen(desk, cmd::InvoiceChecking1Click);
         },
         {}},
    };
    double slowest = 0;
    for (const List& list : lists)
        slowest = std::max(slowest, endVersusRaw(list));
    figure("list_end_vs_raw", slowest);
}

} // namespace
