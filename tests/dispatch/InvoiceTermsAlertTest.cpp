#include "QVT/core/board/JobBoard.h"
#include "tests/dispatch/Office.h"

using namespace test;
using namespace testing;

namespace {

struct InvoiceTermsAlert : Test {
    Driver& alert() {
        return desk.grid("IB_QJobsAll").select("ID", desk.job).popup("Alert Contractor of Invoice Terms");
    }
    QStringList comments() {
        return desk.db.lines("SELECT COMMENT FROM QVTJOBCOMMENTS WHERE FKJOB=:ID", {{"ID", desk.job}});
    }

    Office desk;
};

} // namespace

TEST_F(InvoiceTermsAlert, GivesTheDueDateByTheTermsOfTheJobsContractor) {
    desk.mail();
    desk.leaveTestMode();
    const QDate completed(2024, 3, 1);
    desk.login("OP1", "OPERATOR");
    desk.grid("IB_QJobsAll").popup("View All Jobs");

    alert().expectDialog("Not Complete").says("This job is not complete.").answer("Ok");
    EXPECT_TRUE(desk.mail().mails().isEmpty());

    // The call was made on the contract's last day.
    desk.db.update("QVTJOB", desk.job, {{"COMDATE", completed}});
    desk.run([] { boardData().IB_QJobsAll.refresh(); });
    alert().expectDialog("Alert Sent").says("Invoice terms alsert sent to contractor,").answer("Ok");
    ReceivedMail mail = desk.mail().mails().value(0);
    EXPECT_THAT(mail.recipients, ElementsAre("pipe@example.com"));
    EXPECT_EQ(mail.subject(), QString("Job#: %1 marked complete 01.03.2024- Invoice Request").arg(desk.job));
    EXPECT_THAT(mail.text.simplified(),
                Says("Dear Pipe & Sons,|Site: Alder Creek PS|In accordance with contract: Plumbing North,|"
                     "no later than 29.03.2024."));
    EXPECT_THAT(comments(), ElementsAre("Invoice terms alert email sent to Contractor"));

    // Another contractor's contract does not bind this one, and his name is his own text, not markup.
    const qint64 other = desk.db.insert("QVTCONTRACTOR", {{"NAME", "Bolt <b>& Co"}, {"EMAIL", "bolt@example.com"}});
    desk.db.update("QVTJOB", desk.job, {{"FKCONTRACTOR", other}, {"NAMESITE", "Site <i>B</i>"}});
    desk.run([] { boardData().IB_QJobsAll.refresh(); });
    alert().expectDialog("Alert Sent").answer("Ok");
    mail = desk.mail().mails().value(1);
    EXPECT_THAT(mail.text.simplified(), Says("standard contract conditions,|no later than 15.03.2024."));
    EXPECT_THAT(mail.html, Says("Bolt &lt;b&gt;&amp; Co|Site: Site &lt;i&gt;B&lt;/i&gt;"));
}

TEST_F(InvoiceTermsAlert, WritesNothingUnlessTheMailLeft) {
    desk.mail();
    desk.leaveTestMode();
    desk.db.update("QVTJOB", desk.job, {{"COMDATE", QDate(2024, 3, 1)}});
    desk.db.update("QVTCONTRACTOR", desk.contractor, {{"EMAIL", nullptr}});
    desk.login("OP1", "OPERATOR");
    desk.grid("IB_QJobsAll").popup("View All Jobs");

    alert().expectDialog("Email Send Error").says("No email addresses supplied for Pipe & Sons.").answer();
    desk.db.update("QVTCONTRACTOR", desk.contractor, {{"EMAIL", "pipe@example.com"}});
    desk.mail().refuse({"pipe@example.com"});
    alert().expectDialog(QApplication::applicationDisplayName()).answer();
    EXPECT_TRUE(comments().isEmpty());
}
