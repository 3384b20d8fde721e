#include "QVT/core/tools/Roles.h"
#include "tests/desk/Desk.h"

#include <QApplication>
#include <QToolBar>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QListWidget>

using namespace test;

namespace {

const int Year = QDate::currentDate().year();

QString on(int month, int day, const QString& time = "10:00:00") {
    return QDate(Year, month, day).toString("yyyy-MM-dd") + " " + time;
}

/// Clicks the entry of one of the window's lists.
void pick(Desk& desk, const QString& list, const QString& entry) {
    auto* widget = desk.frontWindow()->findChild<QListWidget*>(list);
    ASSERT_TRUE(widget) << list.toStdString();
    const QList<QListWidgetItem*> found = widget->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << entry.toStdString();
    widget->scrollToItem(found.front());
    desk.click(widget->viewport(), widget->visualItemRect(found.front()).center());
}

/// The chart's bars, by comment code.
std::map<QString, qint64> bars(Desk& desk) {
    std::map<QString, qint64> counts;
    QChart* chart = desk.frontWindow()->findChild<QChartView*>()->chart();
    EXPECT_EQ(chart->title(), "Comment Profile");
    const auto* series = qobject_cast<QBarSeries*>(chart->series().value(0));
    const auto* codes = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    EXPECT_TRUE(series && codes);
    if (!series || !codes)
        return counts;
    EXPECT_EQ(codes->titleText(), "Comment Codes");
    // Its title stands under the axis, in the middle.
    bool titled = false;
    for (const QGraphicsItem* item : chart->scene()->items())
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            text && text->isVisible() && text->toPlainText() == "Comment Codes") {
            const QRectF at = text->sceneBoundingRect();
            const QRectF plot = chart->mapToScene(chart->plotArea()).boundingRect();
            EXPECT_GT(at.top(), plot.bottom());
            EXPECT_NEAR(at.center().x(), plot.center().x(), plot.width() / 4);
            titled = true;
        }
    EXPECT_TRUE(titled);
    const QBarSet* comments = series->barSets().value(0);
    EXPECT_EQ(comments->label(), "Comments");
    for (int i = 0; i < comments->count(); ++i)
        counts[codes->at(i)] = qint64(comments->at(i));
    return counts;
}

TEST(Roles, TheProfileCountsTheOperatorsCommentsByCodeOnHisRoleDaysOfTheMonth) {
    Desk desk;
    // OP1 allocates on the 3rd and 5th of March and of April's 3rd, and takes phones on the 4th of March.
    for (const auto& [day, role, index] :
         std::vector<std::tuple<QString, QString, int>>{{on(3, 3), "Allocations Officer", 2},
                                                        {on(3, 4), "Phones (Operator)", 0},
                                                        {on(3, 5), "Allocations Officer", 2},
                                                        {on(4, 3), "Allocations Officer", 2}})
        desk.db.insert("QVTROLELOGS",
                       {{"DAYROLE", role}, {"DAYROLEIDX", index}, {"RCDCREATE", day}, {"USERCREATE", "OP1"}});
    desk.db.insert("QVTROLELOGS",
                   {{"DAYROLE", "Team Leader"}, {"DAYROLEIDX", 3}, {"RCDCREATE", on(3, 3)}, {"USERCREATE", "OP2"}});
    for (const auto& [day, code, author] :
         std::vector<std::tuple<QString, QString, QString>>{{on(3, 3, "08:00:00"), "ALLOC", "OP1"},
                                                            {on(3, 3, "23:59:59"), "ALLOC", "OP1"},
                                                            {on(3, 3, "09:00:00"), "", "OP1"}, // uncoded
                                                            {on(3, 5, "09:00:00"), "", "OP1"},
                                                            {on(3, 3), "MEMO", "OP1"},
                                                            {on(3, 4), "ALLOC", "OP1"}, // a phones day
                                                            {on(3, 5), "FAX", "OP1"},
                                                            {on(4, 3), "MEMO", "OP1"}, // a role day of another month
                                                            {on(3, 3), "ALLOC", "OP2"}})
        desk.db.insert("QVTJOBCOMMENTS", {{"CODE", code.isEmpty() ? db::Value() : db::Value(code)},
                                          {"COMMENT", "x"},
                                          {"RCDCREATE", day},
                                          {"USERCREATE", author}});
    std::map<QString, qint64> expected;
    for (const db::Row& row :
         desk.db.rows("select code, count(*) from QVTJOBCOMMENTS where usercreate='OP1' "
                      "AND EXTRACT(MONTH FROM RCDCREATE)=3 AND EXTRACT(YEAR FROM RCDCREATE)=:YR "
                      "AND EXTRACT(DAY FROM RCDCREATE) IN (select EXTRACT(DAY FROM RCDCREATE) from QVTROLELOGS "
                      "where usercreate='OP1' AND DAYROLEIDX=2 AND EXTRACT(MONTH FROM RCDCREATE)=3 "
                      "AND EXTRACT(YEAR FROM RCDCREATE)=:YR) GROUP BY CODE",
                      {{"YR", Year}}))
        expected[row.at(0).isNull() ? "(no code)" : row.at(0).text()] = row.at(1).integer();
    ASSERT_EQ(expected, (std::map<QString, qint64>{{"(no code)", 2}, {"ALLOC", 2}, {"FAX", 1}, {"MEMO", 1}}));

    desk.login("ADM", "RDB$ADMIN").menu("File > System Administration > Role Comment Profiles");
    desk.expectWindow("Role Comment Profiles");
    EXPECT_TRUE(desk.sees("Select the role, Operator, month and year then Refresh"));
    QStringList years;
    for (const QListWidgetItem* item :
         desk.frontWindow()->findChild<QListWidget*>("Years")->findItems("*", Qt::MatchWildcard))
        years << item->text();
    EXPECT_EQ(years.front(), "2014");
    EXPECT_EQ(years.back(), QString::number(Year)) << "the years run to this one";

    desk.choose("Role", "Allocations Officer ");
    EXPECT_EQ(desk.grid("IB_QueryOperators").texts("USERCREATE"), QStringList{"OP1"});
    desk.grid("IB_QueryOperators").select("USERCREATE", "OP1");
    pick(desk, "Months", "March");
    pick(desk, "Years", QString::number(Year));
    desk.click("Refresh");
    EXPECT_EQ(bars(desk), expected);
    EXPECT_TRUE(desk.sees("OP1; Allocations Officer ; March; " + QString::number(Year)));
    desk.screenshot("role-comment-profiles");

    pick(desk, "Months", "February");
    desk.click("Refresh");
    EXPECT_TRUE(bars(desk).empty()) << "no role days in February";
    desk.screenshot("role-comment-profiles-empty");
    desk.click("SaveAndClose");
    EXPECT_FALSE(desk.frontCaption().startsWith("Role Comment Profiles"));
}

TEST(Roles, TheRoleAuditListsTodaysChoicesForDatabaseAdministratorsOnly) {
    Desk desk;
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const QString yesterday = QDate::currentDate().addDays(-1).toString("yyyy-MM-dd");
    desk.db.insert(
        "QVTROLELOGS",
        {{"DAYROLE", "Team Leader"}, {"DAYROLEIDX", 3}, {"RCDCREATE", yesterday + " 23:59:59"}, {"USERCREATE", "OP2"}});
    desk.db.insert(
        "QVTROLELOGS",
        {{"DAYROLE", "Job Followup"}, {"DAYROLEIDX", 5}, {"RCDCREATE", today + " 00:00:00"}, {"USERCREATE", "OP3"}});

    desk.login("AC1", "ACCOUNTS");
    EXPECT_FALSE(desk.menuItem("File > System Administration > Role Audit").enabled);

    desk.login("ADM", "RDB$ADMIN").menu("File > System Administration > Role Audit").expectWindow("Role Audit");
    GridView roles = desk.grid("IB_QueryRoles");
    EXPECT_EQ(roles.titles(), (QStringList{"User Name", "Role", "Date"}));
    EXPECT_TRUE(roles.texts("USERCREATE").contains("OP3"));
    EXPECT_FALSE(roles.texts("USERCREATE").contains("OP2")) << "yesterday's choice";
    EXPECT_EQ(roles.text("RCDCREATE", roles.find("USERCREATE", "OP3")), QDate::currentDate().toString("dd.MM.yyyy"));
    desk.screenshot("role-audit");

    TRoleAudit* audit = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<TRoleAudit*>(window))
            audit = found;
    ASSERT_TRUE(audit);
    QAction* saveEdits = Main->action(cmd::BtnSaveAsClick);
    desk.click(Main->findChild<QToolBar*>()->widgetForAction(saveEdits));
    ASSERT_TRUE(audit->IB_QueryRoles.isOpen()) << "the list comes back after saving";
    EXPECT_TRUE(audit->IB_QueryRoles.locate("USERCREATE", "OP3"));
}

} // namespace
