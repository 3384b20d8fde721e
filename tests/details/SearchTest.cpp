#include "QVT/jobs/search/JobLists.h"
#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"

#include <gtest/gtest.h>
#include <ranges>

using forms::Edge;
using Bars = std::vector<forms::CellLook::Bar>;

namespace {

QStringList search(test::Desk& desk, const QString& criterion, const QString& text) {
    desk.choose("Search for:", criterion).fill("SearchText", text).press("Return");
    return desk.grid().texts("ID");
}

test::Desk& onTab(test::Desk& desk, const QString& tab) {
    desk.tab(tab);
    return desk;
}

} // namespace

TEST(JobSearch, FindsAJobByEachCriterion) {
    test::Desk desk(test::Sandbox::Data::Demo);
    desk.db.update("QVTJOB", demo::allocatedToday[1],
                   {{"CALLERNAME", "Pat O'Hare"},
                    {"ORDERNO", "zo-1"},
                    {"CLIENTORDNO", "ze-1"},
                    {"FMWEBNO", "zw-1"},
                    {"SYSCALLNO", 99000001},
                    {"SYSJOBNO", 99000002}});
    const QString day = desk.db.value("SELECT CALLDATE FROM QVTJOB WHERE ID=:ID", {{"ID", demo::allocatedToday[1]}})
                            .format(u"dd.MM.yyyy");
    desk.login("OP1", "OPERATOR").press("F3").expectWindow("Job Search").screenshot("search");

    const std::pair<QString, QString> cases[] = {{"JobNo", demo::text(demo::allocatedToday[1])},
                                                 {"CallDate", day},
                                                 {"CallerName", "o'hare"},
                                                 {"Client Order No", "zo"},
                                                 {"Event No", "ze"},
                                                 {"Contractor", "wire"},
                                                 {"Site", "bell"},
                                                 {"Operator", "op2"},
                                                 {"ROZuzNo", "zw"},
                                                 {"CallID", "99000000"},
                                                 {"JobID", "99000000"},
                                                 {"Client", "courts"},
                                                 {"Portfolio", "ustic"},
                                                 {"Trade", "lec"}};
    for (const auto& [criterion, text] : cases) {
        const QStringList found = search(desk, criterion, text);
        EXPECT_TRUE(found.contains(demo::text(demo::allocatedToday[1])) &&
                    !found.contains(demo::text(demo::awaitingApproval)))
            << qPrintable(criterion);
    }

    EXPECT_EQ(search(desk, "JobNo", "412005").first(), demo::text(demo::allocatedToday[1]));
    EXPECT_EQ(desk.grid().clickTitle("Job No").text("ID"), demo::text(demo::allocatedToday[0]))
        << "downwards from the number";
    EXPECT_FALSE(desk.grid().texts("ID").contains(demo::text(demo::firstFinished))) << "older than a year";
    desk.setChecked("Ignore Jobs older than 12 months", false);
    EXPECT_TRUE(desk.grid().texts("ID").contains(demo::text(demo::firstFinished)));
    desk.grid().clickTitle("Site");
    EXPECT_EQ(desk.valueOf("Search for:"), "Site");

    search(desk, "Trade", "much too long for a trade");
    desk.press("F2").expectDialog().says("No job to view").answer();
    desk.choose("Search for:", "CallDate")
        .fill("SearchText", "soon")
        .expectException("not a valid date")
        .press("Return");
    desk.expectDialog().answer().expectWindow("Job Search");
}

TEST(JobSearch, ListsEveryJobByContractorAndCallDateInBothDirections) {
    test::Desk desk(test::Sandbox::Data::Demo);
    desk.db.update("QVTCONTRACTOR", demo::contractor::dovetail, {{"NAME", "Anchor Plumbing"}});
    const auto sorted = [&](const QString& order) {
        return desk.db.lines("SELECT CALLDATE FROM QVTJOBSEARCH ORDER BY " + order);
    };
    const auto listed = [&] {
        QStringList dates;
        for (const db::Row& job : desk.grid().dataSet().rows())
            dates << job["CALLDATE"].text();
        return dates;
    };
    desk.login("OP1", "OPERATOR").press("F3").setChecked("Ignore Jobs older than 12 months", false);
    desk.choose("Search for:", "Contractor");
    EXPECT_EQ(listed(), sorted("CNAME, CALLDATE"));
    desk.grid().clickTitle("Contractor");
    EXPECT_EQ(listed(), sorted("CNAME DESC, CALLDATE DESC"));
}

// The names that are not in the job's row are read a name at a time: the list must still be the one ORDER BY gives,
// with jobs logged without a client, clients that share a name and a client without a portfolio among them.
TEST(JobSearch, ListsEveryJobByAnyNameAndCallDateInBothDirections) {
    test::Desk desk(test::Sandbox::Data::Demo);
    desk.db.update("QVTJOB", demo::allocatedToday[1], {{"FKCLIENT", {}}, {"NAMECLIENT", "Kelbo Rail"}});
    desk.db.update("QVTJOB", demo::allocatedToday[0], {{"FKCLIENT", {}}, {"NAMECLIENT", {}}});
    desk.db.update("QVTJOB", demo::awaitingApproval, {{"FKCLIENT", {}}, {"NAMECLIENT", "Aardvark Holdings"}});
    desk.db.update("QVTCLIENT", demo::client::rail, {{"FKCLIENTTYPE", {}}});
    desk.login("OP1", "OPERATOR").press("F3").setChecked("Ignore Jobs older than 12 months", false);

    const std::tuple<QString, QString, QString> cases[] = {{"Contractor", "CNAME", "Contractor"},
                                                           {"Client", "CLIENTNAME", "Client"},
                                                           {"Portfolio", "CLIENTPORTFOLIO", ""}};
    for (const auto& [criterion, column, title] : cases) {
        const auto sorted = [&](const QString& direction) {
            return desk.db.lines(
                QString("SELECT %1, CALLDATE FROM QVTJOBSEARCH ORDER BY %1%2, CALLDATE%2").arg(column, direction));
        };
        const auto listed = [&] {
            QStringList lines;
            for (const db::Row& job : desk.grid().dataSet().rows())
                lines << job[column].text() + '|' + job["CALLDATE"].text();
            return lines;
        };
        desk.choose("Search for:", criterion);
        EXPECT_EQ(listed(), sorted("")) << qPrintable(criterion);
        if (title.isEmpty())
            continue;
        desk.grid().clickTitle(title);
        EXPECT_EQ(listed(), sorted(" DESC")) << qPrintable(criterion);
    }
}

// A part of a caller's name or of a trade is sought among the names that jobs have had, a name's jobs at a time; a
// name given to a job since is among them.
TEST(JobSearch, FindsPartsOfCallersAndTradesInTheViewsOwnOrder) {
    test::Desk desk(test::Sandbox::Data::Demo);
    desk.db.update("QVTJOB", demo::awaitingApproval, {{"CALLERNAME", "Zed Ahern"}});
    desk.db.update("QVTJOB", demo::allocatedToday[1], {{"CALLERNAME", "Zed Ahern"}, {"TRADE", "ROOFL"}});
    desk.login("OP1", "OPERATOR").press("F3");

    const std::tuple<QString, QString, QString, QString> cases[] = {
        {"CallerName", "CALLERNAME", "Caller", "CALLERNAME%1, CALLDATE%1, ID%1"},
        {"Trade", "TRADE", "Trade", "TRADE%1, ID%1"}};
    for (const auto& [criterion, column, title, order] : cases) {
        for (const auto& [recent, text] : {std::pair{false, "A"}, {false, "ahern"}, {false, "L"}, {true, "E"}}) {
            desk.setChecked("Ignore Jobs older than 12 months", recent);
            const auto sorted = [&](const QString& direction) {
                return desk.db.lines(
                    QString("SELECT ID FROM QVTJOBSEARCH WHERE %1 CONTAINING :TEXT %3 ORDER BY %2")
                        .arg(column, order.arg(direction), recent ? "AND CALLDATE > CURRENT_TIMESTAMP - 365" : ""),
                    {{"TEXT", text}});
            };
            desk.choose("Search for:", criterion).fill("SearchText", text).press("Return");
            EXPECT_EQ(desk.grid().texts("ID"), sorted("")) << qPrintable(criterion + ' ' + text);
            EXPECT_TRUE(!sorted("").isEmpty() || (column == "TRADE" && text == QString("ahern")));
            desk.grid().clickTitle(title);
            EXPECT_EQ(desk.grid().texts("ID"), sorted(" DESC")) << qPrintable(criterion + ' ' + text);
            desk.grid().clickTitle(title);
        }
    }
    EXPECT_EQ(
        desk.choose("Search for:", "CallerName").fill("SearchText", "zed ahern").press("Return").grid().texts("ID"),
        demo::texts({demo::awaitingApproval, demo::allocatedToday[1]}));
}

// Names sort as people read them, by their letters before their accents and case, both along the callers' index and
// a name at a time; and a site whose name is in small letters is found by its start all the same.
TEST(JobSearch, ListsNamesInTheOrderPeopleReadThem) {
    test::Desk desk(test::Sandbox::Data::Demo);
    const QStringList people{"de Vries", "Émile Zola", "Ørjan Lie", "Sasha Tran", "Zoë Ørsted-Møller"};
    for (int each = 0; each < people.size(); ++each)
        desk.db.update("QVTJOB", demo::allocatedToday[each], {{"CALLERNAME", people[each]}});
    desk.db.update("QVTJOB", demo::allocatedToday[5], {{"NAMESITE", "de vries"}});
    desk.login("OP1", "OPERATOR").press("F3");
    const auto listed = [&](const QStringList& among) {
        QStringList names = desk.grid().texts("CALLERNAME");
        names.removeIf([&](const QString& name) { return !among.contains(name); });
        return names;
    };
    QStringList backwards = people;
    std::ranges::reverse(backwards);

    desk.choose("Search for:", "CallerName");
    EXPECT_EQ(listed(people), people);
    desk.grid().clickTitle("Caller");
    EXPECT_EQ(listed(people), backwards);
    desk.grid().clickTitle("Caller");
    const QStringList withE{"de Vries", "Émile Zola", "Ørjan Lie", "Zoë Ørsted-Møller"};
    desk.fill("SearchText", "e").press("Return");
    EXPECT_EQ(listed(withE), withE);
    desk.grid().clickTitle("Caller");
    EXPECT_EQ(listed(withE), QStringList(withE.rbegin(), withE.rend()));

    EXPECT_EQ(search(desk, "Site", "de vries"), demo::texts({demo::allocatedToday[5]}));
}

TEST(JobSearch, EachTabSearchesWithinThoseBeforeAndActsOnItsOwnRow) {
    test::Desk desk(test::Sandbox::Data::Demo);
    desk.db.update(
        "QVTJOB", demo::awaitingApproval,
        {{"FKCONTRACTOR", demo::contractor::brightwire}, {"JOBSTATUS", "A"}, {"QUOTEREQ", "Y"}, {"CANCELLED", "Y"}});
    desk.login("OP1", "OPERATOR").press("F3");
    search(desk, "Contractor", "i");
    search(onTab(desk, "Secondary"), "Contractor", "ec");
    EXPECT_EQ(search(onTab(desk, "Tertiary"), "Site", "iron").contains(demo::text(demo::allocatedToday[2])), false)
        << "another contractor's";
    EXPECT_EQ(desk.grid().select("ID", demo::awaitingApproval).look("CNAME").bars, (Bars{{Edge::Right, 0, Qt::blue},
                                                                                         {Edge::Right, 1, Qt::magenta},
                                                                                         {Edge::Right, 2, Qt::yellow},
                                                                                         {Edge::Right, 3, Qt::red}}));

    desk.press("Shift+F2").expectWindow("Contractor Details");
    EXPECT_EQ(desk.valueOf("Name"), "Brightwire Electrical");
    desk.press("Esc").press("F2").expectWindow("Job Details").press("Esc");
    EXPECT_EQ(desk.expectWindow("Job Search").grid().text("ID"), demo::text(demo::awaitingApproval));

    search(onTab(desk, "Primary"), "Contractor", "anchor");
    EXPECT_EQ(desk.tab("Secondary").grid().rowCount(), 0) << "one criterion on two tabs has two values";
    desk.press("Esc");
    EXPECT_FALSE(settings.GridSearch3Cols.isEmpty());
}

TEST(JobLists, ListRecentJobsAndAProjectsDockets) {
    test::Desk desk(test::Sandbox::Data::Demo);
    desk.db.execute("UPDATE QVTJOB SET CALLDATE = DATEADD(HOUR, IIF(ID=" + QString::number(demo::allocated[0]) +
                    ", -167, -168), CURRENT_TIMESTAMP) WHERE ID IN (" + QString::number(demo::allocated[0]) + ", " +
                    QString::number(demo::allocatedToday[0]) + ")");
    desk.db.update("QVTJOB", demo::firstDocket, {{"ALLAPPROVALS", {}}});
    desk.login("OP1", "OPERATOR").run([] { ViewPreviousJobs(demo::site::ashford); });
    const QStringList recent = desk.expectWindow("Previous Jobs").grid().texts("ID");
    EXPECT_TRUE(recent.contains(demo::text(demo::allocated[0])) &&
                !recent.contains(demo::text(demo::allocatedToday[0])) &&
                !recent.contains(demo::text(demo::allocatedToday[1])));
    desk.screenshot("previous-jobs");
    desk.press("Ctrl+A").run([] { ViewADockets(demo::allocated[0]); });
    desk.expectDialog("No Dockets").says(demo::text(demo::allocated[0]) + " does not have an A Docket").answer();

    desk.run([] { ViewADockets(demo::secondDocket); });
    const QStringList project{"411080", "411080-411090", "411080-411100"};
    EXPECT_EQ(desk.expectWindow("A Dockets").grid().texts("No"), project);
    desk.grid().select("ID", demo::firstDocket);
    for (const auto& [answer, stored] : {std::pair{"OK", "Y"}, {"Cancel", "Y"}, {"OK", "N"}}) {
        desk.popup("Toggle Approvals").expectDialog("Job Approvals").answer(answer);
        EXPECT_EQ(desk.db.value("SELECT ALLAPPROVALS FROM QVTJOB WHERE ID=:ID", {{"ID", demo::firstDocket}}), stored);
    }
    desk.screenshot("dockets");

    desk.press("Esc");
    desk.login("AC1", "ACCOUNTS").run([] { ViewADocketsSml(demo::project, 0); });
    EXPECT_EQ(desk.grid().texts("No"), project);
    desk.press("F2").expectWindow("Job Account Details").press("Esc");
    desk.press("Shift+F2").expectWindow("Contractor Account Details").press("Esc").expectWindow("A Dockets");
}
