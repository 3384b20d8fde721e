#include "QVT/rptDLL/Catalogue.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <set>

namespace {

/// One kind of criterion that Print Options offers, and which jobs meet it.
struct Criterion {
    QString name;
    std::function<void(rpt::Filters&)> set;
    /// A condition on the job view, alias J, that the listed jobs meet; empty: a job's own row cannot tell.
    QString meets;
    /// As `meets` for the reports of the audits, whose dates are their surveys'.
    QString auditsMeet = meets;
};

struct Picked {
    qint64 id;
    QString code;
};

/// The reports are shared out among a few shards, each with its own server, which run side by side.
constexpr int shards = 4;

class EveryCriterion : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        sandbox = new test::Sandbox(test::Sandbox::Data::Demo);
        connection = new db::Connection(sandbox->login("0Q0MGR", "MANAGER"));
        connection->connect();
    }
    static void TearDownTestSuite() {
        delete connection;
        delete sandbox;
    }

    db::Transaction transaction{*connection, "IB_Transaction1", db::Isolation::ReadCommitted, db::Access::ReadOnly};

    /// The most frequent value of a job column, with the text the dialog's list shows for it.
    Picked mostJobs(const QString& column, const QString& text = {}) {
        const db::Row row =
            transaction.rows("SELECT FIRST 1 V, COUNT(*) FROM (SELECT " + column +
                             " V FROM QVTRPTJOBMAIN J) WHERE V IS NOT NULL GROUP BY 1 ORDER BY 2 DESC, 1")[0];
        Picked picked{row.at(0).type() == db::Value::Type::Text ? 0 : row.at(0).integer(), row.at(0).text()};
        if (!text.isEmpty())
            picked.code = transaction.value(text, {{"K", row.at(0)}}).text();
        return picked;
    }

    std::set<qint64> jobsMeeting(const QString& condition) {
        std::set<qint64> jobs;
        for (const db::Row& row : transaction.rows("SELECT ID FROM QVTRPTJOBMAIN J WHERE " + condition))
            jobs.insert(row.at(0).integer());
        return jobs;
    }

    static inline test::Sandbox* sandbox = nullptr;
    static inline db::Connection* connection = nullptr;
};

rpt::Pick ticked(qint64 id, const QString& code = {}) {
    return {.all = false, .ticked = {{.id = id, .code = code, .text = code}}};
}

QString dateLiteral(QDate date) {
    return "'" + date.toString("yyyy-MM-dd") + "'";
}

} // namespace

// Every report under every kind of criterion: it opens without an error from the server, and each job that it lists
// meets the criterion (an audit's dates being its survey's). The reports that ignore the dialog only have to open.
TEST_P(EveryCriterion, EveryReportOpensUnderEachCriterionAndListsOnlyTheJobsThatMeetIt) {
    // The demo data is made up to the day it was made, which the ranges that count back from today take for today.
    const QDate today = transaction.value("SELECT MAX(CAST(CALLDATE AS DATE)) FROM QVTJOB").date();
    const QDate from = today.addMonths(-3), to = today;
    const QDate month(today.year(), today.month(), 1);
    const auto since = [](const QString& column, QDate begin, QDate end) {
        return column + ">=" + dateLiteral(begin) + (end.isValid() ? " AND " + column + "<" + dateLiteral(end) : "");
    };
    const auto between = [&](const QString& column) { return since(column, from, to); };
    const QString surveys =
        "EXISTS (SELECT 1 FROM QVTAUDIT S WHERE S.FKJOB=J.ID AND " + since("S.SURVEYDATE", from, to) + ")";

    const Picked portfolio = mostJobs("(SELECT FKCLIENTTYPE FROM QVTCLIENT C WHERE C.ID=J.FKCLIENT)",
                                      "SELECT DESCRIPTION FROM QVTCLIENTTYPE WHERE ID=:K");
    const Picked client = mostJobs("FKCLIENT", "SELECT NAME FROM QVTCLIENT WHERE ID=:K");
    const Picked site = mostJobs("FKCLIENTSITE", "SELECT NAME FROM QVTCLIENTSITES WHERE ID=:K");
    const Picked contractor = mostJobs("FKCONTRACTOR", "SELECT NAME FROM QVTCONTRACTOR WHERE ID=:K");
    const Picked voucher = mostJobs("FKBATCH");
    const Picked trade = mostJobs("TRADE", "SELECT FIRST 1 CODE||' '||DESCRIPTION FROM QVTJOBTYPE WHERE CODE=:K");
    const Picked category = mostJobs("JOBCAT", "SELECT FIRST 1 CODE||' '||DESCRIPTION FROM QVTJOBCAT WHERE CODE=:K");
    const Picked workOrder = mostJobs("WORKORDER");
    const Picked zone = mostJobs("(SELECT FKZONE FROM QVTCLIENTSITES S WHERE S.ID=J.FKCLIENTSITE)",
                                 "SELECT DESCRIPTION FROM QVTZONE WHERE ID=:K");
    const Picked response = mostJobs("URGENT");
    const Picked source = mostJobs("CALLSOURCE");
    const Picked operatorCode = mostJobs("OPERATOR");
    const db::Row audit = transaction.rows("SELECT FIRST 1 ATYPE, N, C FROM (SELECT ATYPE, COALESCE(NONCONFORMANCE, "
                                           "'N') N, COALESCE(CLOSED, 'N') C FROM QVTAUDIT) GROUP BY 1, 2, 3 ORDER BY "
                                           "COUNT(*) DESC, 1")[0];

    const std::vector<Criterion> criteria{
        {"call dates", [](rpt::Filters& f) { f.dateSelection = 0; }, between("CALLDATE"), surveys},
        {"allocation dates", [](rpt::Filters& f) { f.dateSelection = 1; }, between("COMMDATE"), surveys},
        {"completion dates", [](rpt::Filters& f) { f.dateSelection = 2; }, between("COMDATE"), surveys},
        {"paid dates", [](rpt::Filters& f) { f.dateSelection = 3; }, between("PAID"), surveys},
        {"checked dates", [](rpt::Filters& f) { f.dateSelection = 4; }, between("CHECKDATE"), surveys},
        {"finalised dates", [](rpt::Filters& f) { f.dateSelection = 5; }, between("FINALISED"), surveys},
        {"vendor invoice dates", [](rpt::Filters& f) { f.dateSelection = 6; }, between("INVDATE"), surveys},
        {"audit dates", [](rpt::Filters& f) { f.dateSelection = 7; }, between("CALLDATE"), surveys},
        {"this month", [](rpt::Filters& f) { f.dates = rpt::ThisMonth; }, since("CALLDATE", month, month.addMonths(1)),
         "EXISTS (SELECT 1 FROM QVTAUDIT S WHERE S.FKJOB=J.ID AND " + since("S.SURVEYDATE", month, month.addMonths(1)) +
             ")"},
        {"this week", [](rpt::Filters& f) { f.dates = rpt::ThisWeek; }, since("CALLDATE", today.addDays(-7), {}), ""},
        {"last week", [](rpt::Filters& f) { f.dates = rpt::LastWeek; },
         since("CALLDATE", today.addDays(-14), today.addDays(-7)), ""},
        {"a job bracket",
         [](rpt::Filters& f) {
             f.allJobs = false;
             f.jobFrom = 400100;
             f.jobTo = 411000;
         },
         "ID BETWEEN 400100 AND 411000"},
        {"a portfolio alone", [&](rpt::Filters& f) { f.portfolios = ticked(portfolio.id, portfolio.code); },
         QString("(SELECT FKCLIENTTYPE FROM QVTCLIENT C WHERE C.ID=J.FKCLIENT)=%1").arg(portfolio.id)},
        {"a client",
         [&](rpt::Filters& f) {
             f.portfolios = ticked(portfolio.id, portfolio.code);
             f.clients = ticked(client.id, client.code);
         },
         QString("FKCLIENT=%1").arg(client.id)},
        {"a site", [&](rpt::Filters& f) { f.sites = ticked(site.id, site.code); },
         QString("FKCLIENTSITE=%1").arg(site.id)},
        {"a contractor", [&](rpt::Filters& f) { f.contractors = ticked(contractor.id, contractor.code); },
         QString("FKCONTRACTOR=%1").arg(contractor.id)},
        {"a voucher", [&](rpt::Filters& f) { f.vouchers = ticked(voucher.id); }, QString("FKBATCH=%1").arg(voucher.id)},
        {"trades and work orders",
         [&](rpt::Filters& f) {
             f.allTrades = false;
             f.trades = {trade.code};
             f.allWorkOrders = false;
             f.workOrders = {workOrder.code};
         },
         QString("TRADE='%1' AND WORKORDER='%2'").arg(trade.code.section(' ', 0, 0), workOrder.code)},
        {"a category",
         [&](rpt::Filters& f) {
             f.allCategories = false;
             f.categories = {category.code};
         },
         QString("JOBCAT='%1'").arg(category.code.section(' ', 0, 0))},
        {"a zone", [&](rpt::Filters& f) { f.zones = ticked(zone.id, zone.code); }, QString("FKZONE=%1").arg(zone.id)},
        {"a response", [&](rpt::Filters& f) { f.responses = ticked(1, response.code); },
         QString("URGENT='%1'").arg(response.code)},
        {"after hours", [](rpt::Filters& f) { f.hours = 2; },
         "(CAST(CALLDATE AS TIME)>'16:00' OR CAST(CALLDATE AS TIME)<'07:00')"},
        {"normal hours", [](rpt::Filters& f) { f.hours = 1; },
         "(CAST(CALLDATE AS TIME)>'07:00' AND CAST(CALLDATE AS TIME)<'16:00')"},
        {"external clients", [](rpt::Filters& f) { f.clientType = 2; }, "DTYPE='E'"},
        {"a call source",
         [&](rpt::Filters& f) {
             f.allSources = false;
             f.callSource = int(source.id);
         },
         QString("CALLSOURCE=%1").arg(source.id)},
        {"an operator",
         [&](rpt::Filters& f) {
             f.allOperators = false;
             f.operators = {operatorCode.code};
         },
         QString("OPERATOR='%1'").arg(operatorCode.code)},
        {"an audit type and state",
         [&](rpt::Filters& f) {
             f.auditType = int(audit.at(0).integer()) + 1;
             f.auditAll = false;
             f.auditNonConformance = audit.at(1).text() == "Y";
             f.auditClosed = audit.at(2).text() == "Y";
         },
         "",
         QString("EXISTS (SELECT 1 FROM QVTAUDIT S WHERE S.FKJOB=J.ID AND S.ATYPE=%1 AND "
                 "COALESCE(S.NONCONFORMANCE, 'N')='%2' AND COALESCE(S.CLOSED, 'N')='%3')")
             .arg(audit.at(0).integer())
             .arg(audit.at(1).text(), audit.at(2).text())},
    };
    // Each criterion selects some jobs, so that the check below has something to look at.
    for (const Criterion& criterion : criteria)
        for (const QString& meets : {criterion.meets, criterion.auditsMeet})
            EXPECT_TRUE(meets.isEmpty() || !jobsMeeting(meets).empty()) << criterion.name.toStdString();

    // The reports that ignore the dialog's filters, or count what no job row shows, only have to open.
    const std::set<int> ownFilters{5, 6, 36, 37, 42};
    const rpt::FormFrame frame;
    QElapsedTimer clock;
    clock.start();
    int runs = 0;
    const auto run = [&](int number, const rpt::Filters& filters, const QString& meets, const QString& name) {
        SCOPED_TRACE(QString("report %1, %2").arg(number).arg(name).toStdString());
        const rpt::ReportEntry& entry = *rpt::reportEntry(number);
        rpt::FormArgs args{.transaction = transaction,
                           .criteria = rpt::buildCriteria(filters, today),
                           .frame = frame,
                           .spreadsheet = false,
                           .filters = filters,
                           .entry = entry};
        ASSERT_TRUE(args.criteria.ok()) << args.criteria.refusals.join(", ").toStdString();
        std::unique_ptr<rpt::ReportForm> form;
        try {
            form = entry.form(args);
            form->prepare();
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
        ++runs;
        if (meets.isEmpty() || ownFilters.contains(number))
            return;
        const report::Source& rows = form->form.data;
        if (!rows || !rows->value(0, "ID") || !rows->value(0, "CALLDATE"))
            return; // no job rows
        const std::set<qint64> jobs = jobsMeeting(meets);
        for (int row = 0; row < rows->count(); ++row) {
            const qint64 job = rows->value(row, "ID")->integer();
            EXPECT_TRUE(jobs.contains(job)) << "job " << job;
        }
    };

    for (const rpt::ReportEntry& entry : rpt::reports()) {
        if (entry.number % shards != GetParam())
            continue;
        const bool audits = entry.joins == rpt::Joins::Surveys || entry.joins == rpt::Joins::AuditRows;
        for (const Criterion& criterion : criteria) {
            rpt::Filters filters;
            filters.report = entry.number;
            filters.dates = rpt::AllDates;
            filters.from = from;
            filters.to = to;
            if (criterion.name.endsWith("dates"))
                filters.dates = rpt::SelectDates;
            criterion.set(filters);
            // The job comments take their dates and operators from each job's comments.
            const bool byComments = entry.joins == rpt::Joins::Comments &&
                                    (filters.dates != rpt::AllDates || criterion.name == "an operator");
            run(entry.number, filters,
                byComments ? QString()
                : audits   ? criterion.auditsMeet
                           : criterion.meets,
                criterion.name);
        }
        for (int status = 0; status < int(rpt::jobStatuses.size()); ++status) {
            rpt::Filters filters;
            filters.report = entry.number;
            filters.dates = rpt::AllDates;
            filters.jobStatus = status;
            run(entry.number, filters, "", rpt::jobStatuses[status]);
        }
    }
    std::cout << runs << " runs in " << clock.elapsed() << " ms\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryCriterion, ::testing::Range(0, shards));
