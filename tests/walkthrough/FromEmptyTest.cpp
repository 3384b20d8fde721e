#include "QVT/core/Main.h"
#include "tests/desk/Desk.h"

#include <gtest/gtest.h>

namespace {

/// Adds a row to a lookup table through its grid and makes it active when the table has an active flag.
void addLookup(test::Driver& admin, const QString& grid, const std::vector<std::pair<QString, QString>>& cells,
               bool activate = true) {
    auto rows = admin.grid(grid);
    rows.popup("Insert New");
    for (const auto& [column, text] : cells)
        rows.fill(column, text);
    if (activate)
        rows.popup("Toggle Active");
}

} // namespace

TEST(FromAnEmptyDatabase, AnAdministratorKeepsEveryMasterRowInItsWindowAndAnOperatorAllocatesACallThere) {
    test::Desk desk{test::Sandbox::Data::Empty};
    desk.login("ADM", "DBADMIN");

    // The lookup tables.
    desk.menu("File > System Administration > Application Lookup Tables");
    addLookup(desk, "IB_QJobCat", {{"CODE", "ur"}, {"DESCRIPTION", "Urgent Repairs"}});
    addLookup(desk, "IB_QJobType", {{"CODE", "plumb"}, {"DESCRIPTION", "Plumbing"}});
    addLookup(desk, "IB_QZone", {{"CODE", "north"}, {"DESCRIPTION", "Kelbo North"}});
    addLookup(desk, "IB_QResponse", {{"CODE", "2h"}, {"DESCRIPTION", "Within 2 hours"}});
    addLookup(desk, "IB_QWorkType", {{"CODE", "rep"}, {"DESCRIPTION", "General repairs"}});
    addLookup(desk, "IB_QBuildType", {{"CODE", "lib"}, {"DESCRIPTION", "Library"}}, false);
    auto items = desk.grid("IB_QSchedItems");
    items.popup("Insert New");
    items.fill("CODE", "ln").fill("DESCRIPTION", "Labour, normal hours").fill("ITYPE", "l");
    items.popup("Toggle Normal/After Hours").popup("Save");
    desk.screenshot("lookups-from-empty");
    items.popup("Close");

    // A portfolio, a client with a work order, and a site in the zone with its contact.
    desk.menu("Customers > Client Portfolios");
    auto portfolios = desk.grid("IB_QClientType");
    portfolios.popup("Insert New Portfolio");
    portfolios.fill("CODE", "cty").fill("DESCRIPTION", "City Services");
    desk.grid("IB_QClient").popup("Insert New Client");
    desk.tab("Miscellaneous", 0).fill("Building Name:", "Kelbo Libraries").fill("Work Type Codes:", "REP");
    desk.fill("Response Codes:", "2H");
    desk.tab("WorkOrders", 0).grid("IB_QWorkOrders").popup("Insert New WorkOrder");
    desk.grid("IB_QWorkOrders").fill("WORKORDER", "cty-ur").fill("DISPLAYCAT", "UR Urgent Repairs");
    auto sites = desk.grid("IB_QClientSites");
    sites.popup("Insert New Site");
    desk.tab("Miscellaneous", 1).fill("Name:", "Central").choose("Zone:", "NORTH Kelbo North");
    desk.choose("Building Type:", "Library");
    desk.tab("Addresses", 1).fill("Main", "02 5550 0300");
    desk.tab("Contacts", 1).grid("IB_QSiteContacts").popup("Insert New Site Contact");
    desk.fill("Firstname", "Lee").fill("Lastname", "Park").fill("Phone", "02 5550 0301");
    sites.popup("Save");
    desk.screenshot("portfolios-from-empty");

    // A contractor off hold, on a contract for the trade with a rate in the zone.
    desk.menu("Contractors > Contractor Details");
    auto contractors = desk.grid("IB_QContractorListing");
    contractors.popup("Insert Contractor");
    desk.expectDialog("Create Contractor").answer("Ok");
    desk.fill("Name", "Kelbo Plumbing Co");
    desk.click("Save Edits");
    contractors.popup("Toggle ONHOLD");
    desk.expectDialog("Remove Contractor OnHold").enter("checked").answer("OK");

    desk.menu("File > System Administration > Contract Administration");
    auto contracts = desk.grid("IB_Query1");
    contracts.popup("New Contract").popup("Edit");
    desk.fill("Code:", "PL-1").fill("Name:", "Plumbing Panel").fill("Trade:", "plumb");
    desk.fill("End Date:", QDate::currentDate().addYears(1).toString("dd.MM.yyyy"));
    contracts.popup("Save");
    desk.grid("IB_Query2").popup("Add Contractor");
    desk.expectWindow("Select Contractor to Add").grid("IB_Query1").select("NAME", "Kelbo Plumbing Co");
    desk.grid("IB_Query1").popup("Add Contractor to Contract");
    desk.press("Esc");
    auto rates = desk.grid("IB_Query3");
    rates.popup("New Rate");
    rates.fill("DESCRIPTION", "LN Labour, normal hours").fill("ZONE", "NORTH Kelbo North").fill("RATE", "90");
    rates.popup("Save");
    EXPECT_EQ(desk.db.lines("SELECT C.NAME, T.TRADE, Z.CODE, R.RATE FROM QVTRATES R JOIN QVTCONTRELATIONS L ON "
                            "L.ID = R.FKCONTREL JOIN QVTCONTRACT T ON T.ID = L.FKCONTRACT JOIN QVTCONTRACTOR C ON "
                            "C.ID = L.FKCONTRACTOR JOIN QVTZONE Z ON Z.ID = R.FKZONE"),
              QStringList{"Kelbo Plumbing Co|PLUMB|NORTH|90"});

    // The operator logs a call at the site, and the allocation offers the contractor.
    desk.logout().login("OP1", "OPERATOR").press("F6");
    desk.fill("Site:", "central").press("F2").press("Return");
    desk.press("F2").press("Return");
    desk.fill("Trade:", "pl").press("Return").type("rep\n");
    desk.fill("Response:", "2h").press("Return").press("F2").press("Return");
    desk.fill("PROBLEM", "Burst pipe").fill("LOCATION", "Foyer");
    desk.press("F9");
    desk.expectDialog("Job Number Creation").answer("Close");
    const qint64 job = desk.db.value("SELECT MAX(ID) FROM QVTJOB").integer();
    EXPECT_EQ(desk.db.lines("SELECT NAMESITE, TRADE, WORKORDER FROM QVTJOB WHERE ID=:ID", {{"ID", job}}),
              QStringList{"Central Library|PLUMB|CTY-UR"});
    desk.run([] { Main->ShowWorkPanel(Panel::Board); });
    desk.grid("IB_QJobsUnAssigned").select("ID", job);
    desk.press("F8");
    EXPECT_EQ(desk.grid("IB_QContractorList").texts("CNAME"), QStringList{"Kelbo Plumbing Co"});
    desk.screenshot("allocation-from-empty");
}
