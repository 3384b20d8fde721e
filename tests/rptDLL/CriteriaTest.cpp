#include "QVT/rptDLL/Criteria.h"
#include "QVT/rptDLL/Definitions.h"
#include "QVT/rptDLL/Runner.h"

#include <gmock/gmock.h>

using namespace rpt;
using testing::ElementsAre;

namespace {

const QDate today(2026, 3, 18);

QStringList sqlOf(const Criteria& criteria) {
    QStringList lines;
    for (const WhereItem& item : criteria.where)
        lines << item.sql;
    return lines;
}

QList<db::Value> paramsOf(const Criteria& criteria) {
    QList<db::Value> values;
    for (const WhereItem& item : criteria.where)
        for (const db::Param& param : item.params)
            values << param.value;
    return values;
}

Pick ticked(std::vector<Picked> rows) {
    return {.all = false, .ticked = std::move(rows)};
}

struct Case {
    const char* name;
    std::function<void(Filters&)> set;
    QStringList where;
    QStringList criteria;
    QStringList definition; ///< lines that must be among the definition's
    QList<db::Value> params = {};
    QStringList refusals = {};
};

} // namespace

TEST(Criteria, EachFilterGivesItsConditionsCriteriaAndDefinition) {
    const Case cases[] = {
        {"defaults",
         [](Filters& f) { f.from = QDate(2026, 3, 18), f.to = QDate(2026, 3, 19); },
         {"CALLDATE>=? and CALLDATE<?"},
         {"All Jobs", "Call Date on or after Mar 18, 2026 and Call Date before Mar 19, 2026"},
         {"QVT Report Definition", "rptIndex=0", "rgHours=0", "rgDateSelection=0", "rgJobStatus=8", "rgClientType=0",
          "cbSelectDates=1"},
         {QDate(2026, 3, 18), QDate(2026, 3, 19)}},
        {"two trades",
         [](Filters& f) {
             f.allTrades = false, f.trades = {"EL Electrical", "PL Plumbing"}, f.dates = AllDates;
         },
         {"(", "(TRADE=?)", "OR", "(TRADE=?)", ")"},
         {"Trade = EL", "Trade = PL", "All Jobs", "All Dates"},
         {"lbTradeEL=1", "lbTradePL=1"},
         {"EL ", "PL "}},
        {"a work order with a quote is a value, not SQL",
         [](Filters& f) { f.allWorkOrders = false, f.workOrders = {"O'Brien 7"}, f.dates = AllDates; },
         {"(", "(WORKORDER=?)", ")"},
         {"WorkOrder = O'Brien 7", "All Jobs", "All Dates"},
         {"lbWorkOrderO'Brien 7=1"},
         {"O'Brien 7"}},
        {"nothing chosen in a list counts as all",
         [](Filters& f) { f.allOperators = false, f.dates = AllDates; },
         {},
         {"All Jobs", "All Dates"},
         {}},
        {"job numbers of an audit report are the job's",
         [](Filters& f) { f.report = 29, f.allJobs = false, f.jobFrom = 400100, f.jobTo = 400200, f.dates = AllDates; },
         {"J.ID>=? AND J.ID<=?"},
         {"JobNumber greater or equal to 400100 AND less or equal to 400200", "All Jobs", "All Audits", "All Dates"},
         {"cbAllJobs=0", "cbJobFrom=400100", "cbJobTo=400200"},
         {400100, 400200}},
        {"after hours",
         [](Filters& f) { f.hours = 2, f.dates = AllDates; },
         {"((CAST(CALLDATE AS TIME)>?) OR (CAST(CALLDATE AS TIME)<?))"},
         {"Call Time greater than 16:00:00 and less than 07:00:00", "All Jobs", "All Dates"},
         {"rgHours=2"},
         {QTime(16, 0), QTime(7, 0)}},
        {"audit date outside the audit reports is the call date",
         [](Filters& f) { f.dateSelection = 7, f.dates = ThisWeek; },
         {"CALLDATE>=?"},
         {"All Jobs", "Call Date after Mar 11, 2026"},
         {"rgDateSelection=0", "cbSelectDates=2"},
         {QDate(2026, 3, 11)}},
        {"audit reports filter on the survey date",
         [](Filters& f) { f.report = 30, f.from = QDate(2026, 3, 1), f.to = QDate(2026, 3, 8); },
         {"A.SURVEYDATE>=? and A.SURVEYDATE<?"},
         {"All Jobs", "All Audits", "Survey Date on or after Mar 1, 2026 and Survey Date before Mar 8, 2026"},
         {"rgDateSelection=0", "cbSelectDates=1"},
         {QDate(2026, 3, 1), QDate(2026, 3, 8)}},
        {"last month is the calendar month",
         [](Filters& f) { f.dateSelection = 2, f.dates = LastMonth; },
         {"COMDATE>=? and COMDATE<?"},
         {"All Jobs", "Completion Date on or after Feb 1, 2026 and Completion Date before Mar 1, 2026"},
         {"rgDateSelection=2", "cbSelectDates=5"},
         {QDate(2026, 2, 1), QDate(2026, 3, 1)}},
        {"comments without dates print no operators",
         [](Filters& f) { f.report = 26, f.allOperators = false, f.operators = {"OP1"}, f.dates = AllDates; },
         {},
         {"All Jobs", "All Dates"},
         {"lbOperatorsOP1=1"}},
        {"comments by an operator in a range",
         [](Filters& f) { f.report = 26, f.allOperators = false, f.operators = {"OP1"}, f.dates = ThisMonth; },
         {"(SELECT COUNT(*) FROM QVTJOBCOMMENTS WHERE QVTJOBCOMMENTS.FKJOB=QVTRPTJOBMAIN.ID AND ( "
          "(QVTJOBCOMMENTS.USERCREATE=?) ) AND QVTJOBCOMMENTS.RCDCREATE  BETWEEN ? and ?)>0"},
         {"OPERATOR = OP1", "All Jobs", "Comment Date on or after Mar 1, 2026 and Comment Date before Apr 1, 2026"},
         {"lbOperatorsOP1=1", "cbSelectDates=4"},
         {"OP1", QDate(2026, 3, 1), QDate(2026, 4, 1)}},
        {"a ticked portfolio",
         [](Filters& f) {
             f.portfolios = ticked({{7, "HOU", "Housing"}}), f.dates = AllDates;
         },
         {"(", "(SELECT FIRST 1 FKCLIENTTYPE FROM QVTCLIENT WHERE QVTCLIENT.ID=QVTRPTJOBMAIN.FKCLIENT)=?", ")"},
         {"All Jobs", "All Dates", "Portfolio = Housing"},
         {"cbAllPortfolios=0", "lvPortFolios7=1"},
         {7}},
        {"ticked sites with their clients and portfolio",
         [](Filters& f) {
             f.portfolios = ticked({{7, "HOU", "Housing"}}), f.clients = ticked({{31, "", "North"}});
             f.sites = ticked({{501, "", "Depot"}, {502, "", "Yard"}}), f.dates = AllDates;
         },
         {"(", "FKCLIENTSITE=?", "OR", "FKCLIENTSITE=?", ")"},
         {"All Jobs", "All Dates", "Site = Depot", "Site = Yard"},
         {"cbAllSites=0", "lvClientSites501=1", "lvClientSites502=1", "cbAllClients=0", "lvClients31=1",
          "cbAllPortfolios=0", "lvPortFolios7=1"},
         {501, 502}},
        {"a status, a client type and a call source",
         [](Filters& f) {
             f.jobStatus = 4, f.clientType = 2, f.allSources = false, f.callSource = 2, f.dates = AllDates;
         },
         {"PAID IS NOT NULL", "DTYPE='E'", "CALLSOURCE=?"},
         {"Jobs paid", "External Clients", "All Dates", "Call Source = ROZuz"},
         {"rgJobStatus=4", "rgClientType=2"},
         {2}},
        {"each refusal, and the lists are still built",
         [](Filters& f) {
             f.portfolios = ticked({{7, "", "Housing"}}), f.clients = ticked({{31, "", "North"}});
             f.sites = f.contractors = f.vouchers = f.zones = f.responses = ticked({});
             f.dates = AllDates;
         },
         {},
         {"All Jobs", "All Dates"},
         {"cbAllSites=0", "cbAllContractors=0", "cbAllVouchers=0", "cbAllZones=0", "cbAllResponses=0"},
         {},
         {"No Sites selected", "No Contractors selected", "No Vouchers selected", "No Zones selected",
          "No Response selected"}},
        {"two voucher batches are either",
         [](Filters& f) {
             f.vouchers = ticked({{10, "10", "AC1"}, {20, "20", "AC1"}}), f.dates = AllDates;
         },
         {"(", "FKBATCH=?", "OR", "FKBATCH=?", ")"},
         {"All Jobs", "All Dates", "Voucher Batch = 10", "Voucher Batch = 20"},
         {"cbAllVouchers=0", "lvVouchers10=1", "lvVouchers20=1"},
         {10, 20}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Filters filters;
        each.set(filters);
        const Criteria built = buildCriteria(filters, today);
        EXPECT_EQ(sqlOf(built), each.where);
        EXPECT_EQ(built.criteria, each.criteria);
        for (const QString& line : each.definition)
            EXPECT_TRUE(built.definition.contains(line)) << line.toStdString();
        EXPECT_EQ(paramsOf(built), each.params);
        EXPECT_EQ(built.refusals, each.refusals);
    }
}

TEST(Criteria, GroupsJoinWithOrAndNameTheirParametersInOrder) {
    const WhereClause clause =
        whereClause({{"(", {}},
                     {"(TRADE=?)", {{"", "EL "}}},
                     {"OR", {}},
                     {"(TRADE=?)", {{"", "PL "}}},
                     {")", {}},
                     {"CALLDATE>=? and CALLDATE<?", {{"", QDate(2026, 3, 1)}, {"", QDate(2026, 3, 2)}}}});
    EXPECT_EQ(clause.sql, "( ((TRADE=:W1)) OR ((TRADE=:W2)) ) AND (CALLDATE>=:W3 and CALLDATE<:W4)");
    ASSERT_EQ(clause.params.size(), 4u);
    EXPECT_EQ(clause.params[3].name, "W4");
    EXPECT_EQ(clause.params[3].value, db::Value(QDate(2026, 3, 2)));
}

TEST(Definitions, EveryKeyComesBackWhenLoaded) {
    Filters saved;
    saved.report = 29;
    saved.allJobs = false, saved.jobFrom = 400100, saved.jobTo = 400900;
    saved.hours = 1;
    saved.allTrades = false, saved.trades = {"EL Electrical"};
    saved.allCategories = false, saved.categories = {"M Maintenance"};
    saved.allWorkOrders = false, saved.workOrders = {"O'Brien 7"};
    saved.allOperators = false, saved.operators = {"OP1", "AC2"};
    saved.dateSelection = 7, saved.jobStatus = 3, saved.clientType = 1;
    saved.auditType = 4, saved.auditAll = false, saved.auditNonConformance = true, saved.auditClosed = false;
    saved.dates = LastWeek;
    saved.portfolios = ticked({{7, "", ""}}), saved.clients = ticked({{31, "", ""}});
    saved.sites = ticked({{501, "", ""}}), saved.contractors = ticked({{12, "", ""}});
    saved.vouchers = ticked({{10, "", ""}}), saved.zones = ticked({{3, "", ""}}),
    saved.responses = ticked({{4, "24H", ""}});
    const QStringList lines = buildCriteria(saved, today).definition;

    const QTemporaryDir folder;
    const QString file = folder.filePath("Mine.DEF");
    saveDefinition(file, lines);
    EXPECT_EQ(listDefinitions(folder.path()), QStringList{"Mine"});
    EXPECT_EQ(definitionFile(folder.path(), "Mine"), file);

    Filters loaded;
    const Offered offered{{"EL Electrical", "PL Plumbing"}, {"M Maintenance"}, {"O'Brien 7", "X1"}, {"AC2", "OP1"}};
    applyDefinition(loaded, readDefinition(file), offered);
    for (Pick* pick : {&loaded.responses})
        for (Picked& row : pick->ticked)
            row.code = "24H"; // the list gives the code back when it is loaded
    QStringList again = buildCriteria(loaded, today).definition, before = lines;
    again.sort(), before.sort();
    EXPECT_EQ(again, before);
}

TEST(Definitions, LoadingAddsToTheChoiceAndStopsAtABadNumber) {
    Filters filters;
    const Offered offered{{"EL Electrical", "PL Plumbing"}, {}, {}, {}};
    applyDefinition(filters, {"rptIndex=0", "lbTradeEL=1", "cbAllVouchers=0", "lvVouchers10=1"}, offered);
    applyDefinition(filters, {"rptIndex=5", "LBTRADEPL=1", "lbTradePL=0"}, offered);
    EXPECT_EQ(filters.report, 5);
    EXPECT_EQ(filters.trades, (QStringList{"EL Electrical", "PL Plumbing"}));
    EXPECT_EQ(filters.dates, AllDates); // batches without a saved date choice

    Filters broken;
    EXPECT_ANY_THROW(applyDefinition(broken, {"rptIndex=6", "rgHours=x", "rgJobStatus=2"}, offered));
    EXPECT_EQ(broken.report, 6);
    EXPECT_EQ(broken.jobStatus, 8);
    EXPECT_ANY_THROW(applyDefinition(broken, {"cbAllJobs=0"}, offered));
}

TEST(Runner, WarnsAboveTwentyEstimatedPagesOnlyForReportsWithARatio) {
    EXPECT_EQ(largeReportWarning(0, 281), std::nullopt); // 19.951 pages
    EXPECT_EQ(largeReportWarning(0, 282), 20);           // 20.022
    EXPECT_EQ(largeReportWarning(6, 555), std::nullopt); // 19.98
    EXPECT_EQ(largeReportWarning(6, 556), 20);
    EXPECT_EQ(largeReportWarning(26, 29), 20); // 20.59: warned, though it names 20
    EXPECT_EQ(largeReportWarning(7, 100000), std::nullopt);
}
