#include "QVT/accounts/export/Export.h"
#include "lib/platform/net/Network.h"
#include "tests/allocation/CallCentre.h"
#include "tests/outages/Ledgers.h"
#include "tests/support/Demo.h"
#include "tests/support/FullDisk.h"

using namespace test;
using namespace testing;
using namespace std::chrono_literals;

namespace {

/// Each lasts until what it returns is destroyed.
using Outage = QScopeGuard<std::function<void()>>;

Outage down(Receiver& server) {
    server.stop();
    return Outage([&server] { server.start(); });
}

Outage hanging(Receiver& server) {
    server.hang();
    const auto usual = platform::networkTimeout();
    platform::setNetworkTimeout(1s);
    return Outage([&server, usual] {
        platform::setNetworkTimeout(usual);
        server.resume();
    });
}

/// Permissions do not stop root, but a file in the folder's place does.
Outage unwritable(const QString& folder) {
    QDir(folder).removeRecursively();
    EXPECT_TRUE(QFile(folder).open(QIODevice::WriteOnly));
    return Outage([folder] {
        QFile::remove(folder);
        QDir().mkpath(folder);
    });
}

Outage refusingLogin(Receiver& server) {
    server.requireLogin("qvt", "changed");
    return Outage([&server] { server.admitAnyone(); });
}

struct ServerFault {
    Outage (*begin)(Receiver&);
    const char* reason; ///< as the user reads it
};

const ServerFault serverDown{down, "Failed to connect to 127.0.0.1"};
const ServerFault serverHangs{hanging, "The server 127.0.0.1 does not answer"};

TEST(Outages, AnApRunPaysOnlyWhatHasLeft) {
    AccountsDesk desk;
    desk.login("AC2", "ACCOUNTS");
    {
        const Outage outage = unwritable(desk.document("Accounts"));
        desk.menu(payable.command).expectDialog(payable.confirmation).answer("OK");
        desk.expectDialog("AP Broadcast Error").says("8 errors").says("File could not be created").answer();
        EXPECT_EQ(desk.db.lines(payable.booksSql), QStringList{"N|Y|0|0"});
    }
    // A server that lets its time-out go by stops the run at the first mail: the others would wait as long.
    const std::pair<ServerFault, const char*> faults[]{
        {serverDown, "5 errors"}, {serverHangs, "4 records are left queued"}, {{refusingLogin, "535"}, "5 errors"}};
    for (const auto& [fault, errors] : faults) {
        const Outage outage = fault.begin(desk.mail());
        QElapsedTimer running;
        running.start();
        desk.repeat(payable).expectDialog("AP Broadcast Error").says(errors).says(fault.reason).answer();
        EXPECT_LT(running.elapsed(), 4000) << "one time-out of a second, not one for each of the five mails";
        EXPECT_EQ(desk.db.lines(payable.booksSql), QStringList{"N|Y|3|3"}) << "only the printed ones";
    }
    desk.repeat(payable).expectNoDialog();
    desk.expectSettled(payable);
    EXPECT_EQ(desk.mailed(), desk.expectedMail(payable));
}

TEST(Outages, AnArRunBillsOnlyWhatHasLeft) {
    AccountsDesk desk;
    const auto billed = [&] {
        return desk.db.lines("SELECT FKJOB FROM QVTARTRAN WHERE STATUS='N' AND FKJOB BETWEEN :JOB AND :JOB2",
                             {{"JOB", demo::paid[0]}, {"JOB2", demo::paid[7]}});
    };
    desk.login("AC2", "ACCOUNTS");
    {
        const Outage outage = unwritable(desk.document("Accounts"));
        desk.menu(receivable.command).expectDialog(receivable.confirmation).answer("OK");
        desk.expectDialog("AR Broadcast Error").says("File could not be created").answer();
        EXPECT_EQ(billed(), QStringList{});
    }
    {
        const Outage outage = hanging(desk.mail());
        desk.repeat(receivable)
            .expectDialog("AR Broadcast Error")
            .says(serverHangs.reason)
            .says("6 records are left")
            .answer();
        EXPECT_EQ(billed(), QStringList{}) << "the run stops at its first mail, and sends no summary";
    }
    desk.repeat(receivable, "Reset and Continue").expectNoDialog();
    desk.expectSettled(receivable);
    EXPECT_EQ(desk.mailed(), desk.expectedMail(receivable));
}

TEST(Outages, ADocumentThatDoesNotFitOnTheDiskIsNeitherSentNorBookedAndGoesWholeOnceThereIsRoom) {
    QVT_NEEDS_FULL_DISK();
    AccountsDesk desk;
    desk.login("AC2", "ACCOUNTS");
    FullDisk disk(desk.document(""), 16 * 1024);
    const auto billed = [&] {
        return desk.db.value("SELECT COUNT(*) FROM QVTARTRAN WHERE STATUS='N' AND FKJOB BETWEEN :JOB AND :JOB2",
                             {{"JOB", demo::paid[0]}, {"JOB2", demo::paid[7]}});
    };

    desk.menu(payable.command).expectDialog(payable.confirmation).answer("OK");
    desk.expectDialog("AP Broadcast Error").says("8 errors").says("No space left on device").answer();
    EXPECT_EQ(desk.db.lines(payable.booksSql), QStringList{"N|Y|0|0"});
    desk.menu(receivable.command).expectDialog(receivable.confirmation).answer("OK");
    desk.expectDialog("AR Broadcast Error").says("No space left on device").answer();
    EXPECT_EQ(billed(), 0);
    EXPECT_EQ(desk.mailed(), QStringList{});

    disk.makeRoom();
    desk.repeat(payable).expectNoDialog();
    desk.repeat(receivable).expectNoDialog();
    EXPECT_EQ(desk.db.lines(payable.booksSql), payable.books);
    EXPECT_EQ(desk.db.lines(receivable.booksSql), receivable.books);
    EXPECT_EQ(desk.queued(), 0);
    EXPECT_EQ(desk.printed().size(), payable.printed + receivable.printed);
    EXPECT_EQ(desk.mailed(), desk.expectedMail(payable) + desk.expectedMail(receivable));
    for (const ReceivedMail& mail : desk.mail().mails())
        for (const ReceivedMail::File& file : mail.attachments)
            EXPECT_TRUE(file.bytes.endsWith("%%EOF\n"))
                << file.name.toStdString() << " cut off at " << file.bytes.size();
}

/// Takes the ledger's export through every fault, and then uploads it.
void exportThroughFaults(Desk& desk, Ledger ledger, Receiver& server, const QString& error, const char* refusal) {
    const auto create = [&]() -> Driver& {
        return desk.grid("IB_QJobsAccounts")
            .popup(ledger == Ledger::AP ? "Create AP Export files" : "Create AR Export Files");
    };
    const auto exports = [&] { return desk.db.lines("SELECT ID FROM QVTBATCHESLOG WHERE ID>10000"); };
    desk.login("AC2", "ACCOUNTS").menu("Contractors > Invoice Checking");
    {
        const Outage outage = unwritable(settings.SAPExportDir);
        create().expectDialog("Export Error").says("Export folder is not accessible").answer();
        EXPECT_EQ(exports(), QStringList{});
    }
    {
        const Outage outage = down(server);
        create().click("OK").expectDialog("Export Complete").answer();
        desk.expectDialog().says(error).says(serverDown.reason).answer();
    }
    auto batches = desk.popup("View Export Batches").expectWindow("Export Batches").grid();
    batches.select("ID", exports().value(0).toLongLong());
    for (const ServerFault& fault : {serverHangs, {refusingLogin, refusal}}) {
        const Outage outage = fault.begin(server);
        batches.popup("Upload Export File");
        // A post that was never answered may have been taken: the next one asks first.
        if (ledger == Ledger::AR && fault.begin == refusingLogin)
            desk.expectDialog("Upload Interrupted").answer("OK");
        Prompt message = desk.expectDialog();
        EXPECT_FALSE(message.lines().join(' ').contains(settings.SOAPpWord));
        message.says(error).says(fault.reason).answer();
    }
    batches.popup("Upload Export File").expectDialog("Upload Success").answer();
    EXPECT_EQ(exports().size(), 1);
}

TEST(Outages, AnApExportIsMadeOnceAndUploadedLater) {
    Desk desk(Sandbox::Data::Demo);
    exportThroughFaults(desk, Ledger::AP, desk.ftp(), "FTP Error", "530");
    ASSERT_EQ(desk.ftp().uploads().size(), 1);
    EXPECT_TRUE(desk.ftp().uploads()[0].bytes.contains("2675.20"));
}

TEST(Outages, AnArExportIsMadeOnceAndUploadedLater) {
    Desk desk(Sandbox::Data::Demo);
    exportThroughFaults(desk, Ledger::AR, desk.adapter(), "HTTP Error", "401");
    ASSERT_FALSE(desk.adapter().requests().isEmpty());
    EXPECT_TRUE(desk.adapter().requests().last().body.contains("<totalBatchAmt>2683.78<"));
}

TEST(Outages, AnOrderThatDidNotLeaveIsNamedAndNotRecordedAsSent) {
    constexpr qint64 Job = demo::unallocated[0], OtherJob = demo::unallocated[2], Anchor = demo::contractor::anchor;
    CallCentre desk;
    desk.mail();
    // With one address there is one mail, and so one message.
    desk.db.execute("UPDATE QVTCONTACTCONT SET EMAIL=NULL");
    desk.login("OP1", "OPERATOR");
    const auto allocate = [&](qint64 job) -> Driver& {
        return desk.offer(job, Anchor).press("F9").expectDialog("Job Allocation").answer("Fax'n Email");
    };
    const auto emailAgain = [&]() -> Driver& {
        return desk.pickAllocated(Job)
            .popup("Email Order to Contractor")
            .expectDialog("Email contractor...")
            .answer("OK");
    };
    const auto lastComment = [&] { return desk.rowsOf(Job, "QVTJOBCOMMENTS", "COMMENT").last().toStdString(); };
    {
        const Outage outage = down(desk.mail());
        allocate(Job).waitUntil([&] { return desk.hasDialog(); });
        desk.expectDialog().says("Order No: 0413000").says("could not be e-mailed").says(serverDown.reason).answer();
        EXPECT_EQ(desk.job(Job, "FKCONTRACTOR, JOBPRINTED"), "3000|Y");
    }
    for (const ServerFault& fault : {serverDown, serverHangs, {refusingLogin, "535"}}) {
        const Outage outage = fault.begin(desk.mail());
        emailAgain().expectDialog().says("Order No: 0413000").says(fault.reason).answer();
        EXPECT_EQ(desk.job(Job, "JOBPRINTED"), "Y");
        EXPECT_THAT(lastComment(), AllOf(HasSubstr("email attempt failed"), HasSubstr(fault.reason)));
    }
    {
        const Outage outage = unwritable(desk.document("CallCentre"));
        desk.expectException("File could not be created");
        allocate(OtherJob).expectDialog("File Creation Error").answer();
        desk.expectDialog("Fax Failed").says(demo::text(OtherJob) + " has not been transmitted").answer();
        EXPECT_EQ(desk.job(OtherJob, "FKCONTRACTOR, JOBPRINTED"), "3000|Y");
    }
    emailAgain().expectNoDialog();
    EXPECT_EQ(desk.job(Job, "JOBPRINTED"), "N");
    EXPECT_EQ(lastComment(), "Purchase Order emailed.");
    EXPECT_EQ(desk.mail().mails().size(), 1);
}

} // namespace
