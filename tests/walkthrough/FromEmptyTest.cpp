#include "QVT/core/startup/CommandLine.h"
#include "QVT/dispatch/DocumentFiles.h"
#include "tests/support/Paths.h"
#include "tests/walkthrough/Road.h"

#include <gmock/gmock.h>

using namespace test;
using namespace testing;

namespace {

const Person Operator = NewOperator;
const Person Clerk{"AC3", "ACCOUNTS", "Carl", "Hume", "Ch-20262"};
const Person Checker{"AC4", "ACCOUNTS", "Rosa", "Diaz", "Rd-20263"};
const Person Auditor{"AU1", "DBADMIN", "Ivy", "Lane", "Il-20264"};
const Person Manager{"MG1", "MANAGER", "Max", "Ortega", "Mo-20265"};
const Person Newcomers[]{Operator, Clerk, Checker, Auditor, Manager};

/// A contractor whom the administrator enters, off hold, who takes mail.
struct Firm {
    QString name;
    QString sapCode;
    QString abn;
    QString email;
    QString policy;
};
const Firm Firms[]{{"Kelbo Plumbing Co", "50900", "11 222 333 444", "office@kelboplumbing.example.net", "WC-1001"},
                   {"Harbour Drains", "50910", "22 333 444 555", "jobs@harbourdrains.example.net", "WC-2002"}};

/// Adds a row to a lookup table through its grid and makes it active when the table has an active flag.
void addLookup(Driver& admin, const QString& grid, const std::vector<std::pair<QString, QString>>& cells,
               bool activate = true) {
    auto rows = admin.grid(grid);
    rows.popup("Insert New");
    for (const auto& [column, text] : cells)
        rows.fill(column, text);
    if (activate)
        rows.popup("Toggle Active");
}

} // namespace

TEST(Walkthrough, NewcomersTakeACallFromAnEmptyDatabaseToTheFinanceSystemAndItsReports) {
    Road desk("../walkthrough-from-empty", Sandbox::Data::Empty);

    // ---- The administrator: the users, under the security database's own role.
    desk.login("ADM", "RDB$ADMIN");
    desk.menu("File > User Administration > User List").expectWindow("User List");
    // As the README says: an empty database still has the six demo logins.
    EXPECT_THAT(desk.grid("IB_QUsers").texts("USER_NAME"),
                ElementsAre("0Q0AC1", "0Q0AC2", "0Q0ADM", "0Q0MGR", "0Q0OP1", "0Q0OP2"));
    for (const Person& person : Newcomers)
        desk.addUser(person);
    desk.grid("IB_QUsers").select("USER_NAME", loginOf(Operator.code));
    desk.picture("users");
    desk.click("Close");
    for (const Person& person : Newcomers) {
        SCOPED_TRACE(person.code.toStdString());
        EXPECT_THAT(desk.rolesOf(person.code),
                    UnorderedElementsAreArray(person.role == "MANAGER" ? QStringList{"MANAGER"}
                                                                       : QStringList({person.role, "MANAGER"})));
    }

    // ---- The administrator: the master data, as DBADMIN.
    desk.login("ADM", "DBADMIN");
    desk.menu("File > System Administration > Application Lookup Tables");
    addLookup(desk, "IB_QJobCat", {{"CODE", "ur"}, {"DESCRIPTION", "Urgent Repairs"}});
    addLookup(desk, "IB_QJobType", {{"CODE", "plumb"}, {"DESCRIPTION", "Plumbing"}});
    addLookup(desk, "IB_QZone", {{"CODE", "north"}, {"DESCRIPTION", "Kelbo North"}});
    addLookup(desk, "IB_QZone", {{"CODE", "south"}, {"DESCRIPTION", "Kelbo South"}});
    addLookup(desk, "IB_QResponse", {{"CODE", "2h"}, {"DESCRIPTION", "Within 2 hours"}});
    addLookup(desk, "IB_QWorkType", {{"CODE", "rep"}, {"DESCRIPTION", "General repairs"}});
    addLookup(desk, "IB_QBuildType", {{"CODE", "lib"}, {"DESCRIPTION", "Library"}}, false);
    auto items = desk.grid("IB_QSchedItems");
    for (const auto& [code, description] : {std::pair{"mf", "Minimum fee"}, {"ln", "Labour, normal hours"}}) {
        items.popup("Insert New");
        items.fill("CODE", code).fill("DESCRIPTION", description).fill("ITYPE", "l");
        items.popup("Toggle Normal/After Hours");
    }
    items.popup("Save");
    desk.picture("lookups");

    // A portfolio, a client with a work order at a margin, and a site in the zone with its contact. The portfolio
    // window, open since the login, is one Ctrl+Tab away and offers what the lookup tables gained meanwhile.
    desk.press("Ctrl+Tab").expectWindow("Kelbo Region - QVT");
    auto portfolios = desk.grid("IB_QClientType");
    portfolios.popup("Insert New Portfolio");
    portfolios.fill("CODE", "cty").fill("DESCRIPTION", "City Services");
    // A new client waits at his name.
    desk.grid("IB_QClient").popup("Insert New Client").type("Kelbo Libraries");
    desk.fill("Work Type Codes:", "REP").fill("Response Codes:", "2H").fill("SAP Code:", "70900");
    desk.tab("Addresses", 0).fill("IB_QCStreet.STREET1", "1 Quay Street").fill("IB_QCStreet.MAINPHONE", "02 5550 0200");
    desk.fill("IB_QClient.EMAIL", "accounts@libraries.example.com");
    desk.setChecked("Use Email", true);
    desk.tab("WorkOrders", 0).grid("IB_QWorkOrders").popup("Insert New WorkOrder");
    desk.grid("IB_QWorkOrders").fill("WORKORDER", "cty-ur").fill("DISPLAYCAT", "UR Urgent Repairs");
    desk.grid("IB_QWorkOrders").fill("MARGIN", "10");
    // Two sites in two zones, each with its contact.
    auto sites = desk.grid("IB_QClientSites");
    const struct {
        QString name, zone, phone, contact, contactPhone;
    } places[]{{"Central", "NORTH Kelbo North", "02 5550 0300", "Lee Park", "02 5550 0301"},
               {"Eastside", "SOUTH Kelbo South", "02 5550 0400", "Mia Stone", "02 5550 0401"}};
    for (const auto& place : places) {
        sites.popup("Insert New Site");
        desk.tab("Miscellaneous", 1).fill("Name:", place.name).choose("Zone:", place.zone);
        desk.choose("Building Type:", "Library");
        desk.tab("Addresses", 1).fill("Main", place.phone);
        desk.tab("Contacts", 1).grid("IB_QSiteContacts").popup("Insert New Site Contact");
        desk.fill("Firstname", place.contact.section(' ', 0, 0)).fill("Lastname", place.contact.section(' ', 1));
        desk.fill("Phone", place.contactPhone);
        sites.popup("Save");
    }
    desk.picture("portfolios");
    EXPECT_EQ(desk.db.lines("SELECT STREET1, MAINPHONE FROM QVTADDRESS WHERE FKATYPE = 10"),
              QStringList{"1 Quay Street|02 5550 0200"});
    EXPECT_EQ(desk.db.lines("SELECT T.CODE, C.NAME, C.EMAIL, C.USEEMAIL, C.SAPCODE, W.WORKORDER, W.MARGIN, S.NAME, "
                            "Z.CODE, (SELECT LIST(FIRSTNAME) FROM QVTCONTACTSITES WHERE FKCLIENTSITE=S.ID) FROM "
                            "QVTCLIENT C JOIN QVTCLIENTTYPE T ON T.ID=C.FKCLIENTTYPE JOIN QVTWORKORDER W ON "
                            "W.FKCLIENT=C.ID JOIN QVTCLIENTSITES S ON S.FKCLIENT=C.ID JOIN QVTZONE Z ON "
                            "Z.ID=S.FKZONE ORDER BY S.NAME"),
              (QStringList{"CTY|Kelbo Libraries|accounts@libraries.example.com|Y|70900|CTY-UR|10|Central|NORTH|Lee",
                           "CTY|Kelbo Libraries|accounts@libraries.example.com|Y|70900|CTY-UR|10|Eastside|SOUTH|Mia"}));

    // Two contractors off hold who take mail, on a contract for the trade with rates in both zones.
    desk.menu("Contractors > Contractor Details");
    auto contractors = desk.grid("IB_QContractorListing");
    for (const Firm& firm : Firms) {
        contractors.popup("Insert Contractor");
        desk.expectDialog("Create Contractor").answer("Ok");
        desk.fill("Name", firm.name).fill("SAP Code", firm.sapCode).fill("ABN", firm.abn);
        desk.setChecked("GST Reg", true);
        // Alt+A leads to the first box of the addresses, whichever contractor it is.
        desk.press("Alt+A").type("PO Box 7\t\tKelbo");
        desk.fill("Email:", firm.email).setChecked("use Email address for reports", true);
        desk.tab("Insurance").fill("Expiry Date", QDate::currentDate().addYears(1).toString("dd.MM.yyyy"));
        auto insurances = desk.grid("IB_QContractorIns");
        insurances.select("DESCRIPTION", "Workers Compensation");
        insurances.fill("COMPANY", "Harbourlight Mutual").fill("POLICY", firm.policy);
        insurances.fill("EXPIRY", QDate::currentDate().addDays(5).toString("dd.MM.yyyy"));
        desk.click("Save Edits");
        contractors.popup("Toggle ONHOLD");
        desk.expectDialog("Remove Contractor OnHold").enter("checked").answer("OK");
        desk.tab("Contact");
    }
    desk.picture("contractor");
    EXPECT_EQ(desk.db.lines("SELECT A.STREET1, A.SUBURB FROM QVTCONTADDRESS A JOIN QVTCONTRACTOR C ON C.ID = "
                            "A.FKCONTRACTOR WHERE A.FKATYPE = 20 AND C.SAPCODE IN ('50900', '50910')"),
              (QStringList{"PO Box 7|Kelbo", "PO Box 7|Kelbo"}));
    EXPECT_EQ(desk.db.lines("SELECT C.NAME, C.EMAIL, C.USEEMAIL, C.SAPCODE, C.GSTREG, C.FLAG1, I.POLICY, I.EXPIRY - "
                            "CURRENT_DATE FROM QVTCONTRACTOR C JOIN QVTCONTINS I ON I.FKCONTRACTOR=C.ID WHERE "
                            "I.POLICY IS NOT NULL ORDER BY C.SAPCODE"),
              (QStringList{"Kelbo Plumbing Co|office@kelboplumbing.example.net|Y|50900|Y|N|WC-1001|5",
                           "Harbour Drains|jobs@harbourdrains.example.net|Y|50910|Y|N|WC-2002|5"}));

    // The contract and its rates by keys: F2 to edit, Tab from box to box and from list to list, typing into the
    // cells, Tab on, and Ctrl+S.
    desk.menu("File > System Administration > Contract Administration");
    // The new contract waits at its code for F2.
    desk.grid("IB_Query1").popup("New Contract").press("F2").type("PL-1\tPlumbing Panel\tplumb");
    desk.tabTo("End Date:");
    desk.type(QDate::currentDate().addYears(1).toString("dd.MM.yyyy")).press("Ctrl+S");
    desk.tabTo("IB_Query2");
    desk.popup("Add Contractor").expectWindow("Select Contractor to Add");
    for (const Firm& firm : Firms) {
        desk.arrowTo("NAME", firm.name);
        desk.popup("Add Contractor to Contract");
    }
    desk.press("Esc");
    for (const Firm& firm : Firms) {
        desk.tabTo("IB_Query2", "Shift+Tab");
        desk.arrowTo("NAME", firm.name);
        desk.tabTo("IB_Query3");
        for (const auto& [item, zone, rate] :
             {std::tuple{"mf", "north", "60"}, {"ln", "north", "90"}, {"mf", "south", "65"}, {"ln", "south", "95"}}) {
            desk.popup("New Rate").type(QString("%1\t%2\t%3").arg(item, zone, rate));
            desk.popup("Toggle Normal/AH Rate").press("Ctrl+S");
        }
    }
    desk.picture("contract");
    EXPECT_EQ(desk.db.lines("SELECT C.NAME, T.CODE, T.TRADE, Z.CODE, I.CODE, R.RTYPE, R.RATE FROM QVTRATES R JOIN "
                            "QVTCONTRELATIONS L ON L.ID = R.FKCONTREL JOIN QVTCONTRACT T ON T.ID = L.FKCONTRACT JOIN "
                            "QVTCONTRACTOR C ON C.ID = L.FKCONTRACTOR JOIN QVTZONE Z ON Z.ID = R.FKZONE JOIN "
                            "QVTSCHEDITEMS I ON I.ID = R.FKITEM WHERE C.NAME = :NAME ORDER BY R.RATE",
                            {{"NAME", Firms[1].name}}),
              (QStringList{"Harbour Drains|PL-1|PLUMB|NORTH|MF|N|60", "Harbour Drains|PL-1|PLUMB|SOUTH|MF|N|65",
                           "Harbour Drains|PL-1|PLUMB|NORTH|LN|N|90", "Harbour Drains|PL-1|PLUMB|SOUTH|LN|N|95"}));
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTRATES"), 8);

    // The auditor's name, for the audits.
    desk.menu("File > System Administration > Edit Auditor List").expectWindow("Current Auditors");
    desk.grid().focus().popup("Insert New Auditor");
    desk.grid().fill("Auditor", Auditor.first + ' ' + Auditor.last);
    desk.click("Save & Close");

    // ---- The operator logs two calls in each zone and allocates each to the contractor whose turn it is there: the
    // zone's second call goes to the one not yet allocated in it. The first call goes on to the finance system.
    desk.firstLogin(Operator);
    const Call call{.site = "central",
                    .docket = "KP-501",
                    .batchNote = "First run",
                    .contractor = 0,
                    .amount = "195",
                    .items = {{"MF", "1"}, {"LN", "1.5"}}};
    std::vector<qint64> jobs;
    for (const QString site : {"central", "eastside", "central", "eastside"}) {
        Call next = call;
        next.site = site;
        desk.logCall(next);
        desk.allocate(next);
        jobs.push_back(desk.job);
    }
    EXPECT_EQ(desk.db.lines("SELECT NAMESITE, TRADE, WORKORDER, OPERATOR FROM QVTJOB WHERE ID=:ID", {{"ID", jobs[0]}}),
              QStringList{"Central Library|PLUMB|CTY-UR|OP3"});
    EXPECT_EQ(desk.db.lines("SELECT Z.CODE, COUNT(*), COUNT(DISTINCT J.FKCONTRACTOR) FROM QVTJOB J JOIN "
                            "QVTCLIENTSITES S ON S.ID = J.FKCLIENTSITE JOIN QVTZONE Z ON Z.ID = S.FKZONE GROUP BY 1 "
                            "ORDER BY 1"),
              (QStringList{"NORTH|2|2", "SOUTH|2|2"}));
    desk.job = jobs[0];
    const qint64 contractor =
        desk.db.value("SELECT FKCONTRACTOR FROM QVTJOB WHERE ID=:ID", {{"ID", desk.job}}).integer();
    const QString contractorName =
        desk.db.value("SELECT NAME FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", contractor}}).text();
    const Firm& firm = *std::ranges::find(Firms, contractorName, &Firm::name);
    const QString Contractor = firm.name;
    desk.broadcastWork();
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTBATCHES WHERE BTYPE=1"), 0);
    desk.attendAndComplete();

    // ---- Accounts: one clerk enters, authorises and batches; another checks, pays, bills and exports.
    desk.firstLogin(Clerk);
    EXPECT_FALSE(desk.menuItem("Jobs > Search").enabled) << "the search is not the accounts'";
    desk.enterInvoice(call);
    desk.authorise();
    desk.batch(call);
    desk.firstLogin(Checker);
    desk.check();
    desk.pay();
    desk.upload("Create AP Export files", "ap-export");
    desk.bill();
    desk.upload("Create AR Export Files", "ar-export");
    desk.seeFinalised();
    EXPECT_EQ(desk.stored("JOBSTATUS, OPERATOR, COMOPR, INVOPR, USERCHECK, INVAMOUNT"), "F|OP3|OP3|AC3|AC4|195.00");

    // ---- The auditor audits the job.
    desk.firstLogin(Auditor);
    desk.menu("Jobs > Job Audits");
    // The list starts at the jobs that have audits already; this one has none yet.
    desk.grid("IB_QJobsAccounts").focus();
    if (desk.popupItem("View Audited Jobs").checked)
        desk.popup("View Audited Jobs");
    desk.grid("IB_QJobsAccounts").select("ID", desk.job).focus();
    desk.press("F6").expectWindow("New Audit Wizard");
    desk.choose("Audit Type", "Comp");
    for (const char* position : {"RESPONSE 4", "QUALITY 3", "COMMUNICATION 3", "SAFETY 2", "ADMINISTRATION 2"})
        desk.click(position);
    desk.picture("new-audit");
    desk.click("OK");
    desk.choose("Auditor:", Auditor.first + ' ' + Auditor.last);
    desk.grid("IB_QJobsAccounts").focus().popup("Save");
    desk.picture("audit");
    EXPECT_EQ(desk.db.lines("SELECT ATYPE, RESPONSE, QUALITY, COMMUNICATION, SAFETY, ADMINISTRATION, AUDITOR, "
                            "MERITSCORE, AUDITSCORE FROM QVTAUDIT WHERE FKJOB=:JOB",
                            {{"JOB", desk.job}}),
              QStringList{"2|4|3|3|2|2|Ivy Lane|4|0"});

    // ---- The money, to the cent: as stored, on the contractor's and the client's documents, and in both exports.
    EXPECT_EQ(desk.db.lines("SELECT INVAMOUNT, GST, RCTIVALUE, JOBCOSTMARGIN, JOBCOSTGST, JOBCOSTSELL FROM "
                            "QVTRPTJOBMAIN WHERE ID=:JOB",
                            {{"JOB", desk.job}}),
              QStringList{"195.00|19.50|214.50|19.50|21.45|235.95"});
    EXPECT_THAT(desk.rcti().toStdString(), HasSubstr("Submitted Amount: 195.00"));
    EXPECT_THAT(desk.rcti().toStdString(), HasSubstr("GST 19.50 Total incl GST $214.50"));
    EXPECT_THAT(desk.taxInvoice().toStdString(), AllOf(HasSubstr("Kelbo Libraries"), HasSubstr("Amount: 214.50"),
                                                       HasSubstr("GST: 21.45"), HasSubstr("Total Amount Due: 235.95")));
    ASSERT_EQ(desk.ftp().uploads().size(), 1);
    EXPECT_THAT(
        desk.ftp().uploads()[0].bytes.toStdString(),
        ContainsRegex(
            QString("APH0+" + firm.sapCode + "%1-KP-501 +[0-9]{8} +214.50 +19.50").arg(desk.job).toStdString()));
    ASSERT_EQ(desk.adapter().requests().size(), 1);
    const QString ar = desk.adapter().requests()[0].body;
    for (const char* element : {"<totalInvoiceAmt>235.95<", "<invoiceAmt>214.50<", "<gstAmt>21.45<"})
        EXPECT_TRUE(ar.contains(element)) << element;
    const QFileInfoList receivables = QDir(settings.SAPExportDir).entryInfoList({"AR*.int"});
    ASSERT_EQ(receivables.size(), 1);
    EXPECT_THAT(readFile(receivables[0].filePath()).toStdString(),
                ContainsRegex("ARH0+70900QVT[0-9]+ +[0-9]{8} +235.95 +21.45"));
    const auto sent = [&desk] {
        QStringList lines;
        for (const ReceivedMail& mail : desk.mail().mails())
            lines << mail.recipients.join(' ') + ' ' + mail.attachments.value(0).name;
        return lines;
    }();
    EXPECT_THAT(sent, IsSupersetOf(QStringList{firm.email + " PO-" + sevenDigits(desk.job) + ".pdf",
                                               firm.email + " CurrentWork-" + sevenDigits(contractor) + ".pdf",
                                               firm.email + " RCTI-" + sevenDigits(desk.job) + ".pdf",
                                               "accounts@libraries.example.com " + desk.taxInvoiceName()}));

    // ---- The manager prints a report of each family; each finds the job as the database holds it. The broadcasts
    // are the operators' and the administrators' work, which a manager's read-only session cannot do.
    desk.firstLogin(Manager);
    EXPECT_FALSE(desk.menuItem("Reports > Batch Transmissions > Broadcast Contractor's Work").enabled);
    const QString job = QString::number(desk.job);
    const std::vector<std::pair<QString, QStringList>> reports{
        {"00: Main", {"Main Job Report", job, "Report Totals: 195.00 19.50 214.50 19.50 21.45 235.95"}},
        {"01: Schedule 1 ",
         {"Schedule 1", job, "Contract: Plumbing Panel", "Subtotal $214.50", "GST 21.45 Total $235.95"}},
        {"04: Job Details", {"Job Details", job, Contractor, "Burst pipe under the basin"}},
        {"05: Contractors' Insurances (expiry)", {"Workers Compensation WC-1001 Harbourlight Mutual"}},
        {"07: Job Statistics (Summary)", {"Job Statistics Summary", "CTY City Services 4 1 0 0 3"}},
        {"14: Contractor Performance (Audit)", {"Contractor Performance", Contractor + " 1 4.00 4"}},
        {"22: Job Call Time Statistics", {"Job Call Time Statistics", "Totals: 4"}},
        {"30: Audit Statistics", {"Job Audit Statistics", "Ivy Lane 1"}},
        // With All Dates the operator statistics would count the twelve months before this one; with this month's,
        // every invoice.
        {"36: Invoice Entry Statistics", {"Invoice Entry Statistics - Summary", "AC3", "TOTAL 1"}},
    };
    for (const auto& [report, parts] : reports) {
        SCOPED_TRACE(report.toStdString());
        const QString text = desk.printReport(report, report.startsWith("36") ? "This Month" : "All Dates");
        for (const QString& part : parts)
            EXPECT_THAT(text.toStdString(), HasSubstr(part.toStdString()));
    }
    desk.keepDocuments();
}
