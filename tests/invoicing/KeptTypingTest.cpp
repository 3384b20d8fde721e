// What is being typed when the work is saved by some other road than the box's own: it is part of the edit.
#include "tests/invoicing/Invoicing.h"
#include "tests/support/Demo.h"

namespace {

struct Road {
    const char* name;
    /// Given what tells that the typing has been stored.
    std::function<void(test::Desk&, const std::function<bool()>&)> take;
};

TEST_F(Invoicing, WhatIsBeingTypedIsKeptByEveryRoadThatSavesOrCloses) {
    const QString job = QString::number(demo::invoiced[0]);
    const auto note = [&] { return stored("SELECT COMMDETAILS FROM QVTJOB WHERE ID = " + job); };
    const auto cell = [&] { return stored("SELECT NOTE FROM QVTINVOICE WHERE FKJOB = " + job); };
    const std::vector<Road> roads{
        {"close all", [](test::Desk& d, auto&) { d.menu("File > System Administration > Close All Transactions"); }},
        {"save edits", [](test::Desk& d, auto&) { d.press("Ctrl+S"); }},
        {"window's save", [this](test::Desk&, auto&) { jobs().popup("Save"); }},
        {"another job", [this](test::Desk&, auto&) { jobs().select("ID", demo::invoiced[1]); }},
        {"auto-save",
         [](test::Desk& d, const std::function<bool()>& kept) {
             const int usual = Main->TransactionTimer.interval();
             Main->TransactionTimer.setInterval(1);
             d.waitUntil(kept);
             Main->TransactionTimer.setInterval(usual);
         }},
        {"closing the window", [](test::Desk& d, auto&) { d.closeWindow(); }},
        {"test connection",
         [](test::Desk& d, auto&) {
             d.menu("File > Preferences").expectWindow("QVT Preferences");
             d.click("Test Connection").expectDialog("Connection Test Procedure").answer("Yes");
             d.expectWindow("QVT Test Connection").fill("User Name:", "AC1").choose("Role:", "ACCOUNTS");
             d.fill("Password:", d.site.login("AC1").password).press("Return");
             d.expectDialog("Connection Test Success").answer();
             d.click("Cancel");
         }},
        {"closing the program", [](test::Desk& d, auto&) { d.menu("File > Exit"); }},
    };
    for (const Road& road : roads) {
        for (const bool inCell : {false, true}) {
            const QString typed = QString(road.name) + (inCell ? " (cell)" : " (note)");
            SCOPED_TRACE(typed.toStdString());
            if (desk.hasEnded())
                desk.login("AC1", "ACCOUNTS");
            if (!desk.hasGrid("IB_QJobsAccounts"))
                desk.run([] { Main->run(cmd::Accounts1Click); });
            this->job(demo::invoiced[0]);
            // The box keeps the focus, and the cell its editor, until the road is taken.
            if (inCell)
                invoice().focus().clickCell("NOTE");
            else
                desk.tab("Commission Notes").focusOn("COMMDETAILS").press("Ctrl+A");
            desk.type(typed);
            const auto stored = [&] { return inCell ? cell() : note(); };
            road.take(desk, [&] { return stored() == typed.toStdString(); });
            EXPECT_EQ(stored(), typed.toStdString());
        }
    }
}

} // namespace
