// Who held which role of the day: today's role choices, and an operator's job comments by code on the days of a month
// on which he held a role.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"

#include <QStringList>

class QChartView;
class QComboBox;
class QLabel;
class QListWidget;
namespace forms {
class TzorvGrid;
}

/// The roles of the day, by their index.
extern const QStringList RoleCaptions;

/// Today's role choices, for database administrators. One at a time; it follows Save Edits.
class TRoleAudit : public TDialog {
public:
    static void RoleAudit1Click();

    db::DataSet IB_QueryRoles;

protected:
    void FormClose() override;

private:
    TRoleAudit();
};

/// A bar chart of an operator's comments per code in one month, on the days on which he held the chosen role.
class TRoleProfiles : public TDialog {
public:
    TRoleProfiles();
    static void RoleCommentProfiles1Click();

    /// The window's own, which its Save commits.
    db::Transaction IB_TransactionRoleProfiles;
    db::DataSet IB_QueryOperators;
    db::DataSet IB_QueryProfile;

    /// The first year that the year list offers; it runs to this year.
    static constexpr int FirstYear = 2014;

protected:
    void FormClose() override;

private:
    void RoleChanged();
    void Refresh();
    void setProfileParams();
    void drawChart();
    void Print();
    void Save();

    QComboBox* roles_;
    forms::TzorvGrid* operators_;
    QListWidget* months_;
    QListWidget* years_;
    QLabel* subtitle_;
    QChartView* chart_;
};
