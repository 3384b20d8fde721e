// What an operator waits for. Each case is named after the figure that it prints.
#include "QVT/core/board/JobBoard.h"
#include "bench/desk/Measure.h"
#include "tests/desk/Colleague.h"
#include "tests/support/Demo.h"

#include <QProcess>
#include <fcntl.h>
#include <set>
#include <sys/mman.h>
#include <unistd.h>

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

/// The rows that the board's lists hold once it is open; each fetches its first screens, and the rest as scrolled.
int boardRowsFetched() {
    int most = 0;
    for (const db::DataSet* list : {&boardData().IB_QJobsAll, &boardData().IB_QJobsToday,
                                    &boardData().IB_QJobsUnAssigned, &boardData().IB_QDiary})
        most = std::max(most, list->isOpen() ? list->fetchedCount() : 0);
    return most;
}

TEST(Figure, board_vs_raw) {
    Desk desk;
    desk.login("OP1", "OPERATOR");
    const QStringList statements = statementsOf([&] { openBoard(desk); });
    ASSERT_GE(statements.size(), 4);
    const int fetched = boardRowsFetched();
    ASSERT_GT(fetched, 0);

    // The same rows, bare: the first that each list has fetched, and no more.
    db::Connection connection(desk.site.login("OP1", "OPERATOR"));
    connection.connect();
    db::Transaction bare(connection, "Bare");
    std::vector<double> board, raw;
    for (int round = 0; round < Rounds; ++round) {
        board.push_back(openBoard(desk));
        raw.push_back(milliseconds([&] {
            for (const QString& sql : statements)
                fetchBare(bare, sql, {{"OPERATOR", "OP1"}}, fetched);
        }));
        bare.commit();
    }
    detail(QString("board, %1 rows a list at most").arg(fetched), median(board));
    detail("the same rows of its statements, bare", median(raw));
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

TEST(Figure, board_growth_2m) {
    figure("board_growth_2m", median(3, [](int) {
               const double large = boardTime(2'000'000);
               return large / boardTime(200'000);
           }));
}

/// The share of a file's pages that the operating system holds in memory.
double residentShare(const QString& path) {
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (file < 0)
        throw std::runtime_error("Cannot open " + path.toStdString());
    const off_t size = lseek(file, 0, SEEK_END);
    void* mapped = mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, file, 0);
    ::close(file);
    if (mapped == MAP_FAILED)
        throw std::runtime_error("Cannot map " + path.toStdString());
    const long page = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> pages(size_t((size + page - 1) / page));
    mincore(mapped, size_t(size), pages.data());
    munmap(mapped, size_t(size));
    return double(std::ranges::count_if(pages, [](unsigned char each) { return each & 1; })) / double(pages.size());
}

/// Stops the sandbox's servers, has the operating system forget what it held of the database files, and starts them
/// again: the server's own cache is new, and its first reads come from the disk.
void coldServer(int jobs) {
    const QString sandbox = qEnvironmentVariable("QVT_BENCH_DATA") + '/' + QString::number(jobs);
    const auto sandboxScript = [&](const QString& verb) {
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.start("scripts/sandbox", {verb, sandbox});
        if (!script.waitForFinished(120'000) || script.exitCode() != 0)
            throw std::runtime_error("scripts/sandbox " + verb.toStdString() + " failed");
    };
    sandboxScript("down");
    for (const char* name : {"vqx.fdb", "security.fdb"}) {
        const QString path = sandbox + "/firebird/" + name;
        const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (file < 0)
            throw std::runtime_error("Cannot open " + path.toStdString());
        fdatasync(file);
        posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
        ::close(file);
    }
    const double share = residentShare(sandbox + "/firebird/vqx.fdb");
    sandboxScript("up");
    std::fprintf(stderr, "  database file in memory after the restart: %.1f %%\n", 100 * share);
}

// Each cold start is followed by a warm one, for comparison.
TEST(Figure, cold_start_to_board_ms) {
    Desk desk;
    const auto start = [&] {
        std::optional<test::Colleague> starter;
        return milliseconds([&] { starter.emplace(desk, "OP2", "OPERATOR"); });
    };
    std::vector<double> cold, warm;
    for (int round = 0; round < 5; ++round) {
        coldServer(200'000);
        cold.push_back(start());
        warm.push_back(start());
    }
    detail("start to board, cold", median(cold));
    detail("start to board, warm, just after", median(warm));
    figure("cold_start_to_board_ms", median(cold));
}

// Read after the largest lists have been gone through to their ends.
TEST(Figure, memory_mb) {
    Desk desk;
    desk.login("OP1", "OPERATOR");
    ASSERT_TRUE(desk.hasGrid("IB_QJobsAll"));
    const double before = residentMegabytes();
    desk.run([] { Main->ShowWorkPanel(Panel::AllJobs); });
    desk.grid("IB_QJobsAll").press("Ctrl+End");
    desk.press("F3").setChecked("Ignore Jobs older than 12 months", false);
    desk.grid().press("Ctrl+End");
    desk.closeWindow();
    std::fprintf(stderr, "  resident before the ends of the lists: %.0f MB\n", before);
    figure("memory_mb", residentMegabytes());
}

// The growth of an open board's memory while other desks' commits alert it, each alert read again into lists of the
// same length, after a warm-up that fills what is filled once.
TEST(Figure, alert_growth_kb) {
    constexpr int WarmUp = 500, Alerts = 2000;
    Desk desk;
    desk.login("OP1", "OPERATOR");
    int readAgain = 0;
    QObject listener;
    boardData().IB_QJobsUnAssigned.rowsReset.connect(&listener, [&] { ++readAgain; });
    const auto alert = [&](int times) {
        for (int round = 0; round < times; ++round) {
            const int before = readAgain;
            desk.db.execute("EXECUTE BLOCK AS BEGIN POST_EVENT 'QVTJOB_ALLOCATE'; END");
            desk.waitUntil([&] { return readAgain > before; });
            desk.settle();
        }
    };
    alert(WarmUp);
    const double before = residentMegabytes();
    const double time = milliseconds([&] { alert(Alerts); });
    const double after = residentMegabytes();
    std::fprintf(stderr, "  resident: %.1f MB, and %.1f MB after %d alerts more\n", before, after, Alerts);
    detail("each alert, from the commit to the painted board", time / Alerts);
    figure("alert_growth_kb", (after - before) * 1024 * 1000 / Alerts);
}

// From the commit of a job at another desk to the moment when this board's unallocated list has read its row. The
// clock stops in the handler of the list's own signal that it has read rows, not at the next look of a poll.
TEST(Figure, callout_to_board_ms) {
    Desk desk;
    desk.login("OP2", "OPERATOR");
    test::SideConnection caller = desk.databaseAs("OP1", "OPERATOR");
    figure("callout_to_board_ms", median(Rounds, [&](int) {
               db::Transaction& callout = caller.held();
               const db::Value job = callout.value(R"(
                   INSERT INTO QVTJOB (CALLDATE, OPERATOR, FKCLIENT, FKCLIENTSITE, NAMESITE, TRADE, URGENT, PROBLEM)
                   SELECT CURRENT_TIMESTAMP, 'OP1', FKCLIENT, FKCLIENTSITE, NAMESITE, TRADE, URGENT, PROBLEM
                   FROM QVTJOB WHERE ID=:JOB RETURNING ID)",
                                                   {{"JOB", demo::unallocated[0]}});
               test::GridView list = desk.grid("IB_QJobsUnAssigned");
               QElapsedTimer clock;
               QEventLoop waiting;
               double arrived = -1;
               QObject listener;
               const auto look = [&] {
                   if (arrived < 0 && list.find("ID", job) >= 0) {
                       arrived = double(clock.nsecsElapsed()) / 1e6;
                       waiting.quit();
                   }
               };
               list.dataSet().rowsReset.connect(&listener, look);
               list.dataSet().rowsFetched.connect(&listener, look);
               clock.start();
               callout.commit();
               desk.run([&] {
                   QTimer::singleShot(10'000, &waiting, [&] { waiting.quit(); });
                   if (arrived < 0)
                       waiting.exec();
               });
               EXPECT_GE(arrived, 0) << "job " << job.text().toStdString() << " never reached the board";
               desk.db.execute("DELETE FROM QVTJOB WHERE ID=:ID", {{"ID", job}});
               desk.settle();
               return arrived;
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
    detail(QString("%1 \"%2\"").arg(criterion, text), time);
    return time;
}

/// A value of a job of last month for each criterion of the search, as a user would type it in full.
std::vector<std::pair<QString, QString>> searchTexts(Desk& desk) {
    const db::Row job = desk.db.row(R"(
        SELECT FIRST 1 ID, CALLDATE, CALLERNAME, ORDERNO, CLIENTORDNO, CNAME, NAMESITE, OPERATOR, FMWEBNO, SYSCALLNO,
            SYSJOBNO, CLIENTNAME, CLIENTPORTFOLIO, TRADE
        FROM QVTJOBSEARCH WHERE CALLDATE > CURRENT_DATE - 40 AND ID > 500000 AND CNAME IS NOT NULL ORDER BY CALLDATE)");
    const std::vector<std::pair<QString, QString>> all{
        {"JobNo", job["ID"].text()},
        {"CallDate", job["CALLDATE"].date().toString("dd.MM.yyyy")},
        {"CallerName", job["CALLERNAME"].text()},
        {"Client Order No", job["ORDERNO"].text()},
        {"Event No", job["CLIENTORDNO"].text()},
        {"Contractor", job["CNAME"].text()},
        {"Site", job["NAMESITE"].text().left(15)},
        {"Operator", job["OPERATOR"].text()},
        {"ROZuzNo", job["FMWEBNO"].text()},
        {"CallID", job["SYSCALLNO"].text()},
        {"JobID", job["SYSJOBNO"].text()},
        {"Client", job["CLIENTNAME"].text()},
        {"Portfolio", job["CLIENTPORTFOLIO"].text()},
        {"Trade", job["TRADE"].text()},
    };
    return all;
}

// Every criterion, with no text, one letter and the whole value, for a year and for all: the slowest to the first
// screen.
TEST(Figure, job_search_ms) {
    Desk desk;
    const auto searches = searchTexts(desk);
    desk.login("OP1", "OPERATOR").press("F3");
    double slowest = 0;
    QString which;
    for (const bool recentOnly : {true, false}) {
        desk.setChecked("Ignore Jobs older than 12 months", recentOnly);
        for (const auto& [criterion, text] : searches) {
            desk.choose("Search for:", criterion);
            // The list follows the typing, so it is also read for no text and for the first letter. A date is only
            // read whole.
            QStringList typings{text};
            if (criterion != "CallDate")
                typings = {QString(), text.left(1), text};
            for (const QString& typed : typings) {
                const QString name = criterion + (recentOnly ? "" : ", all years");
                const double time = searchTime(desk, name, typed);
                EXPECT_FALSE(!text.isEmpty() && typed == text && desk.grid().dataSet().isEmpty()) << name.toStdString();
                if (time > slowest)
                    slowest = time, which = name + " \"" + typed + '"';
            }
        }
    }
    desk.closeWindow();
    detail("slowest: " + which, slowest);
    figure("job_search_ms", slowest);
}

} // namespace
