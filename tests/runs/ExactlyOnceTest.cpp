// Money moves exactly once, whatever the order in which people hold, release, pay, bill and export.
#include "lib/platform/net/Network.h"
#include "tests/desk/Colleague.h"
#include "tests/runs/Ledgers.h"
#include "tests/support/Demo.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <thread>

using testing::HasSubstr;

namespace {

/// Creates the AP export at his desk, with the given FTP server and export folder.
const QString ExportsTo = test::Colleague::teach("ExportsTo", [](test::Desk& desk, const QString& argument) {
    const QStringList where = argument.split('|');
    desk.configure([&](Settings& s) {
        s.FTPHost = where[0];
        s.SAPExportDir = where[1];
    });
    desk.menu("Contractors > Invoice Checking").grid("IB_QJobsAccounts").popup("Create AP Export files").click("OK");
    desk.expectDialog("Export Complete").answer();
    return QStringList();
});

/// In the demo data voucher batch 5500 (jobs 405000 to 405070) awaits the AP run, 5400 (404000 to 404070) the AP
/// export and the AR run, and 5300 the AR export.
struct ExactlyOnce : testing::Test {
    ExactlyOnce() {
        desk.mail();
        desk.ftp();
        desk.adapter();
        desk.configure([](Settings& s) { s.UseTestFax = false; });
    }

    test::GridView batches() { return desk.grid("IB_QJobsAccounts"); }
    test::GridView invoice(int batch, qint64 job) {
        batches().select("ID", batch);
        return desk.grid("IB_QJobInvoices").select("FKJOB", job);
    }
    test::Driver& pay() {
        return desk.menu("Contractors > Process AP Voucher(s)")
            .expectDialog("Broadcast Recipient Created Invoices")
            .answer("OK");
    }
    test::Driver& bill() {
        return desk.menu("Contractors > Process Accounts Receivables")
            .expectDialog("Broadcast Tax Invoices")
            .answer("OK");
    }
    /// Selects the job in the invoicing window; paid and credited jobs are listed with all stages.
    void pickJob(qint64 id) {
        if (desk.grid("IB_QJobsAccounts").find("ID", id) < 0)
            desk.grid("IB_QJobsAccounts").popup("View Open Jobs");
        desk.grid("IB_QJobsAccounts").select("ID", id);
    }
    qint64 exportNow(Ledger ledger) { return test::exportNow(desk, ledger); }
    QStringList logRow(qint64 id) { return test::exportLogRow(desk, id); }

    test::Desk desk{test::Sandbox::Data::Demo};
};

TEST_F(ExactlyOnce, AHoldReleasedInTheOtherWindowAfterTheExportIsPaidAndExportedOnce) {
    desk.login("AC2", "ACCOUNTS").menu("Contractors > Invoice Checking");
    invoice(demo::batch::checked, demo::checked[1])
        .popup("HOLD AP Processing")
        .expectDialog("Abort AP Processing")
        .answer("OK");
    pay();
    EXPECT_EQ(desk.db.lines("SELECT PROCESSED FROM QVTVOUCHERBATCH WHERE ID=:ID", {{"ID", demo::batch::checked}}),
              QStringList{"Y"});
    const qint64 first = exportNow(Ledger::AP);
    const QByteArray firstFile = test::exported(Ledger::AP, first);
    EXPECT_FALSE(test::exportedHeaders(Ledger::AP, first).join(' ').contains(demo::text(demo::checked[1])));
    EXPECT_EQ(logRow(first), QStringList{"2|15|5115.00"});

    desk.menu("Contractors > Invoice Entry");
    desk.grid("IB_QJobsAccounts").popup("View Open Jobs");
    desk.grid("IB_QJobsAccounts").select("ID", demo::checked[1]);
    desk.grid("IB_QJobInvoices").popup("HOLD AP Processing").expectDialog("Reinstate AP Processing").answer("OK");
    EXPECT_EQ(desk.db.lines("SELECT INVTYPE, PAID FROM QVTINVOICE WHERE FKJOB=:FKJOB", {{"FKJOB", demo::checked[1]}}),
              QStringList{"0|"})
        << "the hold's stamp goes with it";

    desk.menu("Contractors > Invoice Checking");
    const qsizetype printed = desk.printed().size();
    pay();
    EXPECT_EQ(desk.printed().size(), printed + 1);
    EXPECT_EQ(
        desk.db.lines("SELECT COUNT(*) FROM QVTJOB WHERE ID=:ID AND PAIDDATE IS NOT NULL", {{"ID", demo::checked[1]}}),
        QStringList{"1"});
    const qint64 second = exportNow(Ledger::AP);
    EXPECT_EQ(test::exportedHeaders(Ledger::AP, second), QStringList{"405010-INV405010"});
    EXPECT_EQ(logRow(second), QStringList{"1|1|235.40"});
    EXPECT_EQ(desk.ftp().uploads().size(), 2);

    auto browser = batches().popup("View Export Batches").expectWindow("Export Batches").grid();
    browser.select("ID", first).popup("Re-Process Export File").expectDialog("Export Complete").answer();
    EXPECT_EQ(test::exported(Ledger::AP, first), firstFile) << "a file holds what it held";
}

TEST_F(ExactlyOnce, AnAggregatedTaxInvoiceWhoseReplyIsLostIsSentAgainUnderItsNumber) {
    const auto usual = platform::networkTimeout();
    platform::setNetworkTimeout(std::chrono::seconds(1));
    const auto restore = qScopeGuard([usual] { platform::setNetworkTimeout(usual); });
    desk.mail().leaveUnanswered(3); // the aggregated invoice of 404020 and 404030
    desk.login("AC2", "ACCOUNTS").menu("Contractors > Invoice Checking");
    bill().expectDialog("AR Broadcast Error").says("1 errors").answer();
    const QString number =
        desk.db.value("SELECT INVNUMBER FROM QVTARTRAN WHERE FKJOB=:FKJOB", {{"FKJOB", demo::paid[2]}}).text();
    const QString name = "TaxInvoice-QVTA" + number.rightJustified(7, '0') + ".pdf";

    desk.menu("Contractors > Process Accounts Receivables")
        .expectDialog("AR Batch records exist")
        .answer("Process Existing");
    desk.expectDialog("Broadcast Tax Invoices").answer("OK").expectNoDialog();
    QStringList sent;
    for (const test::ReceivedMail& mail : desk.mail().mails())
        for (const test::ReceivedMail::File& file : mail.attachments)
            sent << file.name;
    EXPECT_EQ(sent.count(name), 2) << sent.join(' ').toStdString();
    EXPECT_EQ(sent.filter("QVTA").size(), 2) << "no second number";
    EXPECT_EQ(desk.db.lines("SELECT FKJOB, INVNUMBER, STATUS FROM QVTARTRAN WHERE ATYPE=2 AND INVNUMBER=:N ORDER BY ID",
                            {{"N", number}}),
              QStringList({"404020|" + number + "|N", "404030|" + number + "|N", "|" + number + "|A"}));
    EXPECT_EQ(desk.db.lines("SELECT ARABORTED FROM QVTVOUCHERBATCH WHERE ID=:ID", {{"ID", demo::batch::paid}}),
              QStringList{"N"});
}

TEST_F(ExactlyOnce, AnAggregatedTaxInvoiceIsExportedWholeOnceAllItsBatchesCanGo) {
    const QDate earlier =
        desk.db.value("SELECT RCDCREATE FROM QVTVOUCHERBATCH WHERE ID=:ID", {{"ID", demo::batch::paid}}).date();
    ASSERT_LT(
        earlier,
        desk.db.value("SELECT RCDCREATE FROM QVTVOUCHERBATCH WHERE ID=:ID", {{"ID", demo::batch::checked}}).date());
    desk.login("AC2", "ACCOUNTS").menu("Contractors > Invoice Checking");
    pay();
    bill();
    const QString number =
        desk.db.value("SELECT INVNUMBER FROM QVTARTRAN WHERE FKJOB=:FKJOB", {{"FKJOB", demo::checked[3]}}).text();
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTARTRAN WHERE INVNUMBER=:N AND FKJOB IS NOT NULL", {{"N", number}}),
              4)
        << "404020, 404030, 405020 and 405030 share one tax invoice";
    exportNow(Ledger::AP);

    batches().popup("Create AR Export Files").choose("By cut-off date");
    desk.fill("Cut-off Date (inclusive)", earlier.toString("ddMMyy")).click("OK");
    desk.expectDialog("Export Complete").answer().expectDialog("Upload Success").answer();
    const qint64 first =
        desk.db.value("SELECT FKAREXPORTLOG FROM QVTVOUCHERBATCH WHERE ID=:ID", {{"ID", demo::batch::paid}}).integer();
    EXPECT_EQ(test::exportedHeaders(Ledger::AR, first).filter("QVT50"),
              QStringList({"QVT5000", "QVT5010", "QVT5040", "QVT5060", "QVT5070"}));
    EXPECT_FALSE(test::exportedHeaders(Ledger::AR, first).contains("QVTA" + number))
        << "the aggregated invoice waits for 5500";
    const qint64 second = exportNow(Ledger::AR);
    const QStringList whole = test::exportedHeaders(Ledger::AR, second);
    EXPECT_EQ(whole.value(0), "QVTA" + number);
    EXPECT_EQ(whole.size(), 6);
    const QByteArray file = test::exported(Ledger::AR, second);
    EXPECT_EQ(file.count("ARI0000000000"), 9) << "four jobs of the aggregated invoice, five of 5500's own";
    const QByteArray header = file.mid(file.indexOf("ARH"), 200);
    EXPECT_EQ(header.mid(19, 20).trimmed(), "QVTA" + number);
    EXPECT_EQ(header.mid(67, 13).trimmed(), "1253.56") << "what the document of four jobs says";
}

TEST_F(ExactlyOnce, ACreditNoteTakesBackWhatWasBilledOnce) {
    const auto jobs = [&] { return desk.grid("IB_QJobsAccounts"); };
    // Paid and credited jobs are listed with all stages.
    const auto pick = [&](qint64 id) {
        if (jobs().find("ID", id) < 0)
            jobs().popup("View Open Jobs");
        jobs().select("ID", id);
    };
    desk.login("AC1", "ACCOUNTS");
    pick(demo::checked[0]);
    desk.fill("Job Sell:", "550.00");
    jobs().popup("Save");
    pay();
    bill();
    EXPECT_EQ(desk.db.lines("SELECT AMOUNT FROM QVTARTRAN WHERE FKJOB=:FKJOB", {{"FKJOB", demo::checked[0]}}),
              QStringList{"550.00"});

    desk.login("AC2", "ACCOUNTS");
    pick(demo::checked[0]);
    jobs().popup("Issue Credit Note for Job " + demo::text(demo::checked[0]));
    const qint64 credit = jobs().text("No").toLongLong();
    EXPECT_EQ(desk.db.lines("SELECT J.JOBCOST, O.NEWNETJOBSELL, J.SWMS FROM QVTJOB J JOIN QVTINVOICEONCOST O ON "
                            "O.FKJOB=J.ID WHERE J.ID=:ID",
                            {{"ID", credit}}),
              QStringList{"-550.00|-550.00|Y"});
    pick(demo::checked[0]);
    jobs()
        .popup("Issue Credit Note for Job " + demo::text(demo::checked[0]))
        .expectDialog("Credit Note Error")
        .says("already been credited")
        .answer();

    pick(credit);
    desk.grid("IB_QJobInvoices").popup("Authorise for Payment").expectDialog("Confirm authority...").answer("OK");
    desk.menu("Contractors > Create AP Batch Voucher").expectWindow("Create Voucher Batch of Invoices");
    desk.type("Credit").press("Return").expectDialog("Print Batch report").answer("Cancel");
    const qint64 batch = desk.db.value("SELECT FKBATCH FROM QVTINVOICE WHERE FKJOB=:ID", {{"ID", credit}}).integer();

    desk.login("AC1", "ACCOUNTS").menu("Contractors > Invoice Checking");
    invoice(batch, credit).press("F9");
    pay();
    bill();
    const qint64 creditInvoice = desk.db.value("SELECT ID FROM QVTINVOICE WHERE FKJOB=:ID", {{"ID", credit}}).integer();
    EXPECT_EQ(desk.db.lines("SELECT AMOUNT, STATUS FROM QVTARTRAN WHERE FKJOB=:ID", {{"ID", credit}}),
              QStringList{"-550.00|N"});
    const QString pdf =
        desk.document("Accounts/TaxInvoice-QVT" + QString::number(creditInvoice).rightJustified(7, '0') + ".pdf");
    EXPECT_THAT(test::Pdf(pdf).text().simplified().toStdString(), HasSubstr("Total Amount Due: -605.00"));
}

TEST_F(ExactlyOnce, WhatASentDocumentShowedStands) {
    desk.login("AC1", "ACCOUNTS");
    desk.grid("IB_QJobsAccounts").popup("View Open Jobs");
    desk.grid("IB_QJobsAccounts").select("ID", demo::billed[0]);
    desk.fill("Job Sell:", "500.00");
    desk.expectException("Correct it with a credit note").grid("IB_QJobsAccounts").popup("Save");
    desk.expectDialog().answer();
    EXPECT_EQ(desk.db.lines("SELECT JOBCOST FROM QVTJOB WHERE ID=:ID", {{"ID", demo::billed[0]}}),
              QStringList{"235.40"});

    // Nor from a plain SQL client: 404000 has been paid, 403000 billed.
    auto clerk = desk.databaseAs("AC2", "ACCOUNTS");
    for (const qint64 job : {demo::paid[0], demo::billed[0]})
        EXPECT_THROW(clerk.execute("UPDATE QVTJOBITEMS SET RATE = 1 WHERE FKJOB = :JOB", {{"JOB", job}}), db::Error)
            << job;
    EXPECT_THROW(clerk.execute("UPDATE QVTJOB SET JOBPERCENT = 20 WHERE ID = :ID", {{"ID", demo::billed[0]}}),
                 db::Error);
    EXPECT_EQ(clerk.execute("UPDATE QVTJOB SET JOBPERCENT = 20 WHERE ID = :ID", {{"ID", demo::paid[0]}}), 1)
        << "not billed yet";
}

TEST_F(ExactlyOnce, TwoClerksRunningAtOnceEachPayAndBillOnceAndSettleTheBatch) {
    desk.login("AC2", "ACCOUNTS");
    test::Colleague other(desk, "AC1", "ACCOUNTS");
    other.shareOutput(desk);
    const auto together = [&](const QString& command, const QString& confirmation) {
        other.menu(command);
        desk.menu(command).expectDialog().answer("Process Existing");
        other.async().answer(confirmation, "OK");
        desk.expectDialog(confirmation).answer("OK");
        other.wait();
    };
    together("Contractors > Process AP Voucher(s)", "Broadcast Recipient Created Invoices");
    EXPECT_EQ(
        desk.db.lines("SELECT PROCESSED, ABORTED FROM QVTVOUCHERBATCH WHERE ID=:ID", {{"ID", demo::batch::checked}}),
        QStringList{"Y|N"});
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTJOB WHERE ID BETWEEN :JOB AND :JOB2 AND PAIDDATE IS NOT NULL",
                            {{"JOB", demo::checked[0]}, {"JOB2", demo::checked[7]}}),
              8);
    desk.mail().waitForMails(5);
    together("Contractors > Process Accounts Receivables", "Broadcast Tax Invoices");
    EXPECT_EQ(desk.db.lines("SELECT ARABORTED FROM QVTVOUCHERBATCH WHERE ID IN (:ID, :ID2) ORDER BY ID",
                            {{"ID", demo::batch::paid}, {"ID2", demo::batch::checked}}),
              QStringList({"N", "N"}));
    EXPECT_EQ(desk.db.lines("SELECT FKJOB FROM QVTARTRAN WHERE FKJOB BETWEEN " + QString::number(demo::paid[0]) +
                            " AND " + QString::number(demo::checked[7]) +
                            " GROUP BY FKJOB "
                            "HAVING COUNT(*) > 1"),
              QStringList{});
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTBATCHES"), 0);
    EXPECT_EQ(desk.mail().mails().size(), 5 + 9 + 2) << "each document once, and each clerk's summary";
}

TEST_F(ExactlyOnce, CancelTakesEffectBetweenDocumentsAndLeavesTheRestQueued) {
    desk.login("AC2", "ACCOUNTS");
    desk.mail().hang();
    // While the first mail waits, the windows still take calls; a click on Cancel counts once it has gone. The clerk
    // clicks as soon as the run is sending, and is joined on every path; a click not yet made dies with `desk`.
    QObject clicks;
    bool clicked = false;
    std::jthread clerk([&](const std::stop_token& runOver) {
        while (!runOver.stop_requested() && !desk.mail().isCalled())
            QThread::msleep(3);
        if (runOver.stop_requested())
            return;
        QMetaObject::invokeMethod(
            &clicks,
            [&] {
                for (QWidget* window : QApplication::topLevelWidgets())
                    for (QPushButton* button : window->findChildren<QPushButton*>())
                        if (window->isVisible() && window->windowTitle() == "AP Processing" &&
                            button->text() == "Cancel") {
                            QTest::mouseClick(button, Qt::LeftButton);
                            clicked = true;
                        }
                desk.mail().resume();
            },
            Qt::QueuedConnection);
    });
    pay().expectDialog("AP Broadcast Cancelled").says("7 records are left queued").answer();
    clerk.request_stop();
    clerk.join();
    QCoreApplication::sendPostedEvents(&clicks, QEvent::MetaCall); // one that came too late clicks nothing now
    EXPECT_TRUE(clicked) << "the run was not sending with its window offering Cancel";
    EXPECT_EQ(desk.mail().mails().size(), 1);
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTBATCHES WHERE BTYPE=2"), 7);
    EXPECT_EQ(desk.db.lines("SELECT COUNT(*) FROM QVTJOB WHERE ID BETWEEN :JOB AND :JOB2 AND PAIDDATE IS NOT NULL",
                            {{"JOB", demo::checked[0]}, {"JOB2", demo::checked[7]}}),
              QStringList{"1"});
    desk.menu("Contractors > Process AP Voucher(s)").expectDialog("AP Batch records exist").answer("Process Existing");
    desk.expectDialog("Broadcast Recipient Created Invoices").answer("OK").expectNoDialog();
    EXPECT_EQ(desk.db.lines("SELECT PROCESSED FROM QVTVOUCHERBATCH WHERE ID=:ID", {{"ID", demo::batch::checked}}),
              QStringList{"Y"});
    EXPECT_EQ(desk.mail().mails().size(), 5);
}

TEST_F(ExactlyOnce, AnExportIsNeverUploadedTwiceWithoutSayingSo) {
    desk.login("AC2", "ACCOUNTS").menu("Contractors > Invoice Checking");
    {
        test::Colleague other(desk, "AC1", "ACCOUNTS");
        desk.ftp().hang();
        other.async().work(ExportsTo, desk.ftp().host() + '|' + settings.SAPExportDir);
        desk.waitUntil(
            [&] { return !desk.db.rows("SELECT 1 FROM QVTBATCHESLOG WHERE UPLOADSTARTED IS NOT NULL").empty(); });
        other.kill();
        desk.ftp().resume();
    }
    const qint64 id = desk.db.value("SELECT MAX(ID) FROM QVTBATCHESLOG WHERE BTYPE=4").integer();
    EXPECT_EQ(desk.db.lines("SELECT EXPTOTAL, UPLOADED FROM QVTBATCHESLOG WHERE ID=:ID", {{"ID", id}}),
              QStringList{"2675.20|"})
        << "written, and not counted as sent";
    auto browser = batches().popup("View Export Batches").expectWindow("Export Batches").grid();
    browser.select("ID", id).popup("Upload Export File").expectDialog("Upload Interrupted").answer("OK");
    desk.expectDialog("Upload Success").answer();
    browser.popup("Upload Export File").expectDialog("Upload Again").says("was uploaded successfully").answer("Cancel");
    EXPECT_EQ(desk.ftp().uploads().size(), 1);
}

TEST_F(ExactlyOnce, AMixedDayMovesEachAmountOnceAndEveryRecordAgrees) {
    const auto usual = platform::networkTimeout();
    platform::setNetworkTimeout(std::chrono::seconds(1));
    const auto restore = qScopeGuard([usual] { platform::setNetworkTimeout(usual); });
    const auto jobs = [&] { return desk.grid("IB_QJobsAccounts"); };
    const auto again = [&](const QString& command, const QString& ledger, const QString& confirmation) {
        desk.menu(command).expectDialog(ledger + " Batch records exist").answer("Process Existing");
        return &desk.expectDialog(confirmation).answer("OK");
    };
    QList<qint64> apExports, arExports;

    // A lump sum and a margin, then a half-cent line, the check, and a hold.
    desk.login("AC1", "ACCOUNTS");
    pickJob(demo::checked[7]);
    desk.fill("Job Sell:", "550.00");
    jobs().popup("Save");
    pickJob(demo::checked[6]);
    desk.fill("Job Markup:", "15");
    jobs().popup("Save");
    desk.login("AC2", "ACCOUNTS").menu("Contractors > Invoice Checking");
    invoice(demo::batch::batched, demo::batched[0]);
    desk.grid("IB_QInvDetails").select("ITEM", "OM").fill("Rate", "40.05");
    desk.grid("IB_QJobInvoices").fill("Amount", "214.06").press("F9");
    for (int job = demo::batched[1]; job <= demo::batched[7]; job += 10)
        invoice(demo::batch::batched, job).press("F9");
    invoice(demo::batch::batched, demo::batched[3])
        .popup("HOLD AP Processing")
        .expectDialog("Abort AP Processing")
        .answer("OK");

    // Two clerks pay at once.
    {
        test::Colleague other(desk, "AC1", "ACCOUNTS");
        other.shareOutput(desk).menu("Contractors > Process AP Voucher(s)");
        desk.menu("Contractors > Process AP Voucher(s)").expectDialog().answer("Process Existing");
        other.async().answer("Broadcast Recipient Created Invoices", "OK");
        desk.expectDialog("Broadcast Recipient Created Invoices").answer("OK");
        other.wait();
    }
    apExports << exportNow(Ledger::AP);

    // The hold is lifted in the other window, and the mail server hangs at the payment.
    desk.menu("Contractors > Invoice Entry");
    pickJob(demo::batched[3]);
    desk.grid("IB_QJobInvoices").popup("HOLD AP Processing").expectDialog("Reinstate AP Processing").answer("OK");
    desk.menu("Contractors > Invoice Checking");
    desk.mail().hang();
    desk.menu("Contractors > Process AP Voucher(s)").expectDialog("Broadcast Recipient Created Invoices").answer("OK");
    desk.expectDialog("AP Broadcast Error").says("does not answer").answer();
    desk.mail().resume();
    again("Contractors > Process AP Voucher(s)", "AP", "Broadcast Recipient Created Invoices")->expectNoDialog();
    apExports << exportNow(Ledger::AP);

    // A tax invoice's reply is lost: the run stops there, and the next sends it again under the same number.
    const int mailsBefore = desk.mail().mails().size();
    desk.mail().leaveUnanswered(mailsBefore + 3);
    bill().expectDialog("AR Broadcast Error").says("does not answer").answer();
    again("Contractors > Process Accounts Receivables", "AR", "Broadcast Tax Invoices")->expectNoDialog();
    arExports << exportNow(Ledger::AR);

    // The lump sum is credited, and the credit goes the whole way.
    desk.menu("Contractors > Invoice Entry");
    pickJob(demo::checked[7]);
    jobs().popup("Issue Credit Note for Job " + demo::text(demo::checked[7]));
    const qint64 credit = jobs().text("No").toLongLong();
    desk.grid("IB_QJobInvoices").popup("Authorise for Payment").expectDialog("Confirm authority...").answer("OK");
    desk.menu("Contractors > Create AP Batch Voucher").expectWindow("Create Voucher Batch of Invoices");
    desk.type("Credit").press("Return").expectDialog("Print Batch report").answer("Cancel");
    const qint64 creditBatch =
        desk.db.value("SELECT FKBATCH FROM QVTINVOICE WHERE FKJOB=:ID", {{"ID", credit}}).integer();
    desk.login("AC1", "ACCOUNTS").menu("Contractors > Invoice Checking");
    invoice(creditBatch, credit).press("F9");
    pay();
    bill();
    apExports << exportNow(Ledger::AP);
    arExports << exportNow(Ledger::AR);

    // Paid once, and billed once under one number per tax invoice.
    const QString day = "(SELECT FKJOB FROM QVTINVOICE WHERE FKBATCH IN (" + QString::number(demo::batch::paid) + ", " +
                        QString::number(demo::batch::checked) + ", " + QString::number(demo::batch::batched) +
                        ", :CREDITBATCH))";
    const db::Params creditBatchParam{{"CREDITBATCH", creditBatch}};
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTJOB WHERE PAIDDATE IS NULL AND ID IN " + day, creditBatchParam),
              0);
    EXPECT_EQ(desk.db.lines("SELECT FKJOB FROM QVTARTRAN WHERE STATUS <> 'A' AND FKJOB IS NOT NULL GROUP BY FKJOB "
                            "HAVING COUNT(*) > 1"),
              QStringList{});
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTARTRAN WHERE STATUS = 'P'"), 0);

    // Export by export, the files, their totals and the documents agree.
    const QMap<QString, int> apSeen = test::exportedOnce(desk, Ledger::AP, apExports);
    EXPECT_EQ(apSeen.size(),
              desk.db
                  .value("SELECT COUNT(*) FROM QVTINVOICE WHERE FKBATCH IN (" + QString::number(demo::batch::paid) +
                             ", " + QString::number(demo::batch::checked) + ", " +
                             QString::number(demo::batch::batched) +
                             ", "
                             ":CREDITBATCH)",
                         creditBatchParam)
                  .integer());
    EXPECT_EQ(test::notOnce(apSeen), 0);
    const QMap<QString, int> arSeen = test::exportedOnce(desk, Ledger::AR, arExports);
    EXPECT_EQ(test::notOnce(arSeen), 0);
    // 5300 awaited its AR export when the day began.
    EXPECT_EQ(arSeen.size(),
              desk.db
                  .value("SELECT COUNT(DISTINCT IIF(ATYPE = 2, 'A' || INVNUMBER, 'J' || FKJOB)) FROM QVTARTRAN "
                         "WHERE STATUS = 'N' AND FKJOB IN " +
                             QString(day).replace("(5400", "(5300, 5400"),
                         creditBatchParam)
                  .integer());
    EXPECT_EQ(desk.db.lines("SELECT AMOUNT FROM QVTARTRAN WHERE FKJOB=:ID", {{"ID", credit}}), QStringList{"-550.00"});
}

} // namespace
