#include "QVT/dispatch/PurchaseOrder.h"
#include "QVT/dispatch/Fax.h"
#include "tests/dispatch/Office.h"

using namespace test;
using namespace testing;

TEST(PurchaseOrder, IsKeptMailedAndFaxed) {
    QVT_NEEDS_FAX_SERVER();
    Office desk;
    desk.db.update("QVTJOB", desk.job, {{"OPERATOR", "HOUSING2"}});
    desk.mail();
    desk.fax().requireLogin("qvtusers", "another");
    desk.configure([](Settings& s) { s.FaxPWord = "another", s.UseRightFax = true, s.UseTestFax = false; });
    desk.login("OP1", "OPERATOR");
    const QString number = Office::padded(desk.job);

    Delivery delivery;
    desk.run([&] { delivery = PrintandFaxPurchaseOrder({.faxOrPrint = true, .email = true}, desk.job); });
    desk.waitForMail();

    EXPECT_TRUE(delivery.faxed() && delivery.emailed);
    EXPECT_THAT(wordsOf(desk.orderFile(desk.job)),
                Says("Purchase Order|Pipe & Sons|PO Box 5|Fax No: 02 5550 0142|Alder <Creek> Public School|"
                     "Yarlo Facility Code No: 4471|attended: Within 4 hours|burst pipe|Block C|Ann Lee - 5550 0170|"
                     "Customer Ord#: ORD-88|Event Number: EV-99|Supply all labour|Contract: Plumbing North|"
                     "Zone: Z1 Kelbo North|Invoice Terms 28 days|Page 1 of 1"));
    EXPECT_EQ(Pdf(desk.orderFile(desk.job)).info("Title"), "Purchase Order No: " + number);
    EXPECT_THAT(desk.mailed(), UnorderedElementsAre("pipe@example.com", "pat@example.com", "housing@example.org"));
    const ReceivedMail mail = desk.mail().mails().value(0);
    EXPECT_EQ(mail.subject(), "QVT Order No: " + number + "; Site: Alder <Creek> Public School");
    EXPECT_EQ(mail.attachments.value(0).name, "PO-" + number + ".pdf");
    const FaxJob fax = desk.fax().jobs().value(0);
    EXPECT_EQ(fax.fields["number"], "02 5550 0142");
    EXPECT_EQ(fax.fields["comments"], "QVT Order No:" + number + "; Site: Alder <Creek> Public School");

    // The prepared report reaches the server as pages that it can send.
    desk.fax().requireLogin("qvttest", "");
    desk.configure([](Settings& s) { s.UseRightFax = false, s.UseTestFax = true; });
    desk.run([&] { delivery = PrintandFaxPurchaseOrder({.faxOrPrint = true}, desk.job); });
    EXPECT_TRUE(QFile::exists(desk.document("CallCentre/PO-" + number + ".qrp")));
    ASSERT_EQ(desk.fax().jobs().size(), 2);
    EXPECT_EQ(desk.fax().jobs().last().fields["number"], settings.TestFaxNo);
    EXPECT_THAT(wordsOf(desk.fax().jobs().last().documents.value(0)), Says("burst pipe"));
    EXPECT_EQ(Main->status(0), "Fax has been successfully sent.");

    desk.menu("Help > Test Fax").expectDialog().says("Test Fax Tested OK").answer();
    EXPECT_EQ(desk.fax().jobs().size(), 3);
}

TEST(PurchaseOrder, EachFailureGivesItsOwnReason) {
    Office desk;
    desk.mail();
    desk.configure([](Settings& s) { s.UseFax = true, s.UseTestFax = false, s.FaxServerName = "127.0.0.1:1"; });
    desk.start().enterLogin("AC1", "ACCOUNTS");
    desk.expectDialog("Fax Server Warning").says("[127.0.0.1:1] is not available.").answer();
    desk.configure([](Settings& s) { s.ZuvideEmail = 0; });
    Delivery delivery;

    desk.run([&] { delivery = PrintandFaxPurchaseOrder({.faxOrPrint = true, .email = true}, desk.job); });
    desk.expectDialog("Fax Server Error").says("No Answer").answer().settle();
    desk.waitForMail();
    EXPECT_TRUE(!delivery && delivery.emailed);
    EXPECT_EQ(delivery.FaxErrorText, "No Answer");

    desk.db.update("QVTCONTRACTOR", desk.contractor, {{"FAX", nullptr}, {"EMAIL", nullptr}});
    desk.db.execute("DELETE FROM QVTCONTACTCONT");
    desk.run([&] { delivery = PrintandFaxPurchaseOrder({.faxOrPrint = true, .email = true}, desk.job); });
    desk.expectDialog("Fax Send Error").answer();
    EXPECT_EQ(delivery.FaxErrorText, "No fax number supplied for Pipe & Sons.");
    desk.run([&] { delivery = PrintandFaxPurchaseOrder({.email = true}, desk.job); });
    EXPECT_EQ(delivery.FaxErrorText, "No email addresses supplied for Pipe & Sons.");

    desk.menu("Help > Test Fax").expectDialog().says("Failed to create Fax Server Object").answer().expectNoDialog();

    settings.DataDir = "/nowhere/at/all";
    desk.expectException("File could not be created").run([&] { PrintPurchaseOrder(desk.job); });
    desk.expectDialog("File Creation Error").answer();
    EXPECT_THAT(desk.printed(), IsEmpty());
}

TEST(PurchaseOrder, TakesItsTitleAndTermsFromTheContractAndTheContractor) {
    Office desk;
    desk.login("OP1", "OPERATOR");
    const auto printed = [&] {
        desk.run([&] { PrintPurchaseOrder(desk.job); });
        return wordsOf(desk.printed().last());
    };

    desk.db.update("QVTCONTRACT", desk.contract, {{"CODE", "W-0715348-1"}});
    desk.db.update("QVTCLIENT", desk.client, {{"FKCLIENTTYPE", 360}});
    EXPECT_THAT(printed(), AllOf(Says("Works Order|Contract: Plumbing North"), Not(Says("Yarlo"))));

    desk.db.insert("QVTCONTRACTOR", {{"ID", 1181}, {"NAME", "Own Crew"}});
    desk.db.execute("UPDATE QVTCONTRELATIONS SET FKCONTRACTOR=1181");
    desk.db.update("QVTJOB", desk.job, {{"FKCONTRACTOR", 1181}});
    EXPECT_THAT(printed(), AllOf(Says("Works Request|Book your hours|Zone:"), Not(Says("Supply all")),
                                 Not(Says("Contract:")), Not(Says("days"))));
}

TEST(PurchaseOrder, ALongProblemPrintsWholeWithThePageCount) {
    Office desk;
    QStringList lines;
    for (int line = 1; line <= 220; ++line)
        lines << QString("Fault %1 of the list.").arg(line);
    desk.db.update("QVTJOB", desk.job, {{"PROBLEM", lines.join("\r\n")}});
    desk.login("OP1", "OPERATOR").run([&] { PrintPurchaseOrder(desk.job); });

    EXPECT_THAT(wordsOf(desk.orderFile(desk.job)), Says(lines.join('|') + "|Invoice Terms"));
    const Pdf pdf(desk.printed().value(0));
    ASSERT_GE(pdf.pageCount(), 5);
    for (int page = 1; page <= pdf.pageCount(); ++page)
        EXPECT_THAT(pdf.page(page), Says(QString("Job No:|Page %1 of %2").arg(page).arg(pdf.pageCount())));
}

TEST(PurchaseOrder, NotesAreSavedOrCancelled) {
    Office desk;
    desk.login("ADM", "DBADMIN");
    const auto edit = [&](const QString& text, const QString& button) {
        desk.run([] { Main->run(cmd::PurchaseOrderNotes1Click); }).expectWindow("Purchase Order Details");
        desk.tab("Supply Notes").fill("SUPPLY", text).screenshot("purchase-order-notes");
        desk.click(button);
        return desk.db.value("SELECT SUPPLY FROM QVTPURCHASEORDER");
    };
    EXPECT_EQ(edit("Bring your own ladder.", "Save & Close"), "Bring your own ladder.");
    EXPECT_EQ(edit("Never mind.", "Cancel"), "Bring your own ladder.");
}
