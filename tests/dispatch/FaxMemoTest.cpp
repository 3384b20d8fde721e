#include "QVT/dispatch/FaxMemo.h"
#include "QVT/dispatch/PurchaseOrder.h"
#include "tests/dispatch/Office.h"

using namespace test;
using namespace testing;

namespace {

QString coverFile(const Office& desk, qint64 comment) {
    return desk.document("CallCentre/FX-" + Office::padded(comment) + ".pdf");
}

} // namespace

TEST(FaxMemo, IsAddressedAsDirectedAndOnlyPreviewedWithFaxingOff) {
    Office desk;
    desk.mail();
    desk.login("OP1", "OPERATOR").run([&] { PrintPurchaseOrder(desk.job); });
    const std::tuple<int, const char*, QString> cases[] = {{1, "Pipe & Sons|PO Box 5", "Contractor"},
                                                           {2, "Northern Schools|PO Box 77", "Client"},
                                                           {3, "Pat Pipe Alder <Creek>|Alder NSW 2999", "Site"}};
    for (const auto& [directTo, addressee, heading] : cases) {
        const qint64 comment = desk.addComment(directTo);
        Delivery delivery{.emailed = true};
        desk.run([&] { delivery = PrintandFaxMemo(comment); });
        desk.expectWindow("Report Preview : Facsimile Transmission").press("Esc");

        EXPECT_FALSE(delivery);
        EXPECT_THAT(wordsOf(coverFile(desk, comment)),
                    AllOf(Says(addressee), Says("Attn: Pat Pipe|Fax No: 02 5550 0177|burst pipe|ring before")));
        const Pdf pdf(coverFile(desk, comment));
        EXPECT_EQ(pdf.info("Title"), "Facsimile Transmission");
        EXPECT_EQ(pdf.info("Subject"), heading + " Fax: JobNo " + QString::number(desk.job));
    }
    EXPECT_THAT(desk.mailed(), IsEmpty());
}

TEST(FaxMemo, TellsTheOutcomesOfFaxAndEmailApart) {
    QVT_NEEDS_FAX_SERVER();
    Office desk;
    desk.mail();
    desk.fax();
    desk.configure([](Settings& s) { s.UseRightFax = true, s.UseTestFax = false; });
    desk.login("OP1", "OPERATOR");
    const qint64 comment = desk.addComment(1);
    Delivery delivery;
    const auto send = [&](qint64 id) -> Driver& { return desk.run([&, id] { delivery = PrintandFaxMemo(id); }); };

    send(desk.addComment(2));
    EXPECT_TRUE(delivery && !delivery.emailed);
    EXPECT_EQ(desk.fax().jobs().value(0).fields["number"], "02 5550 0177");

    desk.fax().stop();
    send(comment).expectDialog("Fax Server Error").answer();
    desk.waitForMail();
    EXPECT_TRUE(delivery && !delivery.faxed() && delivery.emailed);
    EXPECT_THAT(desk.mailed(), UnorderedElementsAre("pipe@example.com", "pat@example.com"));
    EXPECT_THAT(desk.mail().mails().value(0).subject(),
                Says(QString("C: %1; Job: %2; WT: LEAK; Site: Alder").arg(Office::padded(comment)).arg(desk.job)));
    desk.fax().start();

    desk.db.update("QVTCONTRACTOR", desk.contractor, {{"EMAIL", nullptr}});
    desk.db.execute("DELETE FROM QVTCONTACTCONT");
    send(comment).expectDialog("Email Send Error").says("Pipe & Sons").answer();
    EXPECT_TRUE(delivery && !delivery.emailed);

    desk.setMarker("APARPrintAbort.txt");
    send(desk.addComment(1)).expectDialog().says("No Fax file").answer();
    EXPECT_FALSE(delivery);
}
