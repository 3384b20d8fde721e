#include "QVT/rptDLL/ReportOptions.h"

#include "QVT/rptDLL/Definitions.h"
#include "QVT/rptDLL/Runner.h"
#include "lib/forms/Message.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace rpt {
namespace {

constexpr int idRole = Qt::UserRole;
constexpr int codeRole = Qt::UserRole + 1;
constexpr int textRole = Qt::UserRole + 2;

const QString allTrades = QStringLiteral("All Trades");
const QString allCategories = QStringLiteral("All Categories");
const QString allWorkOrders = QStringLiteral("All WorkOrders");
const QString allOperators = QStringLiteral("All Operators");

QPushButton* button(const QString& caption, const QString& name, const QString& hint = {}) {
    auto* made = new QPushButton(caption);
    made->setObjectName(name);
    made->setToolTip(hint);
    made->setAutoDefault(false);
    return made;
}

QCheckBox* checkBox(const QString& caption, const QString& name, bool checked = true) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

/// The items chosen besides the "All" item; all when that is chosen or nothing is.
std::pair<bool, QStringList> choiceOf(const QListWidget* list, const QString& allItem) {
    QStringList chosen;
    bool all = false;
    for (const QListWidgetItem* item : list->selectedItems()) {
        if (item->text() == allItem)
            all = true;
        else
            chosen << item->text();
    }
    // The list's own order, which the conditions follow.
    std::ranges::sort(chosen, {},
                      [&](const QString& text) { return list->row(list->findItems(text, Qt::MatchExactly).value(0)); });
    return {all || chosen.isEmpty(), chosen};
}

void choose(QListWidget* list, const QString& allItem, bool all, const QStringList& chosen) {
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        item->setSelected(item->text() == allItem ? all : chosen.contains(item->text()));
    }
}

QStringList itemsOf(const QListWidget* list, const QString& allItem) {
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() != allItem)
            items << list->item(row)->text();
    return items;
}

} // namespace

TfrmReportOptions::TfrmReportOptions(Caller caller, QWidget* parent)
    : forms::Dialog("Report Options", parent),
      caller(std::move(caller)),
      IB_Connection1(this->caller.login),
      IB_Transaction1(IB_Connection1, "IB_Transaction1", db::Isolation::ReadCommitted, db::Access::ReadOnly) {
    setObjectName("frmReportOptions");
    // A refused login ends the call before any window is built.
    IB_Connection1.connect();

    cbRptName = new QComboBox;
    cbRptName->setObjectName("cbRptName");
    cbRptName->setEditable(true);
    cbRptName->addItems(reportNames());
    cbRptName->setMaxVisibleItems(cbRptName->count());
    cbRptName->setCurrentIndex(0);
    cbRptName->setMinimumWidth(340);
    auto* reportLabel = new QLabel("&Report Name:");
    reportLabel->setBuddy(cbRptName);

    auto* dateBox = radioGroup("Date Selection", "rgDateSelection", dateSelections, 1, rgDateSelection);
    auto* statusBox = radioGroup("Job Status", "rgJobStatus", jobStatuses, 1, rgJobStatus);
    rgJobStatus->button(8)->setChecked(true);
    auto* clientBox = radioGroup("Client Types", "rgClientType", {"Both", "Internal", "External"}, 1, rgClientType);

    cbAllNumbers = checkBox("All Job Numbers", "cbAllNumbers");
    seJobFrom = new QSpinBox, seJobTo = new QSpinBox;
    for (QSpinBox* edit : {seJobFrom, seJobTo}) {
        edit->setRange(400000, 9000000);
        edit->setSingleStep(10);
        edit->setValue(9000000);
        edit->setEnabled(false);
    }
    seJobFrom->setObjectName("seJobFrom");
    seJobTo->setObjectName("seJobTo");
    seJobFrom->setAccessibleName("Job From");
    seJobTo->setAccessibleName("Job To");
    auto* numbers = new QGroupBox("Job Number Bracket");
    auto* numbersLayout = new QGridLayout(numbers);
    numbersLayout->addWidget(cbAllNumbers, 0, 0, 1, 3);
    numbersLayout->addWidget(seJobFrom, 1, 0);
    numbersLayout->addWidget(new QLabel("to"), 1, 1);
    numbersLayout->addWidget(seJobTo, 1, 2);
    forms::on(cbAllNumbers, &QCheckBox::toggled, this, [this] {
        const bool all = cbAllNumbers->isChecked();
        seJobFrom->setEnabled(!all);
        seJobTo->setEnabled(!all);
        if (!all) {
            seJobTo->setMaximum(9000000);
            seJobTo->setValue(9000000);
        }
    });

    auto* hoursBox = radioGroup("Call Time", "rgHours", {"All Hours", "Normal Hours", "After Hours"}, 1, rgHours);
    dtPickerStart = new QTimeEdit(QTime(7, 0)), dtPickerFinish = new QTimeEdit(QTime(16, 0));
    dtPickerStart->setObjectName("dtPickerStart");
    dtPickerFinish->setObjectName("dtPickerFinish");
    auto* working = new QGroupBox("Working Hours Defaults");
    auto* workingLayout = new QFormLayout(working);
    for (QTimeEdit* time : {dtPickerStart, dtPickerFinish}) {
        time->setDisplayFormat("HH:mm");
        time->setEnabled(false);
    }
    workingLayout->addRow("Normal Start", dtPickerStart);
    workingLayout->addRow("Normal Finish", dtPickerFinish);
    forms::on(rgHours, &QButtonGroup::idToggled, this, [this] {
        const bool all = rgHours->checkedId() <= 0;
        dtPickerStart->setEnabled(!all);
        dtPickerFinish->setEnabled(!all);
    });

    cbSelectDates = new QComboBox;
    cbSelectDates->setObjectName("cbSelectDates");
    cbSelectDates->setEditable(true);
    cbSelectDates->addItems({"All Dates", "Select Dates", "This Week", "Last Week", "This Month", "Last Month"});
    cbSelectDates->setCurrentIndex(SelectDates);
    DatePickFrom = new QCalendarWidget, DatePickTo = new QCalendarWidget;
    DatePickFrom->setObjectName("DatePickFrom");
    DatePickTo->setObjectName("DatePickTo");
    DatePickFrom->setToolTip("FROM Date");
    DatePickTo->setToolTip("TO Date");
    for (QCalendarWidget* calendar : {DatePickFrom, DatePickTo}) {
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->setGridVisible(false);
        QTextCharFormat weekend;
        weekend.setFontWeight(QFont::Bold);
        calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
        calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    }
    DatePickFrom->setSelectedDate(QDate::currentDate());
    DatePickTo->setSelectedDate(QDate::currentDate().addDays(1));

    lbFileDefs = new QListWidget;
    lbFileDefs->setObjectName("lbFileDefs");
    lbFileDefs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    forms::on(lbFileDefs, &QListWidget::itemClicked, this, [this] { applyClicked(); });
    forms::on(lbFileDefs, &QListWidget::itemActivated, this, [this] { applyClicked(); });

    auto* auditBox = radioGroup("Audit Type", "rgAuditType", {"All", "QOS", "WIP74", "Comp", "Inv", "SWMS", "WIP97"}, 4,
                                rgAuditType);
    cbAuditAll = checkBox("All", "cbAuditAll");
    cbAuditNonConformance = checkBox("Non-Conformance", "cbAuditNonConformance");
    cbAuditClosed = checkBox("Closed", "cbAuditClosed");
    auto* stateBox = new QGroupBox("Audit State");
    auto* stateLayout = new QVBoxLayout(stateBox);
    for (QCheckBox* box : {cbAuditAll, cbAuditNonConformance, cbAuditClosed})
        stateLayout->addWidget(box);

    // The tabs.
    lbTrade = choiceList("lbTrade");
    lbCategory = choiceList("lbCategory");
    lbWorkOrder = choiceList("lbWorkOrder");
    lbOperators = choiceList("lbOperators");
    lbOperators->setSortingEnabled(true);
    auto* general = new QWidget;
    auto* generalLayout = new QHBoxLayout(general);
    for (QListWidget* list : {lbTrade, lbCategory, lbWorkOrder})
        generalLayout->addWidget(list);
    cbAllVouchers = checkBox("All Vouchers", "cbAllVouchers");
    lvVouchers = pickList("lvVouchers", {"ID", "Operator"});
    cbAllZones = checkBox("All Zones", "cbAllZones");
    lvZones = pickList("lvZones", {"ID", "Zone"});
    cbAllResponses = checkBox("All Response Times", "cbAllResponses");
    lvResponses = pickList("lvResponses", {"CODE", "Description"});
    showAllRow(lvVouchers, "All Vouchers");
    showAllRow(lvZones, "All Zones");
    cbCallSource = checkBox("All Sources", "cbCallSource");
    callSourceBox = radioGroup("Call Source", "rgCallSource", callSources, 1, rgCallSource);
    callSourceBox->setEnabled(false);
    forms::on(cbCallSource, &QCheckBox::toggled, this,
              [this] { callSourceBox->setEnabled(!cbCallSource->isChecked()); });
    const auto page = [](std::initializer_list<QWidget*> widgets) {
        auto* made = new QWidget;
        auto* layout = new QVBoxLayout(made);
        for (QWidget* widget : widgets)
            layout->addWidget(widget);
        return made;
    };
    auto* tabs = new QTabWidget;
    tabs->addTab(general, "General");
    tabs->addTab(page({cbAllVouchers, lvVouchers}), "Accounts");
    tabs->addTab(page({lbOperators}), "Operators");
    tabs->addTab(page({cbAllZones, lvZones}), "Zone");
    tabs->addTab(page({cbCallSource, callSourceBox}), "Call Source");
    tabs->addTab(page({cbAllResponses, lvResponses}), "Response");

    lvPortfolios = pickList("lvPortfolios", {"Code", "Portfolio"});
    lvClients = pickList("lvClients", {"Code", "Client"});
    lvClientSites = pickList("lvClientSites", {"Code", "Site"});
    lvContractors = pickList("lvContractors", {"ID", "Name"});
    cbCurrentFolios = checkBox("Current", "cbCurrentFolios");
    cbCurrentClients = checkBox("Current", "cbCurrentClients");
    cbCurrentSites = checkBox("Current", "cbCurrentSites");
    cbCurrent = checkBox("Current", "cbCurrent");
    auto* columns = new QHBoxLayout;
    columns->addWidget(pickColumn(cbAllPortfolios, "All Portfolios", cbCurrentFolios, lvPortfolios));
    columns->addWidget(pickColumn(cbAllClients, "All Clients", cbCurrentClients, lvClients));
    columns->addWidget(pickColumn(cbAllSites, "All Sites", cbCurrentSites, lvClientSites));
    columns->addWidget(pickColumn(cbAllContractors, "All Contractors", cbCurrent, lvContractors));
    cbAllPortfolios->setObjectName("cbAllPortfolios");
    cbAllClients->setObjectName("cbAllClients");
    cbAllSites->setObjectName("cbAllSites");
    cbAllContractors->setObjectName("cbAllContractors");

    forms::on(cbAllPortfolios, &QCheckBox::clicked, this, [this] { allPortfoliosToggled(); });
    forms::on(cbAllClients, &QCheckBox::clicked, this, [this] { allClientsToggled(); });
    forms::on(cbAllSites, &QCheckBox::clicked, this, [this] { allSitesToggled(); });
    forms::on(cbAllContractors, &QCheckBox::clicked, this,
              [this] { setAllBox(cbAllContractors, cbAllContractors->isChecked()); });
    forms::on(cbAllVouchers, &QCheckBox::clicked, this,
              [this] { setAllBox(cbAllVouchers, cbAllVouchers->isChecked()); });
    forms::on(cbAllZones, &QCheckBox::clicked, this, [this] { setAllBox(cbAllZones, cbAllZones->isChecked()); });
    forms::on(cbAllResponses, &QCheckBox::clicked, this,
              [this] { setAllBox(cbAllResponses, cbAllResponses->isChecked()); });
    forms::on(cbCurrentFolios, &QCheckBox::clicked, this, [this] {
        if (!cbAllPortfolios->isChecked())
            loadPortfolios();
    });
    forms::on(cbCurrentClients, &QCheckBox::clicked, this, [this] {
        if (!cbAllClients->isChecked())
            loadClients();
    });
    forms::on(cbCurrentSites, &QCheckBox::clicked, this, [this] {
        if (!cbAllSites->isChecked())
            loadSites();
    });
    forms::on(cbCurrent, &QCheckBox::clicked, this, [this] {
        if (!cbAllContractors->isChecked())
            setAllBox(cbAllContractors, false);
    });
    forms::on(lvPortfolios, &QTreeWidget::itemClicked, this, [this] {
        if (!cbAllClients->isChecked())
            loadClients();
    });
    forms::on(lvClients, &QTreeWidget::itemClicked, this, [this] {
        if (!cbAllSites->isChecked())
            loadSites();
    });

    VersionNumber = new QLabel("Build: " QVT_VERSION);
    VersionNumber->setObjectName("VersionNumber");
    QFont bold = VersionNumber->font();
    bold.setBold(true);
    VersionNumber->setFont(bold);
    auto* BtnSaveCriteria = button("Save", "BtnSaveCriteria", "Save Report Criteria");
    auto* BitBtn1 = button("Save", "BitBtn1", "Save to File Excel");
    auto* BtnSavePDF = button("Save", "BtnSavePDF", "Save as PDF Document");
    auto* btnPrint = button("&Print", "btnPrint");
    auto* BtnPreview = button("Pre&view", "BtnPreview");
    auto* BitBtn3 = button("&Close", "BitBtn3");
    forms::on(BtnSaveCriteria, &QPushButton::clicked, this, [this] { saveDefinition(); });
    forms::on(BitBtn1, &QPushButton::clicked, this, [this] { output(Output::Spreadsheet); });
    forms::on(BtnSavePDF, &QPushButton::clicked, this, [this] { output(Output::Pdf); });
    forms::on(btnPrint, &QPushButton::clicked, this, [this] { output(Output::Print); });
    forms::on(BtnPreview, &QPushButton::clicked, this, [this] { output(Output::Preview); });
    forms::on(BitBtn3, &QPushButton::clicked, this, [this] { closeWith(forms::mrCancel); });
    BtnPreview->setDefault(true);

    // The window, top to bottom.
    auto* reportRow = new QHBoxLayout;
    reportRow->addWidget(reportLabel);
    reportRow->addWidget(cbRptName, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(reportRow);
    auto* choices = new QHBoxLayout;
    auto* numbersAndHours = new QVBoxLayout;
    numbersAndHours->addWidget(numbers);
    numbersAndHours->addWidget(hoursBox);
    numbersAndHours->addWidget(working);
    numbersAndHours->addStretch();
    choices->addLayout(numbersAndHours);
    choices->addWidget(dateBox);
    choices->addWidget(statusBox);
    auto* clientAndAudit = new QVBoxLayout;
    clientAndAudit->addWidget(clientBox);
    clientAndAudit->addWidget(auditBox);
    clientAndAudit->addWidget(stateBox);
    clientAndAudit->addStretch();
    choices->addLayout(clientAndAudit);
    left->addLayout(choices);
    auto* dates = new QVBoxLayout;
    dates->addWidget(cbSelectDates);
    auto* calendars = new QHBoxLayout;
    calendars->addWidget(DatePickFrom);
    calendars->addWidget(DatePickTo);
    dates->addLayout(calendars);
    auto* definitions = new QVBoxLayout;
    definitions->addWidget(new QLabel("Report Definitions"));
    definitions->addWidget(lbFileDefs);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(dates);
    top->addLayout(definitions);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(VersionNumber);
    bottom->addStretch();
    for (QPushButton* each : {BtnSaveCriteria, BitBtn1, BtnSavePDF, btnPrint, BtnPreview, BitBtn3})
        bottom->addWidget(each);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs, 1);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);
    cbRptName->setFocus();
}

TfrmReportOptions::~TfrmReportOptions() = default;

QGroupBox* TfrmReportOptions::radioGroup(const QString& title, const QString& name, const QStringList& items,
                                         int columns, QButtonGroup*& group) {
    auto* box = new QGroupBox(title);
    box->setObjectName(name);
    auto* layout = new QGridLayout(box);
    layout->setVerticalSpacing(2);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i]);
        group->addButton(radio, i);
        layout->addWidget(radio, columns == 1 ? i : i / columns, columns == 1 ? 0 : i % columns);
    }
    group->button(0)->setChecked(true);
    return box;
}

QTreeWidget* TfrmReportOptions::pickList(const QString& name, const QStringList& heads) {
    auto* list = new QTreeWidget;
    list->setObjectName(name);
    list->setHeaderLabels(heads);
    list->setRootIsDecorated(false);
    list->header()->setStretchLastSection(true);
    list->setColumnWidth(0, 70);
    list->setMinimumHeight(110);
    // The tick is in the first column, and Space ticks the current cell: a row is current by its first.
    QObject::connect(
        list->selectionModel(), &QItemSelectionModel::currentChanged, list, [list](const QModelIndex& current) {
            if (current.isValid() && current.column() != 0)
                list->selectionModel()->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
        });
    return list;
}

QListWidget* TfrmReportOptions::choiceList(const QString& name) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    return list;
}

QWidget* TfrmReportOptions::pickColumn(QCheckBox*& all, const QString& allCaption, QCheckBox* current,
                                       QTreeWidget* list) {
    all = checkBox(allCaption, "");
    auto* column = new QWidget;
    auto* layout = new QGridLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(all, 0, 0);
    layout->addWidget(current, 0, 1, Qt::AlignRight);
    layout->addWidget(list, 1, 0, 1, 2);
    showAllRow(list, allCaption);
    return column;
}

void TfrmReportOptions::LoadLists() {
    IB_Transaction1.start();
    const auto fillChoice = [this](QListWidget* list, const QString& allItem, const QString& sql) {
        list->clear();
        list->addItem(allItem);
        for (const db::Row& row : IB_Transaction1.rows(sql))
            list->addItem(row.at(0).text().trimmed());
        choose(list, allItem, true, {});
    };
    fillChoice(lbTrade, allTrades, "SELECT CODE||' '||DESCRIPTION AS TRADE FROM QVTJOBTYPE WHERE JACTIVE='Y'");
    fillChoice(lbCategory, allCategories, "SELECT CODE||' '||DESCRIPTION AS JOBCAT FROM QVTJOBCAT WHERE JACTIVE='Y'");
    fillChoice(lbWorkOrder, allWorkOrders, "SELECT DISTINCT WORKORDER FROM QVTJOB WHERE WORKORDER IS NOT NULL");
    // An ordinary login sees only itself among the server's users; the operators' table lists them all.
    fillChoice(lbOperators, allOperators, "SELECT LEFT(USERNAME, 32) FROM QVTOPERATOR");
    definitionsFolder_ = definitionsFolder();
    lbFileDefs->clear();
    lbFileDefs->addItem("Custom Settings");
    lbFileDefs->addItems(listDefinitions(definitionsFolder_));
    lbFileDefs->item(0)->setSelected(true);
    lbFileDefs->setCurrentRow(0);
}

void TfrmReportOptions::showAllRow(QTreeWidget* list, const QString& text) {
    list->clear();
    auto* row = new QTreeWidgetItem(list, {"", text});
    row->setFlags(Qt::ItemIsEnabled);
    list->setProperty("pickMode", false);
}

void TfrmReportOptions::fill(QTreeWidget* list, const QString& sql, const db::Params& params) {
    const Pick before = pickOf(nullptr, list);
    list->clear();
    list->setProperty("pickMode", true);
    for (const db::Row& row : IB_Transaction1.rows(sql, params)) {
        const int columns = int(row.columns().size());
        auto* item = new QTreeWidgetItem(list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, idRole, row.at(0).integer());
        const QString code = row.at(1).text().trimmed();
        const QString text = columns > 2 ? row.at(2).text().trimmed() : code;
        item->setData(0, codeRole, code);
        item->setData(0, textRole, text);
        item->setText(0, list == lvClients || list == lvClientSites || list == lvContractors ? row.at(0).text() : code);
        item->setText(1, text);
    }
    tick(list, before);
}

void TfrmReportOptions::setAllBox(QCheckBox* box, bool all) {
    box->setChecked(all);
    if (box == cbAllContractors)
        all ? showAllRow(lvContractors, "All Contractors")
            : fill(lvContractors,
                   cbCurrent->isChecked()
                       ? "SELECT ID, NAME FROM QVTCONTRACTOR WHERE FLAG3 IS NULL OR FLAG3='N' ORDER BY UPPER(NAME)"
                       : "SELECT ID, NAME FROM QVTCONTRACTOR ORDER BY UPPER(NAME)");
    else if (box == cbAllVouchers)
        all ? showAllRow(lvVouchers, "All Vouchers")
            : fill(lvVouchers, "SELECT ID, CAST(ID AS VARCHAR(20)), USERCREATE FROM QVTVOUCHERBATCH "
                               "WHERE RCDCREATE<CURRENT_TIMESTAMP+30 ORDER BY RCDCREATE DESC");
    else if (box == cbAllZones)
        all ? showAllRow(lvZones, "All Zones")
            : fill(lvZones, "SELECT ID, CODE, DESCRIPTION FROM QVTZONE ORDER BY CODE");
    else if (box == cbAllResponses)
        all ? lvResponses->clear() : fill(lvResponses, "SELECT ID, CODE, DESCRIPTION FROM QVTRESPONSE ORDER BY CODE");
}

void TfrmReportOptions::loadPortfolios() {
    fill(lvPortfolios, cbCurrentFolios->isChecked()
                           ? "SELECT ID, CODE, DESCRIPTION FROM QVTCLIENTTYPE WHERE PACTIVE='Y' order by code"
                           : "SELECT ID, CODE, DESCRIPTION FROM QVTCLIENTTYPE order by code");
}

QString TfrmReportOptions::keyList(QTreeWidget* list) const {
    QStringList keys;
    if (!list->property("pickMode").toBool())
        return {};
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
            keys << QString::number(list->topLevelItem(row)->data(0, idRole).toLongLong());
    if (keys.isEmpty() && list->currentItem())
        keys << QString::number(list->currentItem()->data(0, idRole).toLongLong());
    return keys.isEmpty() ? QString() : "(" + keys.join(',') + ")";
}

// The key lists hold our own numbers only, never a text that the user typed.
void TfrmReportOptions::loadClients() {
    const QString keys = keyList(lvPortfolios);
    if (keys.isEmpty())
        return;
    fill(lvClients, "SELECT ID, NAME FROM QVTCLIENT WHERE QVTCLIENT.FKCLIENTTYPE IN " + keys +
                        (cbCurrentClients->isChecked() ? " AND CACTIVE='Y'" : "") + " ORDER BY ID");
}

void TfrmReportOptions::loadSites() {
    const QString keys = keyList(lvClients);
    if (keys.isEmpty())
        return;
    fill(
        lvClientSites,
        "SELECT ID, NAME||' '||COALESCE((SELECT DESCRIPTION FROM QVTBUILDTYPE WHERE "
        "QVTBUILDTYPE.ID=QVTCLIENTSITES.FKBUILDTYPE), '') AS NAME FROM QVTCLIENTSITES WHERE QVTCLIENTSITES.FKCLIENT IN " +
            keys + (cbCurrentSites->isChecked() ? " AND SACTIVE='Y'" : "") + " ORDER BY ID");
}

void TfrmReportOptions::allPortfoliosToggled() {
    if (cbAllPortfolios->isChecked()) {
        cbAllSites->setChecked(true);
        showAllRow(lvClientSites, "All Sites");
        cbAllClients->setChecked(true);
        showAllRow(lvClients, "All Clients");
        showAllRow(lvPortfolios, "All Portfolios");
    } else {
        loadPortfolios();
    }
}

void TfrmReportOptions::allClientsToggled() {
    if (cbAllClients->isChecked()) {
        cbAllSites->setChecked(true);
        showAllRow(lvClientSites, "All Sites");
        showAllRow(lvClients, "All Clients");
        return;
    }
    if (keyList(lvPortfolios).isEmpty()) {
        cbAllClients->setChecked(true);
        forms::showMessage("Select Portfolio First");
        return;
    }
    loadClients();
}

void TfrmReportOptions::allSitesToggled() {
    if (cbAllSites->isChecked()) {
        showAllRow(lvClientSites, "All Sites");
        return;
    }
    if (keyList(lvClients).isEmpty()) {
        cbAllSites->setChecked(true);
        forms::showMessage("No Client selected");
        return;
    }
    loadSites();
}

Pick TfrmReportOptions::pickOf(const QCheckBox* all, const QTreeWidget* list) const {
    Pick pick;
    pick.all = all ? all->isChecked() : false;
    if (!list->property("pickMode").toBool())
        return pick;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        if (item->checkState(0) == Qt::Checked)
            pick.ticked.push_back({item->data(0, idRole).toLongLong(), item->data(0, codeRole).toString(),
                                   item->data(0, textRole).toString()});
    }
    return pick;
}

void TfrmReportOptions::tick(QTreeWidget* list, const Pick& pick) {
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        if (pick.has(item->data(0, idRole).toLongLong()))
            item->setCheckState(0, Qt::Checked);
    }
}

Filters TfrmReportOptions::filters() const {
    Filters f;
    const int index = cbRptName->findText(cbRptName->currentText(), Qt::MatchExactly);
    f.report = index >= 0 && index <= 44 ? index : 0; // typed text runs the main report
    f.allJobs = cbAllNumbers->isChecked();
    f.jobFrom = seJobFrom->value();
    f.jobTo = seJobTo->value();
    f.hours = std::max(0, rgHours->checkedId());
    f.start = dtPickerStart->time();
    f.finish = dtPickerFinish->time();
    std::tie(f.allTrades, f.trades) = choiceOf(lbTrade, allTrades);
    std::tie(f.allCategories, f.categories) = choiceOf(lbCategory, allCategories);
    std::tie(f.allWorkOrders, f.workOrders) = choiceOf(lbWorkOrder, allWorkOrders);
    std::tie(f.allOperators, f.operators) = choiceOf(lbOperators, allOperators);
    f.dateSelection = std::max(0, rgDateSelection->checkedId());
    f.jobStatus = std::max(0, rgJobStatus->checkedId());
    f.clientType = std::max(0, rgClientType->checkedId());
    f.auditType = std::max(0, rgAuditType->checkedId());
    f.auditAll = cbAuditAll->isChecked();
    f.auditNonConformance = cbAuditNonConformance->isChecked();
    f.auditClosed = cbAuditClosed->isChecked();
    const int dates = cbSelectDates->findText(cbSelectDates->currentText(), Qt::MatchExactly);
    f.dates = dates >= 0 ? dates : TypedDates;
    f.from = DatePickFrom->selectedDate();
    f.to = DatePickTo->selectedDate();
    f.portfolios = pickOf(cbAllPortfolios, lvPortfolios);
    f.clients = pickOf(cbAllClients, lvClients);
    f.sites = pickOf(cbAllSites, lvClientSites);
    f.contractors = pickOf(cbAllContractors, lvContractors);
    f.vouchers = pickOf(cbAllVouchers, lvVouchers);
    f.zones = pickOf(cbAllZones, lvZones);
    f.responses = pickOf(cbAllResponses, lvResponses);
    f.allSources = cbCallSource->isChecked();
    f.callSource = std::max(0, rgCallSource->checkedId());
    return f;
}

void TfrmReportOptions::showFilters(const Filters& f) {
    cbRptName->setCurrentIndex(f.report);
    cbAllNumbers->setChecked(f.allJobs);
    if (!f.allJobs) {
        seJobFrom->setValue(f.jobFrom);
        seJobTo->setValue(f.jobTo);
    }
    rgHours->button(f.hours)->setChecked(true);
    dtPickerStart->setTime(f.start);
    dtPickerFinish->setTime(f.finish);
    choose(lbTrade, allTrades, f.allTrades, f.trades);
    choose(lbCategory, allCategories, f.allCategories, f.categories);
    choose(lbWorkOrder, allWorkOrders, f.allWorkOrders, f.workOrders);
    choose(lbOperators, allOperators, f.allOperators, f.operators);
    rgDateSelection->button(f.dateSelection)->setChecked(true);
    rgJobStatus->button(f.jobStatus)->setChecked(true);
    rgClientType->button(f.clientType)->setChecked(true);
    rgAuditType->button(f.auditType)->setChecked(true);
    cbAuditAll->setChecked(f.auditAll);
    cbAuditNonConformance->setChecked(f.auditNonConformance);
    cbAuditClosed->setChecked(f.auditClosed);
    if (f.dates < TypedDates)
        cbSelectDates->setCurrentIndex(f.dates);
    DatePickFrom->setSelectedDate(f.from);
    DatePickTo->setSelectedDate(f.to);

    // Each list is loaded from the one above it, so the order matters.
    cbAllPortfolios->setChecked(f.portfolios.all);
    allPortfoliosToggled();
    tick(lvPortfolios, f.portfolios);
    if (!f.portfolios.all) {
        cbAllClients->setChecked(f.clients.all);
        allClientsToggled();
        tick(lvClients, f.clients);
        if (!cbAllClients->isChecked()) {
            cbAllSites->setChecked(f.sites.all);
            allSitesToggled();
            tick(lvClientSites, f.sites);
        }
    }
    const std::pair<QCheckBox*, const Pick*> others[] = {{cbAllContractors, &f.contractors},
                                                         {cbAllVouchers, &f.vouchers},
                                                         {cbAllZones, &f.zones},
                                                         {cbAllResponses, &f.responses}};
    const std::pair<QCheckBox*, QTreeWidget*> lists[] = {{cbAllContractors, lvContractors},
                                                         {cbAllVouchers, lvVouchers},
                                                         {cbAllZones, lvZones},
                                                         {cbAllResponses, lvResponses}};
    for (size_t i = 0; i < std::size(others); ++i) {
        if (others[i].first->isChecked() != others[i].second->all)
            setAllBox(others[i].first, others[i].second->all);
        tick(lists[i].second, *others[i].second);
    }
}

bool TfrmReportOptions::BuildCriteria() {
    criteria = buildCriteria(filters());
    for (const QString& refusal : criteria.refusals)
        forms::showMessage(refusal);
    return criteria.ok();
}

void TfrmReportOptions::output(Output output) {
    if (!BuildCriteria())
        return;
    RunReport(*this, filters().report, output);
}

void TfrmReportOptions::saveDefinition() {
    criteria = buildCriteria(filters()); // saved even where a run would be refused
    const auto path =
        forms::promptSaveFile("Save Report Definition", definitionsFolder_ + "/", "QVT Report Definition (*.def)");
    if (!path)
        return;
    rpt::saveDefinition(definitionPath(definitionsFolder_, *path), criteria.definition);
}

void TfrmReportOptions::applyClicked() {
    QString path;
    for (int row = 0; row < lbFileDefs->count(); ++row) {
        const QListWidgetItem* item = lbFileDefs->item(row);
        if (!item->isSelected())
            continue;
        if (row == 0) {
            Filters reset = filters();
            resetCriteria(reset);
            showFilters(reset);
            return;
        }
        path = definitionFile(definitionsFolder_, item->text());
    }
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        forms::showMessage("File not found");
        return;
    }
    Filters applied = filters();
    const Offered offered{itemsOf(lbTrade, allTrades), itemsOf(lbCategory, allCategories),
                          itemsOf(lbWorkOrder, allWorkOrders), itemsOf(lbOperators, allOperators)};
    const QStringList lines = readDefinition(path);
    try {
        applyDefinition(applied, lines, offered);
    } catch (const std::exception&) {
        showFilters(applied); // what came before the bad number stays applied
        throw;
    }
    showFilters(applied);
}

} // namespace rpt
