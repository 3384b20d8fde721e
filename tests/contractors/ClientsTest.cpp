#include "QVT/core/Main.h"
#include "QVT/core/Settings.h"
#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"
#include "tests/support/Pdf.h"
#include "tests/support/Process.h"

#include <gtest/gtest.h>

namespace {

struct PortfolioWindow : testing::Test {
    test::Desk desk{test::Sandbox::Data::Demo};

    /// An administrator's start-up opens the window.
    void open() {
        desk.login("ADM", "DBADMIN");
        ASSERT_TRUE(desk.hasGrid("IB_QClientType"));
    }
    test::GridView portfolios() { return desk.grid("IB_QClientType"); }
    test::GridView clients() { return desk.grid("IB_QClient"); }
    test::GridView sites() { return desk.grid("IB_QClientSites"); }
    db::Value value(const QString& sql, const db::Params& params = {}) { return desk.db.value(sql, params); }
    /// Goes to the client, whatever its portfolio.
    void toClient(qint64 client) {
        portfolios().select("ID", value(QString("SELECT FKCLIENTTYPE FROM QVTCLIENT WHERE ID=%1").arg(client)));
        clients().select("ID", client);
    }
};

} // namespace

TEST_F(PortfolioWindow, AReservedClientIsRefusedInWordsAndAnEditMadeBeforeItSurvives) {
    // The refusals are known by their names, whatever their words.
    desk.db.execute("ALTER EXCEPTION WRITE_OFF_RESERVED 'Reserved'");
    open();
    desk.screenshot("portfolio-administration");
    toClient(demo::client::courts);
    desk.tab("Notes", 0).fill("NOTE", "Ring the registry first");
    toClient(demo::client::writeOff);
    clients().popup("Delete Client");
    desk.expectDialog("Confirm").says("Delete Client?").answer("Yes");
    desk.expectDialog("Cannot delete client")
        .says("Client 830 - QVT Write Off is a reserved Client")
        .says("Deletion not possible.")
        .answer("OK");
    EXPECT_EQ(value("SELECT COUNT(*) FROM QVTCLIENT WHERE ID=:ID", {{"ID", demo::client::writeOff}}), 1);
    clients().popup("Save");
    EXPECT_EQ(value("SELECT NOTE FROM QVTCLIENT WHERE ID=:ID", {{"ID", demo::client::courts}}),
              "Ring the registry first");
}

TEST_F(PortfolioWindow, ASiteWithAnOpenJobStaysAndAnyOtherRefusalIsShown) {
    const qint64 busy = value("SELECT FIRST 1 FKCLIENTSITE FROM QVTJOB WHERE FINALISED IS NULL AND FKCLIENT=:FKCLIENT",
                              {{"FKCLIENT", demo::client::courts}})
                            .integer();
    const qint64 idle =
        value("SELECT FIRST 1 ID FROM QVTCLIENTSITES S WHERE FKCLIENT=" + QString::number(demo::client::courts) +
              " AND NOT EXISTS (SELECT 1 "
              "FROM QVTJOB WHERE FKCLIENTSITE=S.ID AND FINALISED IS NULL)")
            .integer();
    desk.db.execute("CREATE EXCEPTION QVTNODELETE 'not today'");
    desk.db.execute(QString("CREATE TRIGGER QVTNODELETE FOR QVTCLIENTSITES BEFORE DELETE AS BEGIN IF (OLD.ID = %1) "
                            "THEN EXCEPTION QVTNODELETE; END")
                        .arg(idle));
    desk.db.execute("GRANT USAGE ON EXCEPTION QVTNODELETE TO TRIGGER QVTNODELETE");
    desk.db.execute("ALTER EXCEPTION JOBS_NOT_FINALISED 'Open jobs remain'");
    open();
    toClient(demo::client::courts);
    for (const qint64 site : {busy, idle}) {
        sites().select("ID", site).popup("Delete Site");
        desk.expectDialog("Confirm").says("There is NO UNDO from this feature").answer("Yes");
        desk.expectDialog("Cannot delete site")
            .says(site == busy ? "There are current (un-finalised) jobs for this site." : "not today")
            .answer("OK");
        EXPECT_EQ(value(QString("SELECT COUNT(*) FROM QVTCLIENTSITES WHERE ID=%1").arg(site)), 1);
        EXPECT_GE(sites().find("ID", site), 0) << "the list still shows it";
    }
}

TEST_F(PortfolioWindow, NewClientsGetAPostalAddressAndNewSitesBoth) {
    open();
    portfolios().select("ID", 200);
    clients().popup("Insert New Client");
    const qint64 client = clients().dataSet().id();
    desk.tab("Miscellaneous", 0).fill("Building Name:", "Kelbo Coroners");
    sites().popup("Insert New Site");
    clients().popup("Save");
    EXPECT_EQ(desk.db.lines(QString("SELECT FKATYPE FROM QVTADDRESS WHERE FKCLIENT=%1").arg(client)),
              QStringList{"20"});
    EXPECT_EQ(value(QString("SELECT NAME FROM QVTCLIENT WHERE ID=%1").arg(client)), "Kelbo Coroners");
    EXPECT_EQ(desk.db.lines(QString("SELECT A.FKATYPE FROM QVTADDRESSSITE A JOIN QVTCLIENTSITES S ON S.ID = A.FKCLIENT "
                                    "WHERE S.FKCLIENT=%1 ORDER BY 1")
                                .arg(client)),
              (QStringList{"10", "20"}));
    EXPECT_EQ(desk.db.lines(
                  QString("SELECT TSAREQD, PHOTOREQD, CHEMCERTREQD FROM QVTCLIENTSITES WHERE FKCLIENT=%1").arg(client)),
              QStringList{"N|N|N"});
}

TEST_F(PortfolioWindow, AClientMadeFromASiteIsCutToFiftyInactiveAndKeepsPrivateContactsPrivate) {
    const QString longName = QString("Kelbo Courts Service and Tribunal Registry ").leftJustified(45, 'X');
    desk.db.execute("UPDATE QVTCLIENT SET NAME=:NAME WHERE ID=:ID", {{"NAME", longName}, {"ID", demo::client::courts}});
    desk.db.execute("UPDATE QVTCLIENTSITES SET NAME='Dunmore St' WHERE ID=:ID", {{"ID", demo::site::dunmore}});
    open();
    toClient(demo::client::courts);
    sites().select("ID", demo::site::dunmore).popup("Create Client (debtor) from this Site");
    const db::Row made = desk.db.row("SELECT ID, NAME, CACTIVE, NOTE FROM QVTCLIENT WHERE ID > 10000");
    EXPECT_EQ(made["NAME"], longName + "-Dunm");
    EXPECT_EQ(made["CACTIVE"], "N");
    EXPECT_EQ(made["NOTE"], "Created for direct billing from site: Dunmore St");
    const QString id = made["ID"].text();
    EXPECT_EQ(desk.db.lines("SELECT SACTIVE, NAME FROM QVTCLIENTSITES WHERE FKCLIENT=" + id),
              QStringList{"N|Dunmore St"});
    EXPECT_EQ(desk.db.lines("SELECT LASTNAME, PRIVATE, ATTENDALERT FROM QVTCONTACT WHERE FKCLIENT=" + id +
                            " ORDER BY LASTNAME"),
              (QStringList{"Marsh|N|N", "Quill|Y|N"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM QVTADDRESS WHERE FKCLIENT=" + id), 2);
}

TEST_F(PortfolioWindow, AClientMadeFromASiteIsAllOrNothing) {
    desk.db.execute("CREATE EXCEPTION QVTNOCOPY 'no copies today'");
    desk.db.execute("CREATE TRIGGER QVTNOCOPY FOR QVTCONTACTSITES BEFORE INSERT AS "
                    "BEGIN IF (NEW.FKCLIENTSITE > 10000) THEN EXCEPTION QVTNOCOPY; END");
    desk.db.execute("GRANT USAGE ON EXCEPTION QVTNOCOPY TO TRIGGER QVTNOCOPY");
    open();
    toClient(demo::client::courts);
    desk.tab("Notes", 0).fill("NOTE", "Kept");
    sites().select("ID", demo::site::ashford);
    desk.expectException("no copies today");
    sites().popup("Create Client (debtor) from this Site");
    desk.expectDialog().answer("Cancel");
    clients().popup("Save");
    EXPECT_EQ(value("SELECT COUNT(*) FROM QVTCLIENT WHERE ID > 10000"), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM QVTCLIENTSITES WHERE ID > 10000"), 0);
    EXPECT_EQ(value("SELECT NOTE FROM QVTCLIENT WHERE ID=:ID", {{"ID", demo::client::courts}}), "Kept")
        << "the edit before it was saved first";
}

TEST_F(PortfolioWindow, CopiesFourSettingsToTheMarkedClientsOnly) {
    open();
    portfolios().select("ID", 200);
    clients().select("ID", demo::client::courts).popup("Copy selected settings to marked records");
    desk.expectDialog("Copy to Marked records").says("Active: Y").answer("Copy");
    desk.expectDialog().says("No records selected").answer();

    desk.db.execute("UPDATE QVTCLIENT SET CONSARINVOICE='Y', CONSARLIMIT=750, JDETAILSREQ='Y' WHERE ID=:ID",
                    {{"ID", demo::client::courts}});
    portfolios().popup("Save");
    desk.run([] {}).settle();
    clients().popup("Filter Active");
    const int tribunal = clients().find("ID", demo::client::tribunals);
    clients().selectRow(tribunal, Qt::ControlModifier);
    clients().select("ID", demo::client::courts).popup("Copy selected settings to marked records");
    desk.expectDialog("Copy to Marked records")
        .says("Consoldated Invoices Required: Y")
        .says("Value for individual Invoices: $750")
        .answer("Copy");
    EXPECT_EQ(desk.db.lines("SELECT ID, CACTIVE, JDETAILSREQ, CONSARINVOICE, CONSARLIMIT FROM QVTCLIENT "
                            "WHERE FKCLIENTTYPE=200 ORDER BY ID"),
              (QStringList{"1000|Y|Y|Y|750", "1050|Y|Y|Y|750"}));
}

TEST_F(PortfolioWindow, ASiteNoteWithQuotesExportsToACsvThatAReaderParses) {
    desk.db.execute(R"(UPDATE QVTCLIENTSITES SET NOTE='Use "back" gate, then left' WHERE ID=:ID)",
                    {{"ID", demo::site::ashford}});
    desk.db.execute("UPDATE QVTCLIENTSITES SET ZONE='NORTH' WHERE ID=:ID", {{"ID", demo::site::ashford}});
    open();
    toClient(demo::client::courts);
    clients().popup("Export Site Details");
    desk.expectDialog().says("Export complete").answer("Cancel");
    const QString path = settings.ExportDir + "/Sites for Kelbo Courts Service.csv";
    ASSERT_TRUE(QFile::exists(path)) << QDir(settings.ExportDir).entryList().join(", ").toStdString();
    const char* reader = R"(
import csv, sys
with open(sys.argv[1], newline='', encoding='latin-1') as file:
    rows = list(csv.DictReader(file))
print(len(rows), len(rows[0]), rows[0]['NOTE'], rows[0]['ZONE'], rows[0]['CFULLNAME1'] != '', sep='|')
)";
    EXPECT_EQ(QString::fromLatin1(test::run("python3", {"-c", reader, path})).trimmed(),
              R"(5|34|Use "back" gate, then left|NORTH|True)");
}

TEST_F(PortfolioWindow, BansGoOnceToEachSiteAndTheBanWindowGoesWithThePortfolioWindow) {
    open();
    toClient(demo::client::courts);
    sites().select("ID", demo::site::ashford).popup("Open Contractor list");
    desk.expectWindow("Select Contractor to Ban").screenshot("contractor-ban");
    auto contractors = desk.grid("IB_QBanContractors");
    contractors.select("ID", demo::contractor::anchor).popup("Ban Contractor from this site");
    EXPECT_EQ(value("SELECT COUNT(*) FROM QVTCONTBANS WHERE FKCONTRACTOR=:FKCONTRACTOR",
                    {{"FKCONTRACTOR", demo::contractor::anchor}}),
              0)
        << "one site's ban waits for the window's next commit";
    contractors.popup("Ban Contractor from this site");
    desk.expectDialog("Contractor Ban").says("Contractor is already banned.").answer("OK");
    contractors.popup("Ban Contractor from all sites (this client)");
    EXPECT_EQ(
        desk.db.lines("SELECT FKCLIENTSITE, COUNT(*) FROM QVTCONTBANS WHERE FKCONTRACTOR=:FKCONTRACTOR GROUP BY 1",
                      {{"FKCONTRACTOR", demo::contractor::anchor}}),
        (QStringList{"2000|1", "2010|1", "2020|1", "2030|1", "2040|1"}));
    contractors.popup("Remove Ban for this site");
    EXPECT_EQ(value("SELECT COUNT(*) FROM QVTCONTBANS WHERE FKCONTRACTOR=:FKCONTRACTOR",
                    {{"FKCONTRACTOR", demo::contractor::anchor}}),
              5);
    contractors.popup("Close");
    // The client's ban tab commits one site's removal at once, as it reads every site's bans again.
    desk.tab("Contractor Bans")
        .grid("IB_QBans")
        .select("FKCLIENTSITE", demo::site::bellmere)
        .popup("Remove ban this site");
    EXPECT_EQ(desk.db.lines("SELECT FKCLIENTSITE FROM QVTCONTBANS WHERE FKCONTRACTOR=:FKCONTRACTOR ORDER BY 1",
                            {{"FKCONTRACTOR", demo::contractor::anchor}}),
              (QStringList{"2020", "2030", "2040"}));
    sites().select("ID", demo::site::ashford).popup("Open Contractor list");
    desk.grid("IB_QBanContractors")
        .select("ID", demo::contractor::anchor)
        .popup("Remove Ban for all sites (this client)");
    EXPECT_EQ(value("SELECT COUNT(*) FROM QVTCONTBANS WHERE FKCONTRACTOR=:FKCONTRACTOR",
                    {{"FKCONTRACTOR", demo::contractor::anchor}}),
              0);
    desk.run([] { Main->CloseModuleForms(); });
    EXPECT_FALSE(desk.hasGrid("IB_QBanContractors"));
}

TEST_F(PortfolioWindow, ASecondBlankWorkOrderIsRefusedInWords) {
    open();
    toClient(demo::client::courts);
    desk.tab("WorkOrders", 0);
    auto orders = desk.grid("IB_QWorkOrders");
    orders.popup("Insert New WorkOrder");
    orders.popup("Insert New WorkOrder");
    desk.expectDialog("Work Order").says("Fill in the work order number").answer("OK");
    orders.fill("WORKORDER", "jus-x1");
    clients().popup("Save");
    EXPECT_EQ(value("SELECT COUNT(*) FROM QVTWORKORDER WHERE FKCLIENT=:FKCLIENT AND WORKORDER='JUS-X1'",
                    {{"FKCLIENT", demo::client::courts}}),
              1);
}

TEST(OfficeRoles, AManagerSeesTheCustomersAndChangesNothingAccountsStaffKeepThem) {
    test::Desk desk{test::Sandbox::Data::Demo};
    desk.login("MGR", "MANAGER").menu("Customers > Customer Details");
    desk.grid("IB_QClientType").select("ID", 200);
    desk.grid("IB_QClient").select("ID", demo::client::courts);
    desk.tab("Miscellaneous", 0);
    EXPECT_EQ(desk.valueOf("Building Name:"), "Kelbo Courts Service");
    EXPECT_FALSE(desk.fieldState("Building Name:").enabled) << "the session is read-only";

    desk.logout().login("AC1", "ACCOUNTS").menu("Customers > Client Portfolios");
    desk.grid("IB_QClientType").select("ID", 200);
    desk.grid("IB_QClient").select("ID", demo::client::courts);
    desk.tab("Miscellaneous", 0).fill("SAP Code:", "7009");
    desk.grid("IB_QClient").popup("Save");
    EXPECT_EQ(desk.db.value("SELECT SAPCODE FROM QVTCLIENT WHERE ID=:ID", {{"ID", demo::client::courts}}), "7009");
}

TEST_F(PortfolioWindow, TheSiteListingShowsEverySiteWithItsContacts) {
    desk.configure([](Settings& s) { s.DirectPrint = false; });
    open();
    toClient(demo::client::courts);
    clients().popup("Report Site Details");
    desk.expectWindow("Report Preview : Site Details").screenshot("site-details");
    desk.click("Print").click("Close");
    const QString text = test::Pdf(desk.printed().last()).text().simplified();
    for (const char* part : {"Site Details", "Kelbo Courts Service", "Ashford Court House", "Ms Sarah Lowe",
                             "eastlea@example.org", "No of Sites 5", "Client: 10 Government Road Kelbo NSW 2900",
                             "Postal: Accounts Payable Locked Bag 1000 Kelbo NSW 2901"})
        EXPECT_TRUE(text.contains(part)) << part;
}

TEST_F(PortfolioWindow, AClientsFlagCarriesToHisSitesAndASitesStaysItsOwn) {
    open();
    toClient(demo::client::courts);
    const auto flags = [&](const QString& table, qint64 id) {
        return desk.db.lines(QString("SELECT SURVEY, PWSTFLAG FROM %1 WHERE ID=%2").arg(table).arg(id)).value(0);
    };
    const qsizetype bars = clients().look("Name").bars.size();
    clients().popup("Toggle PWST Flag").popup("Save");
    EXPECT_EQ(flags("QVTCLIENT", demo::client::courts), "N|Y");
    EXPECT_EQ(clients().look("Name").bars.size(), bars + 1);
    EXPECT_EQ(flags("QVTCLIENTSITES", demo::site::ashford), "N|Y");
    sites().select("ID", demo::site::ashford).popup("Toggle Survey Flag").popup("Save");
    EXPECT_EQ(flags("QVTCLIENTSITES", demo::site::ashford), "Y|Y");
    EXPECT_EQ(flags("QVTCLIENT", demo::client::courts), "N|Y");
}

// Closing the window's tab keeps what it holds unsaved, without a question: its close posts and commits, as Save does.
TEST_F(PortfolioWindow, ClosingItsTabKeepsAnEditOnceWithoutAsking) {
    open();
    toClient(demo::client::courts);
    desk.tab("Notes", 0).fill("NOTE", "Keys at the front desk");
    desk.press("Ctrl+F4").expectNoDialog();
    EXPECT_FALSE(desk.hasGrid("IB_QClientType"));
    EXPECT_EQ(value("SELECT NOTE FROM QVTCLIENT WHERE ID=:ID", {{"ID", demo::client::courts}}),
              "Keys at the front desk");
    desk.menu("Customers > Client Portfolios");
    toClient(demo::client::courts);
    EXPECT_EQ(desk.tab("Notes", 0).valueOf("NOTE"), "Keys at the front desk");
}

TEST_F(PortfolioWindow, ASiteNameTakesNoPastedLineBreakAndAnAddressThatIsNoneIsNotSaved) {
    open();
    toClient(demo::client::courts);
    const qint64 site = sites().dataSet().id();
    const QString name = value(QString("SELECT NAME FROM QVTCLIENTSITES WHERE ID=%1").arg(site)).text();
    desk.tab("Miscellaneous", 1).focusOn("Name:").press("End").paste("\r\nBcc: x@y.z");
    EXPECT_EQ(desk.valueOf("Name:"), name);

    const QString address = value("SELECT EMAIL FROM QVTCLIENT WHERE ID=:ID", {{"ID", demo::client::courts}}).text();
    desk.tab("Addresses", 0).focusOn("Email").press("Ctrl+A").paste("a@b.c\r\nBcc: x@y.z");
    EXPECT_EQ(desk.valueOf("Email"), address);
    // Refused as it is saved, and as the box is left; the window stays, the typing in the box.
    for (const char* key : {"Ctrl+S", "Tab"})
        for (const char* typed : {"a@b.c Bcc: x@y.z", "accounts", "accounts@courts..example.com"}) {
            desk.fill("Email", typed).press(key);
            desk.screenshot("portfolio-address-refused");
            desk.expectDialog("Invalid Data").says("Email").says("is not a valid e-mail address.").answer();
            EXPECT_TRUE(desk.isFocused("Email")) << typed;
            EXPECT_EQ(desk.valueOf("Email"), typed);
            EXPECT_EQ(value("SELECT EMAIL FROM QVTCLIENT WHERE ID=:ID", {{"ID", demo::client::courts}}), address);
        }
    desk.fill("Email", "registry@courts.example.com").press("Ctrl+S");
    EXPECT_EQ(value("SELECT EMAIL FROM QVTCLIENT WHERE ID=:ID", {{"ID", demo::client::courts}}),
              "registry@courts.example.com");
}

TEST_F(PortfolioWindow, ComingBackByCtrlTabOffersWhatTheLookupTablesGainedMeanwhile) {
    open();
    desk.menu("File > System Administration > Application Lookup Tables");
    auto zones = desk.grid("IB_QZone");
    zones.popup("Insert New");
    zones.fill("CODE", "west").fill("DESCRIPTION", "Kelbo West");
    zones.popup("Toggle Active").popup("Save");
    desk.press("Ctrl+Tab");
    ASSERT_TRUE(desk.hasGrid("IB_QClientSites"));
    desk.tab("Miscellaneous", 1);
    EXPECT_TRUE(desk.optionsOf("Zone:").contains("WEST Kelbo West"))
        << desk.optionsOf("Zone:").join(", ").toStdString();
}

// The lookups' portfolios and areas are one pane among the others: Ctrl+Tab goes on to the next window from them too.
TEST_F(PortfolioWindow, APortfolioAddedInTheLookupsIsOneCtrlTabAwayFromEitherOfTheirTabs) {
    open();
    desk.menu("File > System Administration > Application Lookup Tables").tab("Portfolios");
    desk.grid("IB_QPortfolio").popup("Insert New");
    desk.grid("IB_QPortfolio").fill("DESCRIPTION", "Kelbo Heritage").popup("Save");
    for (const auto& [tab, grid] : {std::pair{"Portfolios", "IB_QPortfolio"}, {"Areas", "IB_QArea"}}) {
        desk.tab(tab).grid(grid).focus();
        desk.press("Ctrl+Tab");
        EXPECT_TRUE(desk.currentTabs().contains("Portfolio Administration")) << tab;
        EXPECT_TRUE(portfolios().texts("DESCRIPTION").contains("Kelbo Heritage")) << tab;
        desk.press("Ctrl+Tab");
        EXPECT_TRUE(desk.currentTabs().contains("Application Administration")) << tab;
    }
}

TEST_F(PortfolioWindow, ANewClientIsNamedAtOnceAndHisStreetAndPhonesTakeTypingAndLookIt) {
    open();
    clients().popup("Insert New Client");
    desk.type("Kelbo Archives");
    EXPECT_EQ(desk.valueOf("Building Name:"), "Kelbo Archives");
    sites().popup("Insert New Site");
    desk.type("Reading Room");
    EXPECT_EQ(desk.valueOf("Name:"), "Reading Room");

    desk.tab("Addresses", 0);
    const auto base = [&](const QString& box) { return desk.field(box).palette().color(QPalette::Base); };
    EXPECT_EQ(base("IB_QCStreet.MAINPHONE"), base("IB_QCPostal.STREET1")) << "no street address row yet";
    desk.fill("IB_QCStreet.STREET1", "1 Quay St").fill("IB_QCStreet.MAINPHONE", "02 5550 0900");
    clients().popup("Save");
    const qint64 client = value("SELECT MAX(ID) FROM QVTCLIENT").integer();
    EXPECT_EQ(desk.db.lines("SELECT C.NAME, A.FKATYPE, A.STREET1, A.MAINPHONE FROM QVTCLIENT C JOIN QVTADDRESS A ON "
                            "A.FKCLIENT = C.ID WHERE C.ID=:ID ORDER BY A.FKATYPE",
                            {{"ID", client}}),
              (QStringList{"Kelbo Archives|10|1 Quay St|02 5550 0900", "Kelbo Archives|20||"}));
}

TEST_F(PortfolioWindow, TheWorkOrdersSayWhenNoJobCategoryIsActiveToBeOffered) {
    desk.db.execute("UPDATE QVTJOBCAT SET JACTIVE='N'");
    open();
    desk.tab("WorkOrders", 0);
    const QString note = "No job category is active yet";
    EXPECT_TRUE(desk.sees(note));
    desk.menu("File > System Administration > Application Lookup Tables");
    desk.grid("IB_QJobCat").popup("Toggle Active").popup("Save");
    desk.press("Ctrl+Tab").tab("WorkOrders", 0);
    EXPECT_FALSE(desk.sees(note));
}
