#include "QVT/contractors/lookups/ApplicationAdmin.h"

#include "QVT/core/Main.h"
#include "QVT/core/board/JobMarks.h"
#include "QVT/images/Images.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

using namespace forms;
using namespace marks;

namespace {

const QColor HeadingColour(0xE3EDF7);
const QColor Teal(0x008080);

struct Shown {
    QString column, title;
    bool upper = false;
};

/// What each table's grid shows; the name column comes last but for the work types and schedule items.
struct Description {
    QString table, name, heading, select;
    std::vector<Shown> columns;
    QString active;
    QString order;
    bool marks = false; ///< its Toggle Active works on the marked rows
};

const QString Stamps = ", USERCREATE, USERUPDATE, RCDCREATE, RCDUPDATE";

const std::vector<Description> Tables{
    {"QVTSCHEDITEMS",
     "IB_QSchedItems",
     "Item Description",
     "SELECT ID, CODE, DESCRIPTION, CCODE, ITYPE, RTYPE, SACTIVE" + Stamps + " FROM QVTSCHEDITEMS",
     {{"CODE", "Code", true},
      {"DESCRIPTION", "Item Description"},
      {"CCODE", "Contract", true},
      {"ITYPE", "Type", true}},
     "SACTIVE",
     "CODE",
     true},
    {"QVTBUILDTYPE",
     "IB_QBuildType",
     "Building Type",
     "SELECT ID, CODE, DESCRIPTION" + Stamps + " FROM QVTBUILDTYPE",
     {{"CODE", "Code", true}, {"DESCRIPTION", "Building Type"}},
     {},
     "CODE"},
    {"QVTINSURANCETYPE",
     "IB_QInsuranceType",
     "Insurance Type",
     "SELECT ID, DESCRIPTION, IACTIVE" + Stamps + " FROM QVTINSURANCETYPE",
     {{"DESCRIPTION", "Insurance Type"}},
     "IACTIVE",
     "DESCRIPTION",
     true},
    {"QVTCONTRACTYPE",
     "IB_QContractType",
     "Contract Type",
     "SELECT ID, CTYPE, DESCRIPTION" + Stamps + " FROM QVTCONTRACTYPE",
     {{"CTYPE", "Code", true}, {"DESCRIPTION", "Contract Type"}},
     {},
     "CTYPE"},
    {"QVTCOMPANYTYPE",
     "IB_QCompanyType",
     "Company Type",
     "SELECT ID, CODE, DESCRIPTION" + Stamps + " FROM QVTCOMPANYTYPE",
     {{"CODE", "Code", true}, {"DESCRIPTION", "Company Type"}},
     {},
     "CODE"},
    {"QVTJOBCAT",
     "IB_QJobCat",
     "Job Category",
     "SELECT ID, CODE, DESCRIPTION, JACTIVE" + Stamps + " FROM QVTJOBCAT",
     {{"CODE", "Code", true}, {"DESCRIPTION", "Job Category"}},
     "JACTIVE",
     "CODE"},
    {"QVTZONE",
     "IB_QZone",
     "Zone",
     "SELECT ID, CODE, DESCRIPTION, ZACTIVE, (SELECT COUNT(*) FROM QVTCLIENTSITES WHERE FKZONE = Z.ID) SITECOUNT" +
         Stamps + " FROM QVTZONE Z",
     {{"CODE", "Code", true}, {"DESCRIPTION", "Zone"}, {"SITECOUNT", "#"}},
     "ZACTIVE",
     "CODE"},
    {"QVTJOBTYPE",
     "IB_QJobType",
     "Trade",
     "SELECT ID, CODE, DESCRIPTION, CONTRACT, JACTIVE" + Stamps + " FROM QVTJOBTYPE",
     {{"CODE", "Code", true}, {"DESCRIPTION", "Trade"}},
     "JACTIVE",
     "CODE"},
    {"QVTWORKTYPE",
     "IB_QWorkType",
     "Work Type",
     "SELECT ID, CODE, DESCRIPTION, FUNDMANAGED, FKJOBCAT, WACTIVE, (SELECT CODE FROM QVTJOBCAT WHERE ID = W.FKJOBCAT) "
     "JOBCAT" +
         Stamps + " FROM QVTWORKTYPE W",
     {{"CODE", "Code", true}, {"DESCRIPTION", "Work Type"}, {"JOBCAT", "Category"}},
     "WACTIVE",
     "CODE"},
    {"QVTCLIENTTYPE",
     "IB_QPortfolio",
     "Portfolio",
     "SELECT ID, CODE, DESCRIPTION, PACTIVE, (SELECT COUNT(*) FROM QVTAREA WHERE FKCLIENTTYPE = T.ID) AREAS" + Stamps +
         " FROM QVTCLIENTTYPE T",
     {{"DESCRIPTION", "Portfolio"}, {"AREAS", "Areas"}},
     {},
     "DESCRIPTION"},
    {"QVTAREA",
     "IB_QArea",
     "Area",
     "SELECT ID, CODE, DESCRIPTION, FKCLIENTTYPE, PORTFOLIO, DTYPE, WORDER1, WORDER2, WORDER3, AACTIVE" + Stamps +
         " FROM QVTAREA",
     {{"CODE", "Code", true}, {"DESCRIPTION", "Area"}},
     "AACTIVE",
     "CODE"},
    {"QVTRESPONSE",
     "IB_QResponse",
     "Response",
     "SELECT ID, CODE, DESCRIPTION, RACTIVE" + Stamps + " FROM QVTRESPONSE",
     {{"CODE", "Code", true}, {"DESCRIPTION", "Response"}},
     "RACTIVE",
     "CODE"},
};

/// What a new row of the grid is, said over the window while the grid has the focus.
QString newRowRule(const Description& description) {
    if (description.table == "QVTCLIENTTYPE")
        return "Portfolio: a new one is active at once; Toggle Active in Portfolio Administration turns it off.";
    if (description.active.isEmpty())
        return description.heading + ": every row is offered elsewhere; the table has no active flag.";
    return description.heading +
           ": a new row is inactive until Toggle Active; only active rows, with a teal bar, are offered elsewhere.";
}

QDateTime wholeSeconds() {
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

} // namespace

struct TApplicationAdmin::Lookup {
    Lookup(db::Transaction& transaction, const Description& description)
        : description(description), rows(transaction, description.name, description.select) {}
    Description description;
    db::DataSet rows;
    TzorvGrid* grid = nullptr;
};

TApplicationAdmin::TApplicationAdmin()
    : TModuleWindow("Application Administration", "Application_Administration"),
      IB_Transaction(dmLocalStore->IB_Connection1, "IB_TransactionLookups", db::Isolation::ReadCommitted,
                     dmLocalStore->roleIs(Role::Manager) ? db::Access::ReadOnly : db::Access::ReadWrite) {
    for (const Description& description : Tables) {
        auto& added = *lookups_.emplace_back(std::make_unique<Lookup>(IB_Transaction, description));
        added.rows.writes(description.table)
            .idsFrom("GEN_" + description.table + "_ID")
            .orderings({{description.order, description.order + ", ID"}}, 1);
    }
    lookup("QVTSCHEDITEMS").rows.orderings({{"CODE", "CODE, ID"}, {"CCODE", "CCODE, CODE"}}, 1);
    lookup("QVTAREA").rows.link(lookup("QVTCLIENTTYPE").rows, {{"FKCLIENTTYPE", "ID"}, {"PORTFOLIO", "CODE"}});

    const auto pane = [this](const QString& table) {
        Lookup& shown = lookup(table);
        return Column{Heading(shown.description.heading, HeadingColour), makeGrid(shown)};
    };
    // The work type's category is picked from every job category.
    categories_ =
        std::make_unique<db::DataSet>(IB_Transaction, "IB_QJobCatList",
                                      "SELECT ID, CODE, CODE JOBCAT, CODE || ' ' || COALESCE(DESCRIPTION, '') SHOWN "
                                      "FROM QVTJOBCAT "
                                      "ORDER BY CODE");

    Column{
        Heading("Administration Lookup Tables", HeadingColour, {label({}).as(rule_)}),
        Split(Qt::Vertical, {Split(Qt::Horizontal, {pane("QVTSCHEDITEMS").grow(3), pane("QVTBUILDTYPE").grow(2),
                                                    pane("QVTINSURANCETYPE").grow(2), pane("QVTCONTRACTYPE").grow(2),
                                                    pane("QVTCOMPANYTYPE").grow(2)})
                                 .grow(),
                             Split(Qt::Horizontal, {pane("QVTJOBCAT").grow(2), pane("QVTZONE").grow(3),
                                                    pane("QVTJOBTYPE").grow(2), pane("QVTWORKTYPE").grow(3),
                                                    Tabs{{"Portfolios", makeGrid(lookup("QVTCLIENTTYPE"))},
                                                         {"Areas", makeGrid(lookup("QVTAREA"))}}
                                                        .pane()
                                                        .grow(2),
                                                    pane("QVTRESPONSE").grow(2)})
                                 .grow()})
            .grow(),
    }
        .attachTo(this);
    (*lookup("QVTWORKTYPE").grid)["JOBCAT"].choices(*categories_, "ID", "SHOWN", "FKJOBCAT");
    // The tables differ in what a new row is, so the heading speaks of the one being worked in.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (const auto& each : lookups_)
            if (now && (each->grid == now || each->grid->isAncestorOf(now)))
                return rule_->setText(newRowRule(each->description));
    });
}

TApplicationAdmin::~TApplicationAdmin() = default;

TApplicationAdmin::Lookup& TApplicationAdmin::lookup(const QString& table) {
    for (const auto& each : lookups_)
        if (each->description.table == table)
            return *each;
    throw std::logic_error("no lookup table " + table.toStdString());
}

TzorvGrid* TApplicationAdmin::makeGrid(Lookup& shown) {
    if (shown.grid)
        return shown.grid;
    const Description& description = shown.description;
    auto* grid = shown.grid = new TzorvGrid(shown.rows);
    grid->setMarking(description.marks);
    for (const Shown& column : description.columns) {
        // Counts are as wide as their numbers, which leaves the descriptions the room.
        const bool isCount = column.column == "SITECOUNT" || column.column == "AREAS";
        GridColumn& added =
            grid->column(column.column, column.title, column.column == "DESCRIPTION" || isCount ? 0 : 50);
        if (column.upper)
            added.upper();
        if (column.column == "CODE" || column.column == "CTYPE")
            added.bold().colour(Navy);
        if (column.column == "SITECOUNT" || column.column == "AREAS" || column.column == "JOBCAT")
            added.readOnly();
        if (column.column == "DESCRIPTION") {
            added.stretch();
            if (!description.active.isEmpty())
                added.bar(Edge::Right, 0, Teal, isYes(description.active));
            if (description.table == "QVTSCHEDITEMS")
                added.bar(Edge::Right, 1, Qt::blue, equals("RTYPE", "N"))
                    .bar(Edge::Right, 1, Qt::red, equals("RTYPE", "A"))
                    .bar(Edge::Right, 2, Green, equals("ITYPE", "L"))
                    .bar(Edge::Right, 2, LateOrange, equals("ITYPE", "S"));
        }
    }
    if (description.table == "QVTSCHEDITEMS") {
        grid->setInsertAllowed(true);
        grid->setDeleteQuestion("Delete item?");
    }
    // Only the schedule items take typing at once; every other row is changed after Edit.
    const bool typedInto = description.table == "QVTSCHEDITEMS";
    grid->setEditable(typedInto);
    shown.rows.afterPost.connect([grid, typedInto] { grid->setEditable(typedInto); });
    shown.rows.afterCancel.connect([grid, typedInto] { grid->setEditable(typedInto); });

    MenuItems items{MenuItem("Insert New", [this, &shown] { insertNew(shown); }).icon(dmImages::icon("new")),
                    MenuItem("Edit", "F2", [this, &shown] { edit(shown); }).icon(dmImages::icon("edit"))};
    if (!description.active.isEmpty())
        items.push_back(MenuItem("Toggle Active", [this, &shown] { toggleActive(shown); }));
    else
        items.push_back(MenuItem("Toggle Active", [] {}).visible(false));
    if (description.table == "QVTSCHEDITEMS") {
        items.push_back(MenuItem("Toggle Normal/After Hours", [this] { toggleNormalAfterHours1Click(); }));
        items.push_back(MenuItem("Toggle Direct/Sub-contract", [this] { ToggleDirectSubcontract1Click(); }));
    }
    if (description.table == "QVTZONE")
        items.push_back(MenuItem("Delete Zone", [this] { DeleteZone1Click(); }).icon(dmImages::icon("delete")));
    items.push_back(separator());
    items.push_back(MenuItem("Save", [this] { Save1Click(); }).icon(dmImages::icon("save")));
    items.push_back(MenuItem("Close", [this] { Close(); }));
    setPopup(grid, items);
    return grid;
}

void TApplicationAdmin::FormShow() {
    IB_Transaction.start();
    for (const auto& each : lookups_)
        each->rows.open();
    categories_->open();
    lookup("QVTSCHEDITEMS").grid->setFocus();
}

void TApplicationAdmin::FormClose() {
    IB_Transaction.commitAndClose();
}

void TApplicationAdmin::Save1Click() {
    IB_Transaction.commit();
}

void TApplicationAdmin::insertNew(Lookup& shown) {
    db::DataSet& rows = shown.rows;
    rows.append();
    rows.set("RCDUPDATE", wholeSeconds());
    rows.set("RCDCREATE", wholeSeconds());
    rows.set("USERCREATE", dmLocalStore->operatorCode());
    if (shown.description.table == "QVTWORKTYPE") {
        rows.set("FKJOBCAT", lookup("QVTJOBCAT").rows.id() ? db::Value(lookup("QVTJOBCAT").rows.id()) : db::Value());
        rows.set("CODE", "");
    }
    rows.post();
    edit(shown);
}

void TApplicationAdmin::edit(Lookup& shown) {
    if (!shown.rows.id())
        return shown.grid->tellBeside("The list is empty: Insert New in its menu adds a row.");
    shown.grid->setEditable(true);
    shown.rows.edit();
    shown.grid->focusColumn(shown.description.columns.front().column);
}

void TApplicationAdmin::toggleActive(Lookup& shown) {
    db::DataSet& rows = shown.rows;
    const QString& column = shown.description.active;
    const auto flip = [&] {
        rows.set(column, rows[column].text() == "Y" ? "N" : "Y");
        rows.post();
    };
    if (!rows.id())
        return;
    if (!shown.description.marks)
        return flip();
    const qint64 current = rows.id();
    const std::vector<db::Row> marked = shown.grid->markedRows();
    if (marked.empty())
        flip();
    for (const db::Row& row : marked) {
        rows.locate("ID", row["ID"]);
        flip();
    }
    shown.grid->clearMarks();
    rows.locate("ID", current);
    Save1Click();
}

void TApplicationAdmin::toggleNormalAfterHours1Click() {
    db::DataSet& items = lookup("QVTSCHEDITEMS").rows;
    if (!items.id())
        return;
    const QString type = items["ITYPE"].text();
    if (type != "L" && !type.isEmpty())
        return showMessage("Item is Sub-contract - cannot be normal or after hours");
    const QString rate = items["RTYPE"].text();
    items.set("RTYPE", rate.isEmpty() || rate == "A" ? "N" : "A");
    items.post();
}

void TApplicationAdmin::ToggleDirectSubcontract1Click() {
    db::DataSet& items = lookup("QVTSCHEDITEMS").rows;
    if (!items.id())
        return;
    const QString rate = items["RTYPE"].text();
    if (rate == "A" || rate == "N") {
        items.set("RTYPE", "");
    } else {
        const QString type = items["ITYPE"].text();
        items.set("ITYPE", type == "S" || type.isEmpty() ? "L" : "S");
    }
    items.post();
}

void TApplicationAdmin::DeleteZone1Click() {
    db::DataSet& zones = lookup("QVTZONE").rows;
    if (!zones.id())
        return;
    // An edit of the zone being typed would otherwise be posted after it has gone.
    zones.post();
    const db::Params zone{{"ID", zones.id()}};
    const qint64 sites =
        IB_Transaction.value("select count(*) zonecount from qvtclientsites where fkzone=:id", zone).integer();
    // The server deletes the zone's contract rates with it, so the question says how many.
    const qint64 rates = IB_Transaction.value("SELECT COUNT(*) FROM QVTRATES WHERE FKZONE=:ID", zone).integer();
    const QString name = zones["DESCRIPTION"].text();
    Message question{{}, Kind::Warning, {}, {{mrOk, "OK"}, {mrCancel, "Cancel"}}};
    if (sites == 0 && rates == 0) {
        question.caption = "Zone Not in Use";
        question.lines = {"Zone: " + name + ", is not in use and is safe to delete.", "Continue?"};
    } else {
        question.caption = "Zone in Use";
        QStringList uses;
        if (sites > 0)
            uses << QString::number(sites) + " Sites";
        if (rates > 0)
            uses << QString::number(rates) + " contract rates";
        question.lines << "Zone: " + name + ", is currently in use by " + uses.join(" and ") + ".";
        if (sites > 0)
            question.lines << "Deleting this zone will reset all of these sites to having NO zone."
                           << "A site with no zone will only allow wildcard contractor allocation.";
        if (rates > 0)
            question.lines << "Deleting this zone will also delete its contract rates in every contract.";
        question.lines << "Continue?";
    }
    if (forms::show(question) == mrOk)
        IB_Transaction.execute("DELETE FROM QVTZONE WHERE ID=:ID", zone);
    Save1Click();
}

void installApplicationAdmin() {
    Main->registerModule<TApplicationAdmin>(Module::ApplicationAdmin);
}
