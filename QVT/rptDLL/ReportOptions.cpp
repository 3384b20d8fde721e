#include "QVT/rptDLL/ReportOptions.h"

#include "QVT/rptDLL/Catalogue.h"
#include "QVT/rptDLL/Definitions.h"
#include "QVT/rptDLL/Runner.h"
#include "lib/forms/Layout.h"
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
    forms::on(cbAllNumbers, &QCheckBox::toggled, this, [this] {
        const bool all = cbAllNumbers->isChecked();
        seJobFrom->setEnabled(!all);
        seJobTo->setEnabled(!all);
        if (!all) {
            seJobTo->setMaximum(9000000);
            seJobTo->setValue(9000000);
        }
    });

    dtPickerStart = new QTimeEdit(QTime(7, 0)), dtPickerFinish = new QTimeEdit(QTime(16, 0));
    dtPickerStart->setObjectName("dtPickerStart");
    dtPickerFinish->setObjectName("dtPickerFinish");
    for (QTimeEdit* time : {dtPickerStart, dtPickerFinish}) {
        time->setDisplayFormat("HH:mm");
        time->setEnabled(false);
    }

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

    cbAuditAll = checkBox("All", "cbAuditAll");
    cbAuditNonConformance = checkBox("Non-Conformance", "cbAuditNonConformance");
    cbAuditClosed = checkBox("Closed", "cbAuditClosed");

    lbTrade = choiceList("lbTrade");
    lbCategory = choiceList("lbCategory");
    lbWorkOrder = choiceList("lbWorkOrder");
    lbOperators = choiceList("lbOperators");
    lbOperators->setSortingEnabled(true);
    cbAllVouchers = checkBox("All Vouchers", "cbAllVouchers");
    lvVouchers = pickList("lvVouchers", {"ID", "Operator"});
    cbAllZones = checkBox("All Zones", "cbAllZones");
    lvZones = pickList("lvZones", {"ID", "Zone"});
    cbAllResponses = checkBox("All Response Times", "cbAllResponses");
    lvResponses = pickList("lvResponses", {"CODE", "Description"});
    showAllRow(lvVouchers, "All Vouchers");
    showAllRow(lvZones, "All Zones");
    cbCallSource = checkBox("All Sources", "cbCallSource");

    lvPortfolios = pickList("lvPortfolios", {"Code", "Portfolio"});
    lvClients = pickList("lvClients", {"Code", "Client"});
    lvClientSites = pickList("lvClientSites", {"Code", "Site"});
    lvContractors = pickList("lvContractors", {"ID", "Name"});
    cbAllPortfolios = checkBox("All Portfolios", "cbAllPortfolios");
    cbAllClients = checkBox("All Clients", "cbAllClients");
    cbAllSites = checkBox("All Sites", "cbAllSites");
    cbAllContractors = checkBox("All Contractors", "cbAllContractors");
    cbCurrentFolios = checkBox("Current", "cbCurrentFolios");
    cbCurrentClients = checkBox("Current", "cbCurrentClients");
    cbCurrentSites = checkBox("Current", "cbCurrentSites");
    cbCurrent = checkBox("Current", "cbCurrent");
    showAllRow(lvPortfolios, "All Portfolios");
    showAllRow(lvClients, "All Clients");
    showAllRow(lvClientSites, "All Sites");
    showAllRow(lvContractors, "All Contractors");

    using forms::Column, forms::Group, forms::Item, forms::Row, forms::labelled, forms::stretch;
    const auto choices = [](const QStringList& captions) {
        std::vector<forms::Option> options;
        for (const QString& caption : captions)
            options.push_back({caption});
        return options;
    };
    const auto radios = [&](const QString& name, const QStringList& captions, int columns, forms::RadioGroup*& group) {
        return forms::radios("", {}, choices(captions), columns).as(group).named(name);
    };
    const auto pickColumn = [](QCheckBox* all, QCheckBox* current, QTreeWidget* list) {
        return Column{Row{all, stretch(), current}, list};
    };
    const auto output = [this](const QString& caption, const QString& name, const QString& hint, Output kind) {
        return forms::button(caption, [this, kind] { this->output(kind); }).hint(hint).named(name);
    };
    QWidget* callSource = nullptr;

    // Three bands of filters over the outputs: the choices and dates, the lists of codes, the lists of rows.
    Column{
        Row{labelled("&Report Name:", cbRptName).grow()},
        Row{
            Column{
                Group("Job Number Bracket", Column{cbAllNumbers, Row{seJobFrom, forms::label("to"), seJobTo}}),
                Group("Call Time", radios("rgHours", {"All Hours", "Normal Hours", "After Hours"}, 1, rgHours)),
                Group("Working Hours Defaults",
                      forms::Form{labelled("Normal Start", dtPickerStart), labelled("Normal Finish", dtPickerFinish)}),
            },
            Group("Date Selection", radios("rgDateSelection", dateSelections, 1, rgDateSelection)),
            Group("Job Status", radios("rgJobStatus", jobStatuses, 1, rgJobStatus)),
            Column{
                Group("Client Types", radios("rgClientType", {"Both", "Internal", "External"}, 1, rgClientType)),
                Group("Audit Type",
                      radios("rgAuditType", {"All", "QOS", "WIP74", "Comp", "Inv", "SWMS", "WIP97"}, 4, rgAuditType)),
                Group("Audit State", Column{cbAuditAll, cbAuditNonConformance, cbAuditClosed}),
            },
            Column{cbSelectDates, DatePickFrom, DatePickTo},
        },
        Row{
            forms::Tabs{
                {"General", Row{lbTrade, lbCategory, lbWorkOrder}},
                {"Accounts", Column{cbAllVouchers, lvVouchers}},
                {"Operators", Item(lbOperators)},
                {"Zone", Column{cbAllZones, lvZones}},
                {"Call Source",
                 Column{cbCallSource,
                        Group("Call Source", radios("rgCallSource", callSources, 1, rgCallSource)).as(callSource)}},
                {"Response", Column{cbAllResponses, lvResponses}},
            }
                .grow(3),
            labelled("Report Definitions", lbFileDefs).grow(1),
        },
        Row{pickColumn(cbAllPortfolios, cbCurrentFolios, lvPortfolios),
            pickColumn(cbAllClients, cbCurrentClients, lvClients),
            pickColumn(cbAllSites, cbCurrentSites, lvClientSites),
            pickColumn(cbAllContractors, cbCurrent, lvContractors)},
        Row{
            forms::label("Build: " QVT_VERSION).bold().as(VersionNumber).named("VersionNumber"),
            stretch(),
            forms::button("Save", [this] { saveDefinition(); }).hint("Save Report Criteria").named("BtnSaveCriteria"),
            output("Save", "BitBtn1", "Save to File Excel", Output::Spreadsheet),
            output("Save", "BtnSavePDF", "Save as PDF Document", Output::Pdf),
            output("&Print", "btnPrint", {}, Output::Print),
            output("Pre&view", "BtnPreview", {}, Output::Preview).isDefault(),
            forms::button("&Close", [this] { closeWith(forms::mrCancel); }).named("BitBtn3"),
        },
    }
        .attachTo(this);

    rgJobStatus->setIndex(8);
    for (forms::RadioGroup* group : {rgHours, rgDateSelection, rgClientType, rgAuditType, rgCallSource})
        group->setIndex(0);
    callSourceBox = callSource;
    callSourceBox->setEnabled(false);
    forms::on(cbCallSource, &QCheckBox::toggled, this,
              [this] { callSourceBox->setEnabled(!cbCallSource->isChecked()); });
    rgHours->changed.connect(this, [this] { showHours(); });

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
    cbRptName->setFocus();
}

void TfrmReportOptions::showHours() {
    const bool all = rgHours->index() <= 0;
    dtPickerStart->setEnabled(!all);
    dtPickerFinish->setEnabled(!all);
}

TfrmReportOptions::~TfrmReportOptions() = default;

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
    f.report = reportEntry(index) ? index : 0; // typed text runs the main report
    f.allJobs = cbAllNumbers->isChecked();
    f.jobFrom = seJobFrom->value();
    f.jobTo = seJobTo->value();
    f.hours = std::max(0, rgHours->index());
    f.start = dtPickerStart->time();
    f.finish = dtPickerFinish->time();
    std::tie(f.allTrades, f.trades) = choiceOf(lbTrade, allTrades);
    std::tie(f.allCategories, f.categories) = choiceOf(lbCategory, allCategories);
    std::tie(f.allWorkOrders, f.workOrders) = choiceOf(lbWorkOrder, allWorkOrders);
    std::tie(f.allOperators, f.operators) = choiceOf(lbOperators, allOperators);
    f.dateSelection = std::max(0, rgDateSelection->index());
    f.jobStatus = std::max(0, rgJobStatus->index());
    f.clientType = std::max(0, rgClientType->index());
    f.auditType = std::max(0, rgAuditType->index());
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
    f.callSource = std::max(0, rgCallSource->index());
    return f;
}

void TfrmReportOptions::showFilters(const Filters& f) {
    cbRptName->setCurrentIndex(f.report);
    cbAllNumbers->setChecked(f.allJobs);
    if (!f.allJobs) {
        seJobFrom->setValue(f.jobFrom);
        seJobTo->setValue(f.jobTo);
    }
    rgHours->setIndex(f.hours);
    showHours();
    dtPickerStart->setTime(f.start);
    dtPickerFinish->setTime(f.finish);
    choose(lbTrade, allTrades, f.allTrades, f.trades);
    choose(lbCategory, allCategories, f.allCategories, f.categories);
    choose(lbWorkOrder, allWorkOrders, f.allWorkOrders, f.workOrders);
    choose(lbOperators, allOperators, f.allOperators, f.operators);
    rgDateSelection->setIndex(f.dateSelection);
    rgJobStatus->setIndex(f.jobStatus);
    rgClientType->setIndex(f.clientType);
    rgAuditType->setIndex(f.auditType);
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
