#include "QVT/contractors/clients/Portfolios.h"

#include "QVT/contractors/CsvExport.h"
#include "QVT/contractors/clients/ClientWrites.h"
#include "QVT/contractors/clients/ContractorBan.h"
#include "QVT/contractors/clients/SiteReports.h"
#include "QVT/core/Main.h"
#include "QVT/core/board/JobMarks.h"
#include "QVT/dispatch/ReportRun.h"
#include "QVT/images/Images.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"
#include "lib/platform/Shell.h"
#include "lib/report/Csv.h"

#include <QApplication>
#include <QDir>

using namespace forms;
using namespace marks;

namespace {

const QColor HeadingColour(0xE3EDF7);
const QColor ConsolidatedOrange(0xFF8040);

/// The flags that a client and each of his sites carry alike and that toggle without a question.
const std::pair<const char*, const char*> PlainFlags[]{
    {"Toggle Survey Flag", "SURVEY"}, {"Toggle EUR Flag", "EURFLAG"},   {"Toggle EAD Flag", "EADFLAG"},
    {"Toggle RGC Flag", "RGCFLAG"},   {"Toggle SPGD Flag", "SPGDFLAG"}, {"Toggle PWST Flag", "PWSTFLAG"}};

/// Both lists show the group's flags in the same slots.
GridColumn& groupFlagBars(GridColumn& name) {
    return name.bar(Edge::Right, 8, Qt::red, isYes("EADFLAG"))
        .bar(Edge::Right, 9, Qt::blue, isYes("RGCFLAG"))
        .bar(Edge::Right, 10, Green, isYes("SPGDFLAG"))
        .bar(Edge::Right, 11, Purple, isYes("PWSTFLAG"));
}

const QString PortfolioSql = R"(
    SELECT T.*, (SELECT COUNT(*) FROM QVTCLIENT WHERE FKCLIENTTYPE = T.ID) CLIENTCOUNT,
        (SELECT COUNT(*) FROM QVTCLIENT WHERE FKCLIENTTYPE = T.ID AND DTYPE = 'I') INTCOUNT
    FROM QVTCLIENTTYPE T)";

// Joining a blank and the building type to a NULL name leaves the whole name NULL, as a new row has it.
const QString ClientSql = R"(
    SELECT C.*, B.DESCRIPTION BUILDTYPE, C.NAME || ' ' || COALESCE(B.DESCRIPTION, '') FULLNAME,
        (SELECT COUNT(*) FROM QVTCLIENTSITES WHERE FKCLIENT = C.ID) SITECOUNT
    FROM QVTCLIENT C LEFT JOIN QVTBUILDTYPE B ON B.ID = C.FKBUILDTYPE)";

const QString SiteSql = R"(
    SELECT S.*, S.NAME || ' ' || COALESCE(B.DESCRIPTION, '')
            || IIF(COALESCE(S.CITY, '') = '', '', ' (' || S.CITY || ')') FULLNAME,
        (SELECT COUNT(*) FROM QVTCONTBANS WHERE FKCLIENTSITE = S.ID) BANCOUNT
    FROM QVTCLIENTSITES S LEFT JOIN QVTBUILDTYPE B ON B.ID = S.FKBUILDTYPE)";

const QString BansSql = R"(
    SELECT B.ID, B.FKCONTRACTOR, B.FKCLIENTSITE, C.NAME,
        S.NAME || ' ' || COALESCE(T.DESCRIPTION, '') || ' (' || COALESCE(S.CITY, '') || ')' SITENAME
    FROM QVTCONTBANS B JOIN QVTCONTRACTOR C ON C.ID = B.FKCONTRACTOR JOIN QVTCLIENTSITES S ON S.ID = B.FKCLIENTSITE
    LEFT JOIN QVTBUILDTYPE T ON T.ID = S.FKBUILDTYPE)";

QHash<QString, QString> hintsOf(const QStringList& entries) {
    QHash<QString, QString> hints;
    for (const QString& entry : entries)
        hints.insert(entry.section('=', 0, 0), entry);
    return hints;
}

Item settingsGroup(Item content) {
    Item group = Group("Portfolio Settings", std::move(content));
    group.widget()->setToolTip("The settings in this group apply to all clients of the current portfolio");
    return group;
}

QString flipped(const db::Value& value) {
    return value.text() == "Y" ? "N" : "Y";
}

void holdAddress(db::DataSet& address, const QString& table, int type, db::DataSet& owner) {
    address.setSql(QString("SELECT * FROM %1 WHERE FKATYPE=%2 ORDER BY ID").arg(table).arg(type))
        .writes(table)
        .idsFrom("GEN_" + table + "_ID")
        .defaults({{"FKATYPE", type}})
        .insertOnEdit()
        .link(owner, {{"FKCLIENT", "ID"}});
}

} // namespace

/// A confirmed toggle: its column, caption and the words of its question.
struct TClientTypes::Flag {
    QString column, caption;
    QString stateNo, stateYes;
    QString settingNo = {}, settingYes = {};
    QString closing = {};
};

TClientTypes::TClientTypes()
    : TModuleWindow("Portfolio Administration", "Client_Portfolios"),
      IB_Transaction(dmLocalStore->IB_Connection1, "IB_TransactionPortfolios"),
      IB_QClientType(IB_Transaction, "IB_QClientType", PortfolioSql),
      IB_QClient(IB_Transaction, "IB_QClient", ClientSql),
      IB_QClientSites(IB_Transaction, "IB_QClientSites", SiteSql),
      IB_QCStreet(IB_Transaction, "IB_QCStreet"),
      IB_QCPostal(IB_Transaction, "IB_QCPostal"),
      IB_QSStreet(IB_Transaction, "IB_QSStreet"),
      IB_QSPostal(IB_Transaction, "IB_QSPostal"),
      IB_QContacts(IB_Transaction, "IB_QContacts",
                   "SELECT C.*, COALESCE(TITLE, '') || ' ' || COALESCE(FIRSTNAME, '') || ' ' || COALESCE(LASTNAME, '') "
                   "CFULLNAME FROM QVTCONTACT C ORDER BY LASTNAME, ID"),
      IB_QSiteContacts(IB_Transaction, "IB_QSiteContacts",
                       "SELECT C.*, COALESCE(TITLE || ' ', '') || COALESCE(FIRSTNAME || ' ', '') || "
                       "COALESCE(LASTNAME, '') CFULLNAME FROM QVTCONTACTSITES C ORDER BY LASTNAME, ID"),
      IB_QWorkOrders(IB_Transaction, "IB_QWorkOrders",
                     "SELECT W.*, (SELECT CODE || ' ' || COALESCE(DESCRIPTION, '') FROM QVTJOBCAT WHERE ID = "
                     "W.FKJOBCAT) DISPLAYCAT FROM QVTWORKORDER W ORDER BY W.ID"),
      IB_QBans(IB_Transaction, "IB_QBans", BansSql),
      IB_QBuildTypes(IB_Transaction, "IB_QBuildTypes", "SELECT ID, DESCRIPTION FROM QVTBUILDTYPE ORDER BY DESCRIPTION"),
      IB_QSBuildTypes(IB_Transaction, "IB_QSBuildTypes",
                      "SELECT ID, DESCRIPTION FROM QVTBUILDTYPE ORDER BY DESCRIPTION"),
      IB_QAreas(IB_Transaction, "IB_QAreas",
                "SELECT ID, FKCLIENTTYPE, CODE || ' ' || COALESCE(DESCRIPTION, '') SHOWN FROM QVTAREA ORDER BY CODE"),
      IB_QZones(
          IB_Transaction, "IB_QZones",
          "SELECT ID, CODE || ' ' || COALESCE(DESCRIPTION, '') SHOWN FROM QVTZONE WHERE ZACTIVE='Y' ORDER BY CODE"),
      IB_QJobCats(IB_Transaction, "IB_QJobCats",
                  "SELECT ID, CODE || ' ' || COALESCE(DESCRIPTION, '') SHOWN FROM QVTJOBCAT WHERE JACTIVE='Y' "
                  "ORDER BY CODE"),
      IB_QPClients(IB_Transaction, "IB_QPClients", "SELECT ID, FKCLIENTTYPE, NAME FROM QVTCLIENT ORDER BY ID") {
    IB_QClientType.writes("QVTCLIENTTYPE")
        .idsFrom("GEN_QVTCLIENTTYPE_ID")
        .defaults({{"DTYPE", "E"}, {"TSAREQD", "N"}})
        .orderings({{"CODE", "T.CODE"}, {"WORKORDER", "T.WORKORDER"}, {"DESCRIPTION", "T.DESCRIPTION"}}, 3)
        .hints(hintsOf({"CODE=Client Code\r\narbitrary, must be unique",
                        "DESCRIPTION=Client/Portfolio Name:\r\ngreen bar=portfolio active\r\norange bar=Direct "
                        "Debtor\r\nred bar=Internal debtors present\r\nfuchsia bar=survey flag set",
                        "WORKORDER=Work Order Number\r\nDefault workorder, refer to\r\nWorkOrders tab for "
                        "alternative\r\nworkorders for this portfolio",
                        "PERCENT=Percent on costs",
                        "CLIENTCOUNT=Number of clients for this portfolio\r\nrefer adjacent grids"}));
    IB_QClient.writes("QVTCLIENT")
        .idsFrom("GEN_QVTCLIENT_ID")
        .defaults({{"TSAREQD", "N"}, {"PHOTOREQD", "N"}, {"CHEMCERTREQD", "N"}})
        .link(IB_QClientType, {{"C.FKCLIENTTYPE", "ID"}})
        .conditions([this](db::Conditions& where) { where.addIf(activeClients_, "CACTIVE='Y'"); })
        .orderings({{"ID", "C.ID", "C.ID DESC"}, {"FULLNAME", "3"}}, -1)
        .hints(hintsOf(
            {"ID=Client Code\r\nred bar=missing MIMS or SAP Code\r\nsystem generated",
             "FULLNAME=Client Name:\r\ngreen bar=client active (visible to operators)\r\nblue bar=External "
             "Debtor\r\nred bar=Internal Debtor\r\nmaroon bar=Job Details report required\r\norange "
             "bar=Consolidated invoices required\r\nbold=missing SAP code\r\nEdit Full Name in Miscellaneous "
             "tab\r\nblack bar=RISI required\r\npurple bar=EUR client\r\nfuchsia bar=survey flag set\r\nbright pink "
             "bar=chemcert qual required\r\nred bar=EAD Flag\r\nblue bar=RCG Flag\r\ngreen bar=SPGD Flag\r\npurple "
             "bar=PWST Flag",
             "SITECOUNT=Site Count\r\nrefer to Sites list below",
             "CONSARLIMIT=Consolidate Invoice Limit\r\nrefer to Sites list below"}));
    IB_QClientSites.writes("QVTCLIENTSITES")
        .idsFrom("GEN_QVTCLIENTSITES_ID")
        .defaults({{"TSAREQD", "N"}, {"PHOTOREQD", "N"}, {"CHEMCERTREQD", "N"}})
        .link(IB_QClient, {{"S.FKCLIENT", "ID"}})
        .conditions([this](db::Conditions& where) { where.addIf(activeSites_, "SACTIVE='Y'"); })
        .orderings({{"ID", "S.ID"}, {"FULLNAME", "FULLNAME"}}, 2)
        .hints(hintsOf({"ID=Site Code\r\nsystem generated",
                        "FULLNAME=Site Name:\r\ngreen bar=site active\r\nmaroon bar=Job Details report "
                        "required\r\nEdit Full Name in Miscellaneous tab\r\nblack bar=RISI required\r\npurple bar=EUR "
                        "client\r\nfuchsia bar=survey flag set\r\nbright pink bar=chemcert qual required\r\nred "
                        "bar=EAD Flag\r\nblue bar=RCG Flag\r\ngreen bar=SPGD Flag\r\npurple bar=PWST Flag\r\ngreen "
                        "bar=Use Note for job problem"}));
    holdAddress(IB_QCStreet, "QVTADDRESS", 10, IB_QClient);
    holdAddress(IB_QCPostal, "QVTADDRESS", 20, IB_QClient);
    holdAddress(IB_QSStreet, "QVTADDRESSSITE", 10, IB_QClientSites);
    holdAddress(IB_QSPostal, "QVTADDRESSSITE", 20, IB_QClientSites);
    IB_QContacts.writes("QVTCONTACT")
        .writesWith({}, {}, "EXECUTE PROCEDURE QVTDELETECONTACT('QVTCONTACT', :ID)")
        .idsFrom("GEN_QVTCONTACT_ID")
        .link(IB_QClient, {{"FKCLIENT", "ID"}})
        .hints(hintsOf({"CFULLNAME=Full Name:\r\ngreen bar=Secondary alert on job attendance\r\nContact mobile number "
                        "used for SMS\r\nred bar=Private - not seen by Operators\r\nblue bar=Primary Conact for AR "
                        "Invoices"}));
    IB_QSiteContacts.writes("QVTCONTACTSITES")
        .writesWith({}, {}, "EXECUTE PROCEDURE QVTDELETECONTACT('QVTCONTACTSITES', :ID)")
        .idsFrom("GEN_QVTCONTACTSITES_ID")
        .defaults({{"ISPRIMARY", "N"}})
        .link(IB_QClientSites, {{"FKCLIENTSITE", "ID"}})
        .hints(hintsOf({"CFULLNAME=Full Name:\r\ngreen bar=primary contact - Principal for Schools"}));
    IB_QWorkOrders.writes("QVTWORKORDER")
        .idsFrom("GEN_QVTWORKORDER_ID")
        .link(IB_QClient, {{"W.FKCLIENT", "ID"}})
        .hints(hintsOf({"DISPLAYCAT=First workorder is used by\r\ndefault on job creation\r\nPortfolio workorder and "
                        "margin\r\nis for reference only."}));
    IB_QBans.key({"ID"}).link(IB_QClient, {{"S.FKCLIENT", "ID"}}).orderings({{"NAME", "C.NAME, 5", "5, C.NAME"}}, 1);
    IB_QAreas.link(IB_QClientType, {{"FKCLIENTTYPE", "ID"}});
    IB_QPClients.link(IB_QClientType, {{"FKCLIENTTYPE", "ID"}});
    // A work order number is a code, and the server's key refuses a second blank one in words the user cannot read.
    IB_QWorkOrders.onError.connect([](const db::Error& error) {
        if (const auto why = workOrderRefusal(error)) {
            showError("Work Order", {*why});
            throw db::Abort{};
        }
    });

    Column{
        Heading("Portfolio Administration", HeadingColour),
        Split(
            Qt::Horizontal,
            {Column{Heading("Portfolios", HeadingColour), makePortfolioGrid()}.grow(2),
             Split(
                 Qt::Vertical,
                 {Row{Column{Heading("Clients", HeadingColour), makeClientGrid()}.grow(2), clientTabs().grow(3)}.grow(),
                  Row{Column{Heading("Sites", HeadingColour), makeSiteGrid()}.grow(2), siteTabs().grow(3)}.grow()})
                 .grow(7)})
            .grow(),
    }
        .attachTo(this);
}

TClientTypes::~TClientTypes() {
    // The ban window works in this window's transaction and on its rows.
    delete banWindow_.data();
}

TzorvGrid* TClientTypes::makePortfolioGrid() {
    portfolios_ = new TzorvGrid(IB_QClientType);
    portfolios_->setIncrementalSearch(true, [](const QString& typed) { Main->setStatus(0, typed); });
    portfolios_->column("CODE", "Code", 60).bold().colour(Navy).upper();
    portfolios_->column("DESCRIPTION", "Name")
        .stretch()
        .bar(Edge::Right, 0, Green, isYes("PACTIVE"))
        .bar(Edge::Right, 1, LateOrange, isYes("DIRECT"))
        .bar(Edge::Right, 2, Qt::red, positive("INTCOUNT"))
        .bar(Edge::Right, 3, Fuchsia, isYes("SURVEY"));
    portfolios_->column("CLIENTCOUNT", "Clients", 50).readOnly();
    onKey(portfolios_, "Ctrl+F", [this] { portfolios_->setFocus(); });
    // A portfolio is typed into only after Edit.
    IB_QClientType.afterPost.connect([this] { portfolios_->setEditable(false); });
    IB_QClientType.afterCancel.connect([this] { portfolios_->setEditable(false); });
    const Flag active{"PACTIVE",
                      "Toggle Portfolio Active",
                      " is currently NOT active.",
                      " is currently active.",
                      {},
                      {},
                      "Confirm to change all clients and sites in this portfolio."};
    setPopup(portfolios_,
             {MenuItem("Edit", "F2", [this] { EditPortfolio1Click(); }).icon(dmImages::icon("edit")),
              MenuItem("Toggle Active", [this, active] { confirmedToggle(IB_QClientType, "QVTCLIENTTYPE", active); }),
              MenuItem("Toggle Debtor Type", [this] { debtorTypeToggle(IB_QClientType); }).visible(false),
              MenuItem("Toggle Direct Debtor Status", [this] { plainToggle(IB_QClientType, "DIRECT"); }),
              MenuItem("Toggle Survey Flag", [this] { plainToggle(IB_QClientType, "SURVEY"); }), separator(),
              MenuItem("Insert New Portfolio", [this] { InsertNewPortfolio1Click(); }).icon(dmImages::icon("new")),
              MenuItem("Delete Portfolio", [this] { DeletePortfolio1Click(); }).icon(dmImages::icon("delete")),
              separator(), MenuItem("Save", [this] { BitBtnSaveClick(); }).icon(dmImages::icon("save")),
              MenuItem("Close", [this] { Close(); })});
    return portfolios_;
}

TzorvGrid* TClientTypes::makeClientGrid() {
    clients_ = new TzorvGrid(IB_QClient);
    clients_->setMarking(true);
    clients_->column("ID", "ID", 50)
        .bold()
        .colour(Navy)
        .bar(Edge::Left, 0, Qt::red, negated(isSet("DRCODE")))
        .bar(Edge::Left, 1, Qt::red, negated(isSet("SAPCODE")));
    clients_->column("FULLNAME", "Name")
        .stretch()
        .bold(negated(isSet("SAPCODE")))
        .bar(Edge::Right, 0, Green, isYes("CACTIVE"))
        .bar(Edge::Right, 1, Qt::blue, equals("DTYPE", "E"))
        .bar(Edge::Right, 1, Qt::red, equals("DTYPE", "I"))
        .bar(Edge::Right, 2, Maroon, isYes("JDETAILSREQ"))
        .bar(Edge::Right, 3, ConsolidatedOrange, isYes("CONSARINVOICE"))
        .bar(Edge::Right, 4, Qt::black, isYes("TSAREQD"))
        .bar(Edge::Right, 5, Purple, isYes("EURFLAG"))
        .bar(Edge::Right, 6, Fuchsia, isYes("SURVEY"))
        .bar(Edge::Right, 7, CertificatePink, isYes("CHEMCERTREQD"));
    groupFlagBars((*clients_)["FULLNAME"]);
    clients_->column("SITECOUNT", "Sites", 40);
    clients_->column("CONSARLIMIT", "Limit", 50);
    const auto confirmed = [this](const Flag& flag) {
        return [this, flag] { confirmedToggle(IB_QClient, "QVTCLIENT", flag); };
    };
    const QString allSites = "Confirm to change all sites for this client.";
    setPopup(
        clients_,
        withPlainFlags(
            {
                MenuItem("Filter Active", [this] { FilterActiveClients1Click(); }).checkedWhen([this] {
                    return activeClients_;
                }),
                separator(),
                MenuItem("Toggle Active", confirmed({"CACTIVE",
                                                     "Toggle Client Active",
                                                     " is currently NOT active.",
                                                     " is currently active.",
                                                     {},
                                                     {},
                                                     allSites})),
                MenuItem(
                    "Toggle Job Details Report Required",
                    confirmed({"JDETAILSREQ", "Toggle Job Details Report", " is currently set", " is currently set",
                               "NOT to print Job Details Reports when Invoices are authorised.",
                               "to print Job Details Reports when Invoices are authorised.", allSites})),
                MenuItem("Toggle Consolidated Invoices Required",
                         confirmed({"CONSARINVOICE", "Toggle Consolidated Invoice", " is currently set",
                                    " is currently set", "to issue individual invoices for each job.", "",
                                    "Confirm to change for this client."})),
                MenuItem("Toggle Debtor Type (E/I)", [this] { debtorTypeToggle(IB_QClient); }),
                MenuItem("Toggle RISI Required",
                         confirmed({"TSAREQD", "Toggle RISI Required", " is currently set", " is currently set",
                                    "NOT to require Rail Industry Safety Induction on all sites.",
                                    "to require Rail Industry Safety Induction on all sites.", allSites})),
                MenuItem("Toggle Chemcert Qual Required",
                         confirmed({"CHEMCERTREQD", "Toggle Chemcert Qual Required", " is currently set",
                                    " is currently set", "NOT to require ChemCert Qualification on all sites.",
                                    "to require ChemCert Qualification on all sites.", allSites})),
                MenuItem("Toggle Photo Evidence Required",
                         confirmed({"PHOTOREQD", "Toggle Photo Evidence Required", " is currently set",
                                    " is currently set", "NOT to require photo evidence on all sites.",
                                    "to require photo evidence on all sites.", allSites}))
                    .visible(false),
            },
            IB_QClient,
            {separator(),
             MenuItem("Copy selected settings to marked records",
                      [this] { Copyselectedsettingstomarkedrecords1Click(); }),
             separator(),
             MenuItem("Insert New Client", [this] { InsertNewClient1Click(); }).icon(dmImages::icon("new")),
             MenuItem("Delete Client", [this] { DeleteClient1Click(); }).icon(dmImages::icon("delete")), separator(),
             MenuItem("Report Site Details", [this] { ReportSiteDetails1Click(); })
                 .hint("Report Details|Print all address and contact details for all sites")
                 .icon(dmImages::icon("print")),
             MenuItem("Export Site Details", [this] { ExportSiteDetails1Click(); }), separator(),
             MenuItem("Save", [this] { BitBtnSaveClick(); }).icon(dmImages::icon("save"))}));
    return clients_;
}

TzorvGrid* TClientTypes::makeSiteGrid() {
    sites_ = new TzorvGrid(IB_QClientSites);
    sites_->column("ID", "ID", 50).bold().colour(Navy).align(Qt::AlignRight | Qt::AlignVCenter);
    sites_->column("FULLNAME", "Name")
        .stretch()
        .bar(Edge::Right, 0, Green, isYes("SACTIVE"))
        .bar(Edge::Right, 1, Maroon, isYes("JDETAILSREQ"))
        .bar(Edge::Right, 2, Qt::black, isYes("TSAREQD"))
        .bar(Edge::Right, 3, Purple, isYes("EURFLAG"))
        .bar(Edge::Right, 4, Fuchsia, isYes("SURVEY"))
        .bar(Edge::Right, 5, CertificatePink, isYes("CHEMCERTREQD"))
        .bar(Edge::Right, 12, Green, isYes("SEALEDFLAG"));
    groupFlagBars((*sites_)["FULLNAME"]);
    sites_->column("BANCOUNT", "Bans", 40);
    const auto confirmed = [this](const Flag& flag) {
        return [this, flag] { confirmedToggle(IB_QClientSites, "QVTCLIENTSITES", flag); };
    };
    const auto plain = [this](const QString& column) {
        return [this, column] { plainToggle(IB_QClientSites, column); };
    };
    const QString thisSite = "Confirm to change for this site.";
    setPopup(
        sites_,
        withPlainFlags(
            {
                MenuItem("Filter Active", [this] { FilterActiveSites1Click(); }).checkedWhen([this] {
                    return activeSites_;
                }),
                separator(),
                MenuItem("Toggle Active", confirmed({"SACTIVE",
                                                     "Toggle Site Active",
                                                     " is currently NOT active.",
                                                     " is currently active.",
                                                     {},
                                                     {},
                                                     thisSite})),
                MenuItem(
                    "Toggle Job Details report required",
                    confirmed({"JDETAILSREQ", "Toggle Job Details Report", " is currently set", " is currently set",
                               "NOT to print Job Details Reports when Invoices are authorised.",
                               "to print Job Details Reports when Invoices are authorised.", thisSite})),
                MenuItem("Toggle RISI Required",
                         confirmed({"TSAREQD", "Toggle RISI Required", " is currently set", " is currently set",
                                    "NOT to require Rail Industry Safety Induction.",
                                    "to require Rail Industry Safety Induction.", thisSite})),
                MenuItem("Toggle Chemcert Qual Required",
                         confirmed({"CHEMCERTREQD", "Toggle Chemcert Qual Required", " is currently set",
                                    " is currently set", "NOT to require ChemCert Qualification.",
                                    "to require ChemCert Qualification.", thisSite})),
                MenuItem("Toggle Photo Evidence Required",
                         confirmed({"PHOTOREQD", "Toggle Photo Evidence Required", " is currently set",
                                    " is currently set", "NOT to require photo evidence.", "to require photo evidence.",
                                    "Confirm to change this site."}))
                    .visible(false),
            },
            IB_QClientSites,
            {MenuItem("Toggle Use Note", plain("SEALEDFLAG")), separator(),
             MenuItem("Create Client (debtor) from this Site", [this] { CreateClientDebtorfromSite1Click(); }),
             MenuItem("Open Contractor list", [this] { OpenContractorlist1Click(); })
                 .icon(dmImages::icon("contractor")),
             separator(), MenuItem("Insert New Site", [this] { InsertNewSite1Click(); }).icon(dmImages::icon("new")),
             MenuItem("Delete Site", [this] { DeleteSite1Click(); }).icon(dmImages::icon("delete")), separator(),
             MenuItem("Save", [this] { BitBtnSaveClick(); }).icon(dmImages::icon("save"))}));
    return sites_;
}

MenuItems TClientTypes::withPlainFlags(MenuItems items, db::DataSet& rows, const MenuItems& rest) {
    for (const auto& [caption, column] : PlainFlags)
        items.push_back(MenuItem(caption, [this, &rows, column] { plainToggle(rows, column); }));
    items.insert(items.end(), rest.begin(), rest.end());
    return items;
}

Item TClientTypes::addressBox(const QString& title, db::DataSet& address, bool phones) {
    Items lines{edit("Street", "STREET1"), edit("", "STREET2"), edit("City", "SUBURB"),
                Row{edit("State", "STATE").chars(5), edit("Postcode", "POSTCODE").chars(8)}};
    if (phones)
        lines.push_back(Row{edit("Main", "MAINPHONE"), edit("Fax", "FAX")});
    (void)title;
    return Form(lines).bindTo(address);
}

Item TClientTypes::clientTabs() {
    auto* contacts = new TzorvGrid(IB_QContacts);
    contacts->column("CFULLNAME", "Full Name")
        .stretch()
        .bar(Edge::Right, 0, Green, isYes("ATTENDALERT"))
        .bar(Edge::Right, 1, Qt::red, isYes("PRIVATE"))
        .bar(Edge::Right, 2, Qt::blue, isYes("ISPRIMARY"));
    const auto contactToggle = [this](const QString& column) {
        return [this, column] { plainToggle(IB_QContacts, column); };
    };
    setPopup(contacts, {MenuItem("Insert New Contact", [this] { insertPosted(IB_QContacts); }),
                        MenuItem("Delete Client Contact",
                                 [this] {
                                     if (IB_QContacts.id() && confirm("Confirm", {"Delete Client Contact?"}))
                                         IB_QContacts.remove();
                                 }),
                        separator(), MenuItem("Toggle Attendance Alert", contactToggle("ATTENDALERT")),
                        MenuItem("Toggle Private Status", contactToggle("PRIVATE")),
                        MenuItem("Toggle Primary Status", contactToggle("ISPRIMARY")), separator(),
                        MenuItem("Save ", [this] { BitBtnSaveClick(); })});

    auto* workOrders = new TzorvGrid(IB_QWorkOrders);
    workOrders->setEditable(true);
    workOrders->column("WORKORDER", "Work Order", 100).upper();
    workOrders->column("DISPLAYCAT", "Job Category").stretch().choices(IB_QJobCats, "ID", "SHOWN", "FKJOBCAT");
    // The list offers only the active categories, and a new one is inactive until it is toggled.
    for (db::Signal<>* change : {&IB_QJobCats.afterOpen, &IB_QJobCats.rowsReset})
        change->connect([this] {
            noCategories_->setText(IB_QJobCats.rowCount() > 0
                                       ? QString()
                                       : "No job category is active yet: make one active in Application Lookup "
                                         "Tables (Toggle Active) for it to be offered here.");
            noCategories_->setVisible(IB_QJobCats.rowCount() == 0);
        });
    workOrders->column("MARGIN", "Margin", 50);
    setPopup(workOrders, {MenuItem("Insert New WorkOrder", [this] { insertPosted(IB_QWorkOrders); }),
                          MenuItem("Delete WorkOrder",
                                   [this] {
                                       if (IB_QWorkOrders.id() && confirm("Confirm", {"Delete WorkOrder?"}))
                                           IB_QWorkOrders.remove();
                                   }),
                          separator(), MenuItem("Save", [this] { BitBtnSaveClick(); })});

    const auto portfolioEdit = [this](const QString& caption, const QString& column) {
        return edit(caption, column).bindTo(IB_QClientType);
    };
    const std::vector<Option> mandatory{{"Mandatory", "Y"}, {"Optional", "N"}};
    return Tabs{
        {"Addresses",
         Column{
             Row{Group("Client Street Address:", addressBox("", IB_QCStreet, false)),
                 Group("Client Postal Address:", addressBox("", IB_QCPostal, false))},
             Row{Group("Client Phones:", Form{Row{edit("Main", "MAINPHONE"), edit("Fax", "FAX")},
                                              Row{edit("Other", "OTHERPHONE"), edit("AH", "AHPHONE")}}
                                             .bindTo(IB_QCStreet)),
                 Group("AR Invoice:",
                       Form{edit("Email", "EMAIL").mailAddress(), check("Use Email", "USEEMAIL")}.bindTo(IB_QClient))},
             stretch()}},
        {"Contacts",
         Row{Item(contacts).grow(),
             Form{Row{edit("Title", "TITLE").chars(5), edit("Firstname", "FIRSTNAME"), edit("Lastname", "LASTNAME")},
                  edit("Position", "JOBPOSITION"), edit("Email", "EMAIL").mailAddress(),
                  Row{edit("Main", "MAINPHONE"), edit("Fax", "FAX")},
                  Row{edit("Mobile", "MOBILE"), edit("Alternative", "ALTPHONE")}, edit("Home", "HOMEPHONE")}
                 .bindTo(IB_QContacts)
                 .grow()}},
        {"Notes", memo({}, "NOTE").bindTo(IB_QClient)},
        {"Miscellaneous",
         Column{Form{edit("Building Name:", "NAME").as(clientName_),
                     lookup("Building Description:", "FKBUILDTYPE", IB_QBuildTypes, "ID", "DESCRIPTION"),
                     Row{edit("SAP Code:", "SAPCODE"), edit("MIMS Code:", "DRCODE")}}
                    .bindTo(IB_QClient),
                settingsGroup(Form{Row{portfolioEdit("Event Number Description:", "ORDNODESCRIPTION"),
                                       radios("Event Number", "ORDNOMANDATORY", mandatory).bindTo(IB_QClientType)},
                                   Row{portfolioEdit("Order Number Description:", "EVENTNODESCRIPTION"),
                                       radios("Order Number", "EVENTNOMANDATORY", mandatory).bindTo(IB_QClientType)},
                                   portfolioEdit("Work Type Codes:", "WORKTYPECODES"),
                                   portfolioEdit("Response Codes:", "RESPONSECODES")}),
                stretch()}},
        {"WorkOrders", Column{label({}).as(noCategories_), Item(workOrders).grow()}},
    }
        .as(clientTabs_);
}

Item TClientTypes::siteTabs() {
    auto* contacts = new TzorvGrid(IB_QSiteContacts);
    contacts->column("CFULLNAME", "Full Name").stretch().bar(Edge::Right, 0, Green, isYes("ISPRIMARY"));
    setPopup(contacts, {MenuItem("Insert New Site Contact", [this] { insertPosted(IB_QSiteContacts); }),
                        MenuItem("Delete Site Contact",
                                 [this] {
                                     if (IB_QSiteContacts.id() && confirm("Confirm", {"Delete Site Contact?"}))
                                         IB_QSiteContacts.remove();
                                 }),
                        MenuItem("Toggle Contact as Primary", [this] { plainToggle(IB_QSiteContacts, "ISPRIMARY"); }),
                        separator(), MenuItem("Save", [this] { BitBtnSaveClick(); })});

    bans_ = new TzorvGrid(IB_QBans);
    bans_->column("NAME", "Contractor").stretch();
    bans_->column("SITENAME", "Site").stretch();
    setPopup(bans_, {MenuItem("Remove ban this site", [this] { removeBans(false); }),
                     MenuItem("Remove ban all sites (this client)", [this] { removeBans(true); })});

    return Tabs{
        {"Addresses", Column{Row{Group("Site Address:", addressBox("", IB_QSStreet, false)),
                                 Group("Site Postal Address:", addressBox("", IB_QSPostal, false))},
                             Group("Site Phones:", Form{Row{edit("Main", "MAINPHONE"), edit("Fax", "FAX"),
                                                            edit("Other", "OTHERPHONE"), edit("AH", "AHPHONE")}}
                                                       .bindTo(IB_QSStreet)),
                             stretch()}},
        {"Contacts",
         Row{Item(contacts).grow(),
             Form{Row{edit("Title", "TITLE").chars(5), edit("Firstname", "FIRSTNAME"), edit("Lastname", "LASTNAME")},
                  edit("Position", "JOBPOSITION"), edit("Email", "EMAIL").mailAddress(),
                  Row{edit("Phone", "MAINPHONE"), edit("Fax", "FAX")},
                  Row{edit("Mobile", "MOBILE"), edit("Alternative", "ALTPHONE")}, edit("Home", "HOMEPHONE"),
                  check("Principal for Schools", "ISPRIMARY")}
                 .bindTo(IB_QSiteContacts)
                 .grow()}},
        {"Notes", memo({}, "NOTE").bindTo(IB_QClientSites)},
        {"Miscellaneous",
         Column{Form{edit("Name:", "NAME").as(siteName_),
                     lookup("Building Type:", "FKBUILDTYPE", IB_QSBuildTypes, "ID", "DESCRIPTION"),
                     lookup("Zone:", "FKZONE", IB_QZones, "ID", "SHOWN"),
                     lookup("Area Type:", "FKAREA", IB_QAreas, "ID", "SHOWN"), edit("Suffix:", "CITY"),
                     lookup("Client (debtor):", "FKCLIENT", IB_QPClients, "ID", "NAME"), edit("Site No:", "STATNO")}
                    .bindTo(IB_QClientSites),
                stretch()}},
        {"Contractor Bans", bans_},
    }
        .as(siteTabs_);
}

std::vector<db::DataSet*> TClientTypes::dataSets() {
    return {&IB_QClientType,  &IB_QClient,   &IB_QClientSites,  &IB_QCStreet,    &IB_QCPostal, &IB_QSStreet,
            &IB_QSPostal,     &IB_QContacts, &IB_QSiteContacts, &IB_QWorkOrders, &IB_QBans,    &IB_QBuildTypes,
            &IB_QSBuildTypes, &IB_QAreas,    &IB_QZones,        &IB_QJobCats,    &IB_QPClients};
}

void TClientTypes::FormShow() {
    IB_Transaction.start();
    for (db::DataSet* each : dataSets())
        each->open();
    portfolios_->setFocus();
}

void TClientTypes::FormActivate() {
    if (!IB_Transaction.isActive())
        return FormShow();
    // The lookup tables may have gained rows in their own window meanwhile.
    for (db::DataSet* list : {&IB_QBuildTypes, &IB_QSBuildTypes, &IB_QAreas, &IB_QZones, &IB_QJobCats})
        list->refresh();
    // So may the portfolios; reading them again would post what is being typed below them, which waits for Save.
    const std::vector<db::DataSet*> all = dataSets();
    if (std::ranges::none_of(all, &db::DataSet::isEditing))
        IB_QClientType.refresh();
}

void TClientTypes::FormClose() {
    delete banWindow_.data();
    IB_Transaction.commitAndClose();
}

void TClientTypes::BitBtnSaveClick() {
    for (db::DataSet* each :
         {&IB_QWorkOrders, &IB_QZones, &IB_QAreas, &IB_QSiteContacts, &IB_QContacts, &IB_QSPostal, &IB_QSStreet,
          &IB_QBuildTypes, &IB_QSBuildTypes, &IB_QClientSites, &IB_QClient, &IB_QClientType})
        each->post();
    if (IB_Transaction.isActive())
        IB_Transaction.commit();
}

void TClientTypes::confirmedToggle(db::DataSet& rows, const QString& table, const Flag& flag) {
    if (!rows.id())
        return;
    const bool isYes = rows[flag.column].text() == "Y";
    const QString level = &rows == &IB_QClientType ? "Portfolio: " : &rows == &IB_QClient ? "Client: " : "Site: ";
    const QString name = rows[&rows == &IB_QClientType ? "DESCRIPTION" : "FULLNAME"].text();
    QStringList lines{level + name + (isYes ? flag.stateYes : flag.stateNo)};
    if (!flag.settingNo.isEmpty())
        lines << (!isYes                           ? flag.settingNo
                  : flag.column == "CONSARINVOICE" ? "to require consolidated invoices for jobs less than $" +
                                                         QString::number(rows["CONSARLIMIT"].integer()) + "."
                                                   : flag.settingYes);
    lines << flag.closing;
    if (forms::show({flag.caption, Kind::Confirmation, lines, {{mrYes, "Yes"}, {mrCancel, "Cancel"}}}) != mrYes)
        return;
    IB_Transaction.execute(QString("UPDATE %1 SET %2=:%2 WHERE ID=:ID").arg(table, flag.column),
                           {{flag.column, flipped(rows[flag.column])}, {"ID", rows.id()}});
    IB_Transaction.commit();
}

void TClientTypes::plainToggle(db::DataSet& rows, const QString& column) {
    if (!rows.id())
        return;
    rows.set(column, flipped(rows[column]));
    rows.post();
}

void TClientTypes::debtorTypeToggle(db::DataSet& rows) {
    if (!rows.id())
        return;
    rows.set("DTYPE", rows["DTYPE"].text() == "E" ? "I" : "E");
    rows.post();
}

void TClientTypes::insertPosted(db::DataSet& rows) {
    rows.append();
    rows.post();
}

void TClientTypes::EditPortfolio1Click() {
    if (!IB_QClientType.id())
        return;
    portfolios_->setEditable(true);
    IB_QClientType.edit();
    portfolios_->focusColumn("CODE");
}

void TClientTypes::InsertNewPortfolio1Click() {
    insertPosted(IB_QClientType);
    EditPortfolio1Click();
}

void TClientTypes::InsertNewClient1Click() {
    if (!IB_QClientType.id())
        return;
    insertPosted(IB_QClient);
    insertPosted(IB_QCPostal);
    typeNameOf(*clientTabs_, *clientName_);
}

void TClientTypes::InsertNewSite1Click() {
    if (!IB_QClient.id())
        return;
    insertPosted(IB_QClientSites);
    insertPosted(IB_QSStreet);
    insertPosted(IB_QSPostal);
    typeNameOf(*siteTabs_, *siteName_);
}

void TClientTypes::typeNameOf(QTabWidget& tabs, QWidget& name) {
    // The name is the first thing a new row needs, and its tab is named only by a hint of the list.
    for (int page = 0; page < tabs.count(); ++page)
        if (tabs.widget(page)->isAncestorOf(&name))
            tabs.setCurrentIndex(page);
    name.setFocus();
}

void TClientTypes::deleteRow(db::DataSet& rows, const QString& what, const QStringList& question) {
    if (!rows.id())
        return;
    if (forms::show({"Confirm", Kind::Confirmation, question, {{mrYes, "Yes"}, {mrNo, "No"}}}) != mrYes)
        return;
    try {
        // A refusal undoes the delete alone: what else the window holds unsaved stays.
        db::Savepoint undo(IB_Transaction);
        rows.remove();
        undo.release();
    } catch (const db::Error& error) {
        rows.refresh();
        if (const auto refusal = deleteRefusal(IB_Transaction.connection(), what, error))
            return showError(refusal->caption, refusal->lines);
        return showError("Cannot delete " + what, {error.message()});
    }
    BitBtnSaveClick();
}

void TClientTypes::DeletePortfolio1Click() {
    deleteRow(IB_QClientType, "portfolio",
              {"Delete Portfolio?", "This action will delete all clients and client sites",
               "associated with this portfolio.", "There is NO UNDO from this deletion."});
}

void TClientTypes::DeleteClient1Click() {
    deleteRow(IB_QClient, "client",
              {"Delete Client?", "This action will remove all sites for the client", "and there is NO UNDO"});
}

void TClientTypes::DeleteSite1Click() {
    deleteRow(IB_QClientSites, "site", {"Delete Site?", "There is NO UNDO from this feature"});
}

void TClientTypes::FilterActiveClients1Click() {
    activeClients_ = !activeClients_;
    IB_Transaction.commit();
}

void TClientTypes::FilterActiveSites1Click() {
    activeSites_ = !activeSites_;
    IB_Transaction.commit();
}

void TClientTypes::OpenContractorlist1Click() {
    if (banWindow_ || !IB_QClientSites.id())
        return;
    banWindow_ = new TfrmContractorBan(*this);
    banWindow_->showModeless();
}

void TClientTypes::removeBans(bool allSites) {
    if (!IB_QBans.id())
        return;
    liftBan(IB_Transaction, IB_QBans["FKCONTRACTOR"].integer(),
            {IB_QBans["FKCLIENTSITE"].integer(), IB_QClient.id(), allSites});
    // The tab lists the bans of every site, so one site's removal is committed too, and the lists are read again.
    if (!allSites)
        IB_Transaction.commit();
}

void TClientTypes::Copyselectedsettingstomarkedrecords1Click() {
    if (!IB_QClient.id())
        return;
    const db::Row current = IB_QClient.row();
    const Message question{"Copy to Marked records",
                           Kind::Warning,
                           {"This operation will copy the settings of the currently",
                            "selected record to all marked records.",
                            "The current settings are:", "Active: " + current["CACTIVE"].text(),
                            "Details Report Required: " + current["JDETAILSREQ"].text(),
                            "Consoldated Invoices Required: " + current["CONSARINVOICE"].text(),
                            "Value for individual Invoices: $" + QString::number(current["CONSARLIMIT"].integer()),
                            "Click Copy to proceed."},
                           {{mrOk, "Copy"}, {mrCancel, "Cancel"}}};
    if (forms::show(question) != mrOk)
        return;
    const std::vector<db::Row> marked = clients_->markedRows();
    if (marked.empty()) {
        showMessage("No records selected");
    } else {
        for (const db::Row& client : marked) {
            IB_QClient.locate("ID", client["ID"]);
            IB_QClient.set({{"CACTIVE", current["CACTIVE"]},
                            {"JDETAILSREQ", current["JDETAILSREQ"]},
                            {"CONSARINVOICE", current["CONSARINVOICE"]},
                            {"CONSARLIMIT", current["CONSARLIMIT"]}});
            IB_QClient.post();
        }
        clients_->clearMarks();
    }
    IB_QClient.locate("ID", current["ID"]);
    IB_Transaction.commit();
}

void TClientTypes::CreateClientDebtorfromSite1Click() {
    if (!IB_QClientSites.id())
        return;
    BitBtnSaveClick();
    createClientFromSite(IB_Transaction, IB_QClient.id(), IB_QClientSites.id());
    BitBtnSaveClick();
}

void TClientTypes::ExportSiteDetails1Click() {
    if (!IB_QClient.id())
        return;
    // A client without a building type has a blank at the end of its full name, which the file's name leaves out.
    exportToCsv("Exporting Site Details", "Sites for " + IB_QClient["FULLNAME"].text().trimmed() + ".csv",
                "IB_QSiteExport", SiteExportSql, {{"FKCLIENT", IB_QClient.id()}});
}

void TClientTypes::ReportSiteDetails1Click() {
    if (!IB_QClient.id())
        return;
    const qint64 client = IB_QClient.id();
    BitBtnSaveClick();
    dmLocalStore->IB_TransactionReport.commit();
    runReport(TrptSiteDetails(client));
}

void installClientTypes() {
    Main->registerModule<TClientTypes>(Module::ClientTypes);
}
