// What an operator waits for. Each case is named after the figure that it prints.
#include "QVT/core/board/JobBoard.h"
#include "bench/desk/Measure.h"
#include "tests/desk/Colleague.h"

#include <set>

using namespace bench;

namespace {

constexpr int Rounds = 9;

/// Closes the board's lists, then times opening and painting them.
double openBoard(Desk& desk) {
    desk.run([] {
        dmLocalStore->IB_TransactionJobStatus.commitAndClose();
        dmLocalStore->IB_TransactionJobsNew.commitAndClose();
    });
    return desk.timed([&] { desk.run([] { Main->board().OpenJobBoard(); }); });
}

double boardTime(int jobs) {
    Desk desk(jobs);
    desk.login("OP1", "OPERATOR");
    const double time = median(31, [&](int) { return openBoard(desk); });
    detail(QString("board at %1 jobs").arg(jobs), time);
    return time;
}

TEST(Figure, board_vs_raw) {
    Desk desk;
    desk.login("OP1", "OPERATOR");
    QStringList statements;
    {
        QObject listener;
        dmLocalStore->IB_Connection1.onStatement.connect(&listener, [&](const QString& sql) {
            if (sql.trimmed().startsWith("SELECT"))
                statements << QString(sql).replace(QRegularExpression(R"(:C\d+\$)"), ":");
        });
        openBoard(desk);
    }
    ASSERT_GE(statements.size(), 4);

    db::Connection connection(desk.site.login("OP1", "OPERATOR"));
    connection.connect();
    db::Transaction bare(connection, "Bare");
    std::vector<double> board, raw;
    for (int round = 0; round < Rounds; ++round) {
        board.push_back(openBoard(desk));
        raw.push_back(milliseconds([&] {
            for (const QString& sql : statements)
                bare.forEach(sql, {{"OPERATOR", "OP1"}}, [](const db::Row&) {});
        }));
        bare.commit();
    }
    detail("board", median(board));
    detail("its statements, bare", median(raw));
    figure("board_vs_raw", median(board) / median(raw));
}

TEST(Figure, board_growth) {
    figure("board_growth", median(3, [](int) {
               const double large = boardTime(200'000);
               return large / boardTime(20'000);
           }));
}

TEST(Figure, start_to_board_ms) {
    Desk desk;
    figure("start_to_board_ms", median(5, [&](int) {
               std::optional<test::Colleague> starter;
               return milliseconds([&] { starter.emplace(desk, "OP2", "OPERATOR"); });
           }));
}

TEST(Figure, memory_mb) {
    Desk desk;
    desk.login("OP1", "OPERATOR");
    ASSERT_TRUE(desk.hasGrid("IB_QJobsAll"));
    QFile status("/proc/self/status");
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    figure("memory_mb", QRegularExpression(R"(VmRSS:\s*(\d+))").match(status.readAll()).captured(1).toDouble() / 1024);
}

TEST(Figure, callout_to_board_ms) {
    Desk desk;
    test::Colleague watcher(desk, "OP2", "OPERATOR");
    test::SideConnection caller = desk.databaseAs("OP1", "OPERATOR");
    figure("callout_to_board_ms", median(Rounds, [&](int) {
               db::Transaction& callout = caller.held();
               const db::Value job = callout.value(R"(
                   INSERT INTO QVTJOB (CALLDATE, OPERATOR, FKCLIENT, FKCLIENTSITE, NAMESITE, TRADE, URGENT, PROBLEM)
                   SELECT CURRENT_TIMESTAMP, 'OP1', FKCLIENT, FKCLIENTSITE, NAMESITE, TRADE, URGENT, PROBLEM
                   FROM QVTJOB WHERE ID=413000 RETURNING ID)");
               const double time = milliseconds([&] {
                   callout.commit();
                   watcher.waitForRow("IB_QJobsUnAssigned", "ID", job);
               });
               desk.db.execute("DELETE FROM QVTJOB WHERE ID=:ID", {{"ID", job}});
               return time;
           }));
}

TEST(Figure, allocation_list_ms) {
    Desk desk;
    desk.login("OP1", "OPERATOR");
    figure("allocation_list_ms", median(Rounds, [&](int round) {
               desk.grid("IB_QJobsUnAssigned").selectRow(round + 10);
               const double time = desk.timed([&] { desk.press("F8"); });
               EXPECT_GT(desk.grid("IB_QContractorList").rowCount(), 0);
               desk.press("Shift+F8").expectDialog("Cancel Job Allocation").answer("OK");
               return time;
           }));
}

TEST(Figure, job_window_ms) {
    Desk desk;
    desk.login("OP1", "OPERATOR");
    figure("job_window_ms", median(Rounds, [&](int round) {
               desk.grid("IB_QJobsAll").selectRow(round + 10);
               const double time = desk.timed([&] { desk.press("F2"); });
               desk.expectWindow("Job Details").closeWindow();
               return time;
           }));
}

TEST(Figure, audit_window_ms) {
    Desk desk;
    desk.login("OP1", "OPERATOR");
    figure("audit_window_ms", median(Rounds, [&](int) {
               const double time = desk.timed([&] { desk.run([] { Main->run(cmd::acnJobAuditsExecute); }); });
               EXPECT_GT(desk.grid("IB_QJobsAccounts").rowCount(), 0);
               desk.grid("IB_QJobsAccounts").focus().popup("Close");
               return time;
           }));
}

/// To the next audited job, whose audit fills the two hundred answer rows of the checklists once both have been shown.
TEST(Figure, audit_scroll_ms) {
    Desk desk;
    desk.login("OP1", "OPERATOR").run([] { Main->run(cmd::acnJobAuditsExecute); });
    std::set<QString> shown;
    for (int row = 0; row < 30 && shown.size() < 2; ++row) {
        desk.grid("IB_QJobsAccounts").selectRow(row);
        for (const char* page : {"Safety KRW74", "Safety (KRW 97)"})
            try {
                desk.tab(page);
                shown.insert(page);
            } catch (const std::exception&) { // not this audit's type
            }
    }
    ASSERT_EQ(shown.size(), 2u);
    desk.grid("IB_QJobsAccounts").focus();
    figure("audit_scroll_ms", median(Rounds * 3, [&](int) {
               const double time = desk.timed([&] { desk.press("Down"); });
               EXPECT_FALSE(desk.grid("IB_QJobInvoices").dataSet().isEmpty());
               return time;
           }));
}

double searchTime(Desk& desk, const QString& criterion, const QString& text) {
    desk.fill("SearchText", text);
    const double time = median(3, [&](int) { return desk.timed([&] { desk.press("Return"); }); });
    EXPECT_FALSE(desk.grid().dataSet().isEmpty());
    detail(QString("%1 \"%2\"").arg(criterion, text), time);
    return time;
}

TEST(Figure, job_search_ms) {
    Desk desk;
    const db::Row job = desk.db.row("SELECT FIRST 1 ID, NAMESITE, CNAME FROM QVTJOBSTATUS "
                                    "WHERE CALLDATE > CURRENT_DATE - 100 AND ID > 500000 ORDER BY CALLDATE");
    const std::pair<QString, QString> searches[] = {
        {"JobNo", job["ID"].text()}, {"Site", job["NAMESITE"].text().left(15)}, {"Contractor", job["CNAME"].text()}};
    desk.login("OP1", "OPERATOR").press("F3");
    double slowest = 0;
    for (const bool recentOnly : {true, false}) {
        desk.setChecked("Ignore Jobs older than 12 months", recentOnly);
        for (const auto& [criterion, text] : searches) {
            desk.choose("Search for:", criterion);
            // The list follows the typing, so it is also read for no text and for the first letter.
            for (const QString& typed : {QString(), text.left(1), text})
                slowest = std::max(slowest, searchTime(desk, criterion + (recentOnly ? "" : ", all years"), typed));
        }
    }
    desk.closeWindow();
    figure("job_search_ms", slowest);
}

} // namespace
