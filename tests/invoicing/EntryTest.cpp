#include "tests/invoicing/Invoicing.h"
#include "tests/support/Demo.h"
#include "tests/support/Screen.h"

namespace {

TEST_F(Invoicing, AnInvoiceIsEnteredItemisedAndAuthorised) {
    desk.mail();
    desk.db.execute("UPDATE QVTRATES SET RATE = 95 WHERE RATE = 90 AND FKZONE = 100");
    desk.db.update("QVTJOB", demo::completed[0], {{"COMMDETAILS", "Tap replaced"}});
    job(demo::completed[0]).press("F6").expectWindow("New Invoice Wizard");
    desk.fill("Invoice Number:", "A-77").fill("Amount:", "1,234.5").screenshot("invoice-wizard");
    desk.fill("Rec'd/Compliance Date:", "05.03.2024").click("Next >>").click("Next >>");
    desk.setChecked("SWMS received", true).click("OK").expectWindow("Schedule Item");
    EXPECT_EQ(stored("SELECT INVNUMBER, INVDATE, SUBINVAMOUNT, INVAMOUNT FROM QVTINVOICE WHERE FKJOB = " +
                     QString::number(demo::completed[0])),
              "A-77|05.03.2024|1234.50|1234.50");
    EXPECT_EQ(stored("SELECT JOBSTATUS, INVOPR, SWMS, IDVALID, COMMDETAILS FROM QVTJOB WHERE ID = " +
                     QString::number(demo::completed[0])),
              "I|AC1|Y|Y|Tap replaced");
    EXPECT_EQ(settings.InvDate, "05.03.2024");

    EXPECT_EQ(desk.grid().texts("Code"), QStringList({"MF", "LN", "LA", "OM", "OP"}));
    desk.screenshot("schedule-items");
    desk.grid().select("ICODE", "LN").press("Return");
    desk.type("2.5\n");
    EXPECT_EQ(items().text("Total"), "237.50") << "the rate of the site's zone";
    EXPECT_EQ(items().text("Unit"), "hrs");
    EXPECT_EQ(desk.valueOf("GROSS"), "261.25");
    desk.press("Ins").expectWindow("Schedule Item").press("Esc");

    desk.press("Ctrl+Ins").type("x1\t");
    items().fill("Rate", "110");
    desk.press("Ctrl+N");
    EXPECT_EQ(items().texts("Total"), QStringList({"237.50", "100.00"}));
    const QDate dated = items().dataSet()["ITEMDATE"].date();
    items().clickCell("Date").press("Num++");
    EXPECT_EQ(items().dataSet()["ITEMDATE"].date(), dated.addDays(1));
    desk.screenshot("invoicing");
    // The job frame that it shares with the audit window shows whole on a screen 1280 pixels wide.
    desk.run([] { Main->resize(1280, 1024); });
    const QStringList cramped = test::crampedIn(*desk.frontWindow());
    EXPECT_TRUE(cramped.isEmpty()) << cramped.join('\n').toStdString();
    desk.screenshot("invoicing-1280");

    invoice().popup("Mark Checked").expectDialog().says("Cannot check your own invoice.").answer();
    desk.click("Authorise Invoice").expectDialog("Minimum Fee").answer("OK");
    desk.expectDialog("Totals mismatch...").says("Invoice Amount: 1,234.50 Item Total: 337.50").answer("OK");
    desk.expectDialog("Confirm authority...").answer("OK");
    EXPECT_EQ(stored("SELECT SUBINVAMOUNT, INVAMOUNT FROM QVTINVOICE WHERE FKJOB = " +
                     QString::number(demo::completed[0]) + " AND AUTHORISED IS NOT NULL"),
              "1234.50|337.50");
    EXPECT_EQ(jobs().look("Contractor").bars.size(), 1u);
    items().press("Ins").expectDialog("Item Creation Denied").answer();
    desk.press("F6").expectDialog("Invoice Exists").answer();

    desk.waitUntil([] { return Main->emailThreads() == 0; });
    EXPECT_EQ(desk.mail().mails().size(), 1);
}

TEST_F(Invoicing, AFailedWizardWritesAndSendsNothing) {
    desk.mail();
    job(demo::completed[0]).press("F6").click("OK");
    desk.expectDialog().says("must have a number").answer().expectDialog().says("must have a value").answer();
    desk.fill("Invoice Number:", QString(51, '7')).fill("Amount:", "12a").click("OK");
    desk.expectDialog().says("Invoice value is not valid.").answer();
    desk.fill("Amount:", "1.005").fill("Time:", "25:61").click("OK").expectDialog().says("is not valid").answer();
    desk.fill("Time:", "9:30").expectException("").click("OK").expectDialog().answer();

    desk.db.held().lock("QVTJOB", demo::completed[0]);
    desk.fill("Invoice Number:", "7").expectException("335544345").click("OK").expectDialog().answer();
    desk.db.held().rollback();
    EXPECT_EQ(Main->emailThreads() + desk.mail().mails().size(), 0);

    desk.click("OK").expectWindow("Schedule Item");
    EXPECT_EQ(stored("SELECT INVAMOUNT, CAST(FIRSTVISIT AS TIME) FROM QVTINVOICE I JOIN QVTJOB J ON J.ID = I.FKJOB "
                     "WHERE J.ID = " +
                     QString::number(demo::completed[0])),
              "1.00|09:30:00");

    desk.db.execute("ALTER TABLE QVTJOBITEMS ADD CONSTRAINT NO_FEE CHECK (ITEM <> 'MF')");
    desk.expectException("NO_FEE").press("Return").expectDialog().answer();
    desk.grid().select("ICODE", "OM").press("Return");
    EXPECT_EQ(items().texts("Code"), QStringList{"OM"}) << "a failed pick is not used up";

    desk.expectException("too large").type("99999999999999\n").expectDialog().answer().press("Esc");
    EXPECT_EQ(items().text("Total"), "44.00");
}

TEST_F(Invoicing, EditDocketKeepsALaterStatusAndTheQualifications) {
    desk.db.update("QVTJOB", demo::invoiced[1], {{"JOBSTATUS", "F"}});
    const QString unchanged = "SELECT JOBSTATUS, COMDATE, COMOPR, FIRSTVISIT, IDVALID, SWMS FROM QVTJOB WHERE ID = " +
                              QString::number(demo::invoiced[1]);
    const std::string before = stored(unchanged);
    job(demo::invoiced[1]);
    invoice().popup("Edit Docket").expectWindow("Edit Docket");
    EXPECT_EQ(desk.valueOf("Amount:"), "214.00");
    desk.fill("Amount:", "200").press("Return");
    EXPECT_EQ(invoice().text("Amount"), "200.00");
    EXPECT_EQ(stored(unchanged), before);

    job(demo::authorised[0]);
    invoice().popup("Edit Docket").expectDialog("Edits not permitted").says("has been authorised.").answer();
}

TEST_F(Invoicing, AFailedSaveIsReportedAndKeepsTheEdit) {
    job(demo::invoiced[0]);
    invoice().fill("Note", "Rang them");
    desk.db.held().lock("QVTINVOICE", 9000);
    desk.expectException("335544345").click("Authorise Invoice").expectDialog().answer();
    EXPECT_EQ(invoice().text("Note"), "Rang them");
    desk.db.held().rollback();

    desk.click("Authorise Invoice");
    desk.db.held().lock("QVTINVOICE", 9000);
    desk.expectException("335544345").expectDialog("Confirm authority...").answer("OK").expectDialog().answer();
    desk.db.held().rollback();
    EXPECT_TRUE(invoice().look("Inv Number").bars.empty());

    desk.click("Authorise Invoice");
    desk.db.execute("UPDATE QVTJOBITEMS SET RATE = 1 WHERE FKINVOICE = 9000");
    desk.expectDialog("Confirm authority...").answer("OK").expectDialog("Record Changed").answer();
    EXPECT_EQ(stored("SELECT NOTE, AUTHORISED FROM QVTINVOICE WHERE ID = 9000"), "Rang them|");
}

TEST_F(Invoicing, ClearingAndDeletingRepeatTheirTestsInTheWrite) {
    job(demo::authorised[0]);
    desk.db.update("QVTINVOICE", 8000, {{"FKBATCH", demo::batch::batched}});
    invoice().popup("Clear payment authority").expectDialog().answer("OK").expectDialog("Record Changed").answer();
    invoice().popup("Clear payment authority").expectDialog().says("has been batched").answer();
    job(demo::authorised[1]);
    invoice().popup("Clear payment authority").expectDialog().answer("OK");
    EXPECT_EQ(stored("SELECT ID FROM QVTINVOICE WHERE ID IN (8000, 8010) AND AUTHORISED IS NULL"), "8010");

    job(demo::invoiced[0]);
    desk.db.update("QVTINVOICE", 9000, {{"AUTHORISED", QDate::currentDate()}});
    invoice().popup("Delete Docket/Invoice").expectDialog().answer("OK").expectDialog("Record Changed").answer();
    job(demo::invoiced[1]);
    invoice().popup("Delete Docket/Invoice").expectDialog().answer("OK");
    EXPECT_EQ(stored("SELECT ID FROM QVTINVOICE WHERE ID IN (9000, 9010)"), "9000");
    EXPECT_EQ(items().rowCount(), 0);

    desk.login("AC2", "ACCOUNTS");
    job(demo::invoiced[2]);
    invoice().popup("Mark Checked").expectDialog().answer("OK");
    job(demo::invoiced[0]);
    invoice().popup("Mark Checked").expectException("Cannot Edit").expectDialog().answer("OK").expectDialog().answer();
    EXPECT_EQ(stored("SELECT ID, USERCHECK FROM QVTINVOICE WHERE ID IN (9000, 9020) ORDER BY ID"), "9000|;9020|AC2");
}

TEST_F(Invoicing, EditsInTheJobFrameReachTheInvoiceAndAreSavedOnMovingOn) {
    desk.db.update("QVTJOB", demo::invoiced[0], {{"SWMS", "N"}});
    job(demo::invoiced[0]);
    desk.click("Authorise Invoice").expectDialog("SWMS Missing").answer();
    desk.fill("Job Markup:", "50").popup("Refresh");
    EXPECT_EQ(desk.valueOf("NEWNETJOBSELL"), "321.00");
    desk.tab("Approvals").setChecked("Safe Work Method Statement received", true);
    desk.click("Authorise Invoice").expectDialog("Confirm authority...").answer("OK");

    desk.tab("Commission Notes").fill("COMMDETAILS", "Checked on site");
    invoice().popup("Spell Check").expectDialog("Spelling").answer();
    job(demo::invoiced[1]);
    EXPECT_EQ(stored("SELECT COMMDETAILS, (SELECT COUNT(*) FROM QVTLOCKTABLE) FROM QVTJOB WHERE ID = " +
                     QString::number(demo::invoiced[0])),
              "Checked on site|0");

    desk.login("MGR", "MANAGER").run([] { Main->run(cmd::Accounts1Click); });
    job(demo::invoiced[1]);
    EXPECT_FALSE(invoice().dataSet().isModifiable());
    jobs().popup("Finalise Job").expectDialog("DBADMIN/ACCOUNTS Function").answer();
}

TEST_F(Invoicing, AJobFromBeforeTheRezoningKeepsItsOldRates) {
    desk.db.execute("UPDATE QVTCONTRACT SET DATEFROM = DATE '2010-01-01'");
    desk.db.execute("UPDATE QVTRATES SET RATE = 66 WHERE RATE = 80 AND FKZONE = 120");
    desk.db.update("QVTCLIENTSITES", demo::site::ashford, {{"FKZONEOLD", 120}});
    desk.db.update("QVTJOB", demo::invoiced[0], {{"COMMDATE", QDate(2010, 4, 25)}});
    job(demo::invoiced[0]);
    items().press("Ins");
    EXPECT_EQ(desk.grid().text("Rate"), "66.00");
    desk.grid().clickTitle("Code");
    EXPECT_EQ(desk.grid().texts("Code"), QStringList({"LA", "LN", "MF", "OM", "OP"}));
}

} // namespace
