#include "QVT/core/tools/Roles.h"

#include "QVT/core/LocalStore.h"
#include "QVT/core/Main.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Menu.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

using namespace forms;

const QStringList RoleCaptions = {"Phones (Operator)", "Administration Officer", "Allocations Officer ",
                                  "Team Leader",       "Miscellaneous",          "Job Followup"};

namespace {

/// The one role audit that is open, if any.
struct RoleAuditWindow {
    QPointer<TRoleAudit> window;
};

QPointer<TRoleAudit>& audit() {
    return Main->part<RoleAuditWindow>().window;
}

const QString UncodedComments = "(no code)";

} // namespace

// ---- Role audit.

TRoleAudit::TRoleAudit()
    : TDialog("Role Audit"),
      IB_QueryRoles(dmLocalStore->IB_TransactionAdmin, "IB_QueryRoles",
                    "SELECT ID, DAYROLE, DAYROLEIDX, USERCREATE, RCDCREATE "
                    "FROM QVTROLELOGS "
                    "WHERE F_EQUALDATE(RCDCREATE, CURRENT_TIMESTAMP)=1") {
    IB_QueryRoles.setReadOnly(true);
    IB_QueryRoles.hints({{"USERCREATE", "Operator"}});
    auto* grid = new TzorvGrid(IB_QueryRoles);
    grid->column("USERCREATE", "User Name", 120);
    grid->column("DAYROLE", "Role", 160).stretch();
    grid->column("RCDCREATE", "Date", 90).format("dd.MM.yyyy");
    Item(grid).attachTo(this, 0);
    resize(420, 300);
}

void TRoleAudit::RoleAudit1Click() {
    if (!audit()) {
        std::unique_ptr<TRoleAudit> window(new TRoleAudit);
        window->IB_QueryRoles.open();
        audit() = window.release();
        // Save Edits commits and closes the data sets of its transaction; the list comes back after it.
        Main->afterSaveEdits.connect(audit().data(), [] {
            if (audit() && !audit()->IB_QueryRoles.isOpen())
                audit()->IB_QueryRoles.open();
        });
    }
    audit()->showModeless();
}

void TRoleAudit::FormClose() {
    IB_QueryRoles.close();
    audit() = nullptr;
}

// ---- Role comment profiles.

TRoleProfiles::TRoleProfiles()
    : TDialog("Role Comment Profiles"),
      IB_TransactionRoleProfiles(dmLocalStore->IB_Connection1, "IB_TransactionRoleProfiles"),
      IB_QueryOperators(IB_TransactionRoleProfiles, "IB_QueryOperators",
                        "select distinct usercreate from QVTROLELOGS where DAYROLEIDX=:DAYROLEIDX"),
      IB_QueryProfile(IB_TransactionRoleProfiles, "IB_QueryProfile",
                      "select code, count(*) from QVTJOBCOMMENTS "
                      "where usercreate=:USERCREATE "
                      "AND EXTRACT(MONTH FROM RCDCREATE)=:MNTH "
                      "AND EXTRACT(YEAR FROM RCDCREATE)=:YR "
                      "AND EXTRACT(DAY FROM RCDCREATE) IN (select EXTRACT(DAY FROM RCDCREATE) from QVTROLELOGS "
                      "where usercreate=:USERCREATE AND DAYROLEIDX=:DAYROLEIDX "
                      "AND EXTRACT(MONTH FROM RCDCREATE)=:MNTH "
                      "AND EXTRACT(YEAR FROM RCDCREATE)=:YR) "
                      "GROUP BY CODE") {
    IB_QueryOperators.key({"USERCREATE"}).setReadOnly(true);
    IB_QueryProfile.key({"CODE"}).setReadOnly(true);

    auto* guide = new QLabel("Select the role, Operator, month and year then Refresh");
    roles_ = new QComboBox;
    roles_->setObjectName("Role");
    roles_->addItems(RoleCaptions);
    operators_ = new TzorvGrid(IB_QueryOperators);
    operators_->column("USERCREATE", "Operator").stretch();
    months_ = new QListWidget;
    months_->setObjectName("Months");
    for (int month = 1; month <= 12; ++month)
        months_->addItem(QLocale(QLocale::English).standaloneMonthName(month));
    years_ = new QListWidget;
    years_->setObjectName("Years");
    for (int year = FirstYear; year <= QDate::currentDate().year(); ++year)
        years_->addItem(QString::number(year));
    months_->setCurrentRow(0);
    years_->setCurrentRow(0);
    months_->setFixedWidth(110);
    years_->setFixedWidth(70);
    auto* refresh = new QPushButton("Refresh");
    subtitle_ = new QLabel;
    subtitle_->setAlignment(Qt::AlignCenter);
    chart_ = new QChartView;
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumSize(460, 320);
    auto* saveAndClose = new QPushButton("Save && Close");
    saveAndClose->setObjectName("SaveAndClose");
    auto* cancel = new QPushButton("Cancel");

    auto* choices = new QVBoxLayout;
    choices->addWidget(guide);
    choices->addWidget(roles_);
    choices->addWidget(operators_, 1);
    auto* dates = new QHBoxLayout;
    dates->addWidget(months_);
    dates->addWidget(years_);
    choices->addLayout(dates, 1);
    choices->addWidget(refresh);
    auto* shown = new QVBoxLayout;
    shown->addWidget(subtitle_);
    shown->addWidget(chart_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveAndClose);
    buttons->addWidget(cancel);
    shown->addLayout(buttons);
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(choices);
    whole->addLayout(shown, 1);

    connect(roles_, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { RoleChanged(); }); });
    connect(refresh, &QPushButton::clicked, this, [this] { guarded([this] { Refresh(); }); });
    connect(saveAndClose, &QPushButton::clicked, this, [this] {
        guarded([this] {
            IB_QueryOperators.transaction().commit();
            closeWith(mrOk);
        });
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        guarded([this] {
            IB_QueryOperators.transaction().rollback();
            closeWith(mrCancel);
        });
    });
    setPopup(chart_, {{"Print", [this] { Print(); }}, {"Save", [this] { Save(); }}});
    setPopup(operators_, {{"Save", [this] { Save(); }}});

    IB_QueryOperators.open({{"DAYROLEIDX", 0}});
    setProfileParams();
    IB_QueryProfile.open();
    drawChart();
    resize(820, 480);
}

void TRoleProfiles::RoleCommentProfiles1Click() {
    TRoleProfiles().showModal();
}

void TRoleProfiles::RoleChanged() {
    IB_QueryOperators.close();
    IB_QueryOperators.open({{"DAYROLEIDX", roles_->currentIndex()}});
}

void TRoleProfiles::setProfileParams() {
    IB_QueryProfile.setParam("USERCREATE", IB_QueryOperators["USERCREATE"])
        .setParam("DAYROLEIDX", roles_->currentIndex())
        .setParam("MNTH", months_->currentRow() + 1)
        .setParam("YR", years_->currentRow() + FirstYear);
}

void TRoleProfiles::Refresh() {
    IB_QueryProfile.close();
    setProfileParams();
    IB_QueryProfile.open();
    drawChart();
    subtitle_->setText(IB_QueryOperators["USERCREATE"].text().trimmed() + "; " + roles_->currentText() + "; " +
                       months_->currentItem()->text() + "; " + years_->currentItem()->text());
}

void TRoleProfiles::drawChart() {
    // Comments without a code are a group of their own: an empty category would drop from the axis and shift the
    // labels of the others.
    std::vector<std::pair<QString, qint64>> groups;
    for (const db::Row& row : IB_QueryProfile.rows()) {
        const QString code = row.at(0).text().trimmed();
        const QString name = code.isEmpty() ? UncodedComments : code;
        const auto same = std::ranges::find(groups, name, &std::pair<QString, qint64>::first);
        if (same == groups.end())
            groups.emplace_back(name, row.at(1).integer());
        else
            same->second += row.at(1).integer();
    }
    auto* comments = new QBarSet("Comments");
    QStringList codes;
    for (const auto& [name, count] : groups) {
        codes << name;
        *comments << double(count);
    }
    auto* series = new QBarSeries;
    series->append(comments);
    series->setLabelsVisible(true);
    auto* chart = new QChart;
    chart->setTitle("Comment Profile");
    chart->addSeries(series);
    auto* codeAxis = new QBarCategoryAxis;
    // An axis without categories lays its title out at the chart's top left.
    codeAxis->append(codes.isEmpty() ? QStringList{" "} : codes);
    codeAxis->setTitleText("Comment Codes");
    chart->addAxis(codeAxis, Qt::AlignBottom);
    series->attachAxis(codeAxis);
    auto* countAxis = new QValueAxis;
    countAxis->setLabelFormat("%d");
    countAxis->setMin(0);
    chart->addAxis(countAxis, Qt::AlignLeft);
    series->attachAxis(countAxis);
    // Counts are whole: a few get a line each, more get rounded steps.
    double most = 1;
    for (int i = 0; i < comments->count(); ++i)
        most = std::max(most, comments->at(i));
    countAxis->setRange(0, most);
    if (most <= 10)
        countAxis->setTickCount(int(most) + 1);
    else
        countAxis->applyNiceNumbers();
    chart->legend()->setAlignment(Qt::AlignBottom);
    QChart* former = chart_->chart();
    chart_->setChart(chart);
    delete former;
}

void TRoleProfiles::Print() {
    QPrinter printer;
    QPrintDialog choose(&printer, this);
    if (runModal(choose) != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    chart_->render(&painter);
}

void TRoleProfiles::Save() {
    IB_QueryOperators.transaction().commitRetaining();
}

void TRoleProfiles::FormClose() {
    Main->BtnSaveAsClick();
}
