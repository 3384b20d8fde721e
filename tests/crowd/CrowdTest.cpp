// A full call centre: every operator logs calls and allocates whichever job he can get, all at the same time, while
// the accounts clerks invoice, check, pay and bill.
#include "QVT/core/board/JobBoard.h"
#include "tests/callout/Calls.h"
#include "tests/desk/Colleague.h"
#include "tests/runs/Ledgers.h"
#include "tests/support/Demo.h"

#include <deque>
#include <gmock/gmock.h>

using namespace test;
using namespace testing;

namespace {

// Under the sanitizers each program takes several times the memory, and fifty of them more than a machine has.
#ifdef __SANITIZE_ADDRESS__
constexpr int UsualOperators = 10, UsualJobs = 200;
#else
constexpr int UsualOperators = 50, UsualJobs = 1000;
#endif

int sizeFrom(const char* variable, int usual) {
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : usual;
}

/// Returns the job number that the operator gives the caller.
QString logCall(Desk& desk, const QString& call) {
    Calls::fillIn(desk.press("F6"));
    Prompt number = desk.fill("LOCATION", call).press("F9").expectDialog("Job Number Creation");
    const QString job = number.lines().filter("Job Number: ").value(0).section(' ', -1);
    number.answer("Close").expectNoDialog();
    return job;
}

void selectAnyJob(Desk& desk) {
    desk.grid("IB_QJobsUnAssigned").focus();
    // In one step, as the list changes between any two.
    desk.run([] {
        db::DataSet& jobs = boardData().IB_QJobsUnAssigned;
        if (const int count = jobs.count())
            jobs.locate("ID", db::Value(jobs.rowAt(QRandomGenerator::global()->bounded(count))["ID"]));
    });
}

/// Notes "allocated JOB|CONTRACTOR", or what stood in the way.
QString tryToAllocate(Desk& desk) {
    selectAnyJob(desk);
    if (desk.press("F8").frontCaption() == "Record Busy") {
        desk.expectDialog().answer().expectWindow("Locks for").closeWindow();
        return "job busy";
    }
    if (desk.hasDialog()) {
        desk.expectDialog("Unallocated Jobs...").answer();
        return "job gone";
    }

    // Of those who may have the job, the one whose turn it is.
    GridView list = desk.grid("IB_QContractorList");
    const QString contractor = list.texts("CID").filter(QRegularExpression("3000|3020|3110")).value(0);
    const QString job = desk.valueOf("No:");
    list.select("CID", contractor).press("F9").expectDialog("Job Allocation").answer("Print");
    if (!desk.hasDialog())
        return "allocated " + job + '|' + contractor;
    desk.expectDialog("Allocation Conflict").says("please try again").answer();
    return "contractor busy";
}

// As each logs a job before he takes one, there is always one left for him.
const QString LogAndAllocate = Colleague::teach("logAndAllocate", [](Desk& desk, const QString& call) {
    QStringList notes{"logged " + logCall(desk, call) + '|' + call};
    while (!notes.last().startsWith("allocated"))
        notes << tryToAllocate(desk);
    return notes;
});

// Fifty screens are more than one machine can paint in good time, so only the first stays on.
const QString DimScreen = Colleague::teach("dimScreen", [](Desk&, const QString&) {
    Main->setUpdatesEnabled(false);
    return QStringList();
});

const QString CountOrders = Colleague::teach(
    "countOrders", [](Desk& desk, const QString&) { return QStringList(desk.printed().size(), "order printed"); });

/// Selects the job in the invoicing window; paid jobs are listed with all stages.
void pickJob(Desk& desk, const QString& job) {
    if (desk.grid("IB_QJobsAccounts").find("ID", job) < 0)
        desk.grid("IB_QJobsAccounts").popup("View Open Jobs");
    desk.grid("IB_QJobsAccounts").select("ID", job);
}

/// Answers what authorising asks, whatever the totals say.
void authorise(Desk& desk) {
    for (int asked = 0;; ++asked) {
        desk.waitUntil([&] { return desk.hasDialog(); });
        if (desk.frontCaption() == "Confirm authority...")
            break;
        if (asked == 3)
            desk.fail("Authorising does not ask for the authority.");
        desk.expectDialog().answer("OK");
    }
    desk.expectDialog("Confirm authority...").answer("OK");
}

/// Enters each job's invoice through the wizard, with one schedule item, and authorises it.
const QString EnterInvoices = Colleague::teach("enterInvoices", [](Desk& desk, const QString& jobs) {
    for (const QString& job : jobs.split(' ')) {
        pickJob(desk, job);
        desk.press("F6").expectWindow("New Invoice Wizard");
        desk.fill("Invoice Number:", "C-" + job).fill("Amount:", "215").click("Next >>").click("Next >>");
        desk.setChecked("SWMS received", true).click("OK").expectWindow("Schedule Item");
        desk.grid().select("ICODE", "MF").press("Return");
        desk.type("1\n").click("Authorise Invoice");
        authorise(desk);
    }
    return QStringList();
});

const QString AuthoriseInvoices = Colleague::teach("authoriseInvoices", [](Desk& desk, const QString& jobs) {
    for (const QString& job : jobs.split(' ')) {
        pickJob(desk, job);
        desk.grid("IB_QJobInvoices").popup("Authorise for Payment");
        authorise(desk);
    }
    return QStringList();
});

/// Puts every authorised invoice into a new batch, and notes its ID.
const QString MakeBatch = Colleague::teach("makeBatch", [](Desk& desk, const QString&) {
    desk.menu("Contractors > Create AP Batch Voucher").expectWindow("Create Voucher Batch of Invoices");
    desk.type("Crowd").press("Return").expectDialog("Print Batch report").answer("Cancel");
    return QStringList{"batch " + desk.db.value("SELECT MAX(ID) FROM QVTVOUCHERBATCH").text()};
});

/// Checks every invoice of the batch.
const QString CheckBatch = Colleague::teach("checkBatch", [](Desk& desk, const QString& batch) {
    desk.menu("Contractors > Invoice Checking").grid("IB_QJobsAccounts").select("ID", batch);
    for (const QString& job : desk.grid("IB_QJobInvoices").texts("FKJOB"))
        desk.grid("IB_QJobInvoices").select("FKJOB", job).press("F9");
    return QStringList();
});

/// Starts the AP or the AR run and answers its questions; notes what it was asked.
QStringList startRun(Desk& desk, const QString& ledger) {
    desk.menu(ledger == "AP" ? "Contractors > Process AP Voucher(s)" : "Contractors > Process Accounts Receivables");
    QStringList notes;
    while (desk.hasDialog()) {
        const QString caption = desk.frontCaption();
        if (notes.size() == 5)
            desk.fail("The run asks without end: " + notes.join(", "));
        notes << ledger + " asked " + caption;
        desk.expectDialog().answer(caption.endsWith("Batch records exist") ? "Process Existing" : "OK");
    }
    return notes;
}
const QString StartRun = Colleague::teach("startRun", startRun);

/// The rest of each note that starts with `word`, in order.
QStringList noted(const QStringList& notes, const QString& word) {
    QStringList found = notes.filter(QRegularExpression('^' + word)).replaceInStrings(word + ' ', "");
    found.sort();
    return found;
}

} // namespace

TEST(Crowd, EachJobGetsOneNumberOneContractorAndOneAllocationRecordAndEachAmountMovesOnce) {
    const int operators = sizeFrom("QVT_CROWD_OPERATORS", UsualOperators);
    const int jobs = sizeFrom("QVT_CROWD_JOBS", UsualJobs);
    QElapsedTimer clock;
    clock.start();
    Desk desk(Sandbox::Data::Demo);
    desk.mail();
    desk.ftp();
    desk.adapter();
    desk.configure([](Settings& s) { s.UseTestFax = false; });
    desk.db.execute("UPDATE QVTJOB SET FKCONTRACTOR = :FKCONTRACTOR WHERE FKCONTRACTOR IS NULL",
                    {{"FKCONTRACTOR", demo::contractor::anchor}});
    const db::Params before{{"LAST", desk.db.value("SELECT MAX(ID) FROM QVTJOB")}};

    std::deque<Colleague> crowd;
    for (int seat = 0; seat < operators; ++seat)
        crowd.emplace_back(desk, seat % 2 ? "OP2" : "OP1", "OPERATOR");
    for (int seat = 1; seat < operators; ++seat)
        crowd[seat].work(DimScreen);
    // Two enter and authorise invoices, two check them; then two start the AP run and two the AR run at once.
    std::deque<Colleague> clerks;
    for (const char* code : {"AC1", "AC1", "AC2", "AC2"})
        clerks.emplace_back(desk, code, "ACCOUNTS").shareOutput(desk);
    std::cout << "logged in: " << clock.restart() << " ms\n";

    for (int call = 0; call < jobs; ++call)
        crowd[call % operators].async().work(LogAndAllocate, QString::number(call));
    const auto tens = [](int first, int last) {
        QStringList ids;
        for (int job = first; job <= last; job += 10)
            ids << QString::number(job);
        return ids.join(' ');
    };
    // The contractors of the other completed jobs lack an ID, and their invoices cannot be authorised.
    clerks[0].async().work(EnterInvoices, tens(demo::completed[0], demo::completed[4]));
    clerks[1].async().work(AuthoriseInvoices, tens(demo::invoiced[0], demo::invoiced[7]));
    clerks[2].async().work(CheckBatch, demo::text(demo::batch::batched));
    clerks[0].wait();
    clerks[1].wait();
    const QString batch = noted(clerks[0].work(MakeBatch).notes(), "batch").value(0);
    clerks[3].work(CheckBatch, batch);
    clerks[2].wait();
    std::cout << "invoiced and checked: " << clock.restart() << " ms\n";

    const QString runs[]{"AP", "AR", "AP", "AR"};
    for (int clerk = 0; clerk < 4; ++clerk)
        clerks[clerk].async().work(StartRun, runs[clerk]);
    QStringList asked;
    for (Colleague& clerk : clerks)
        asked << clerk.notes();
    std::cout << "runs: " << clock.restart() << " ms\n" << asked.join('\n').toStdString() << '\n';

    QStringList notes;
    for (Colleague& colleague : crowd)
        notes << colleague.work(CountOrders).notes();
    std::cout << "operators: " << clock.restart() << " ms\n";
    for (const char* conflict : {"job busy", "job gone", "contractor busy"})
        std::cout << conflict << ": " << notes.count(conflict) << '\n';

    // What the operators were told is what is stored, no more and no less.
    const QStringList logged = noted(notes, "logged"), allocated = noted(notes, "allocated");
    EXPECT_EQ(logged.size(), jobs);
    EXPECT_EQ(desk.db.lines("SELECT ID, LOCATION FROM QVTJOB WHERE ID > :LAST ORDER BY 1", before), logged);
    for (const QString sql : {"SELECT ID, FKCONTRACTOR FROM QVTJOB WHERE ID > :LAST",
                              "SELECT FKJOB, FKCONTRACTOR FROM QVTCONTRACTORRESP WHERE FKJOB > :LAST",
                              "SELECT FKJOB, FKCONTRACTOR FROM QVTJOBCOMMENTS WHERE FKJOB > :LAST"})
        EXPECT_EQ(desk.db.lines(sql + " ORDER BY 1", before), allocated) << sql.toStdString();
    EXPECT_EQ(notes.count("order printed"), jobs);
    EXPECT_THAT(desk.db.lines("SELECT ROWID, USERNAME FROM QVTLOCKTABLE WHERE CONFLICT = 0"), IsEmpty());

    // What the AR runs found paid only after they began is billed by the next; then both ledgers are exported.
    desk.login("AC2", "ACCOUNTS").menu("Contractors > Invoice Checking");
    std::cout << startRun(desk, "AR").join('\n').toStdString() << '\n';
    const QMap<QString, int> apSeen = exportedOnce(desk, Ledger::AP, {exportNow(desk, Ledger::AP)});
    const QMap<QString, int> arSeen = exportedOnce(desk, Ledger::AR, {exportNow(desk, Ledger::AR)});
    std::cout << "billed and exported: " << clock.restart() << " ms\n";

    // Each contractor paid once, each client billed once under one number, and each exported once.
    const db::Params day{{"BATCH", batch}};
    const QString ofDay = " FROM QVTINVOICE I JOIN QVTJOB J ON J.ID = I.FKJOB WHERE I.FKBATCH IN (" +
                          QString::number(demo::batch::paid) + ", " + QString::number(demo::batch::checked) + ", " +
                          QString::number(demo::batch::batched) + ", :BATCH)";
    const int invoices = desk.db.value("SELECT COUNT(*)" + ofDay, day).integer();
    EXPECT_EQ(invoices, 8 * 5 + 5);
    EXPECT_EQ(desk.db.value("SELECT COUNT(*)" + ofDay + " AND J.PAIDDATE IS NOT NULL", day), invoices);
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTBATCHES"), 0) << "nothing is left queued";
    EXPECT_EQ(desk.db.lines("SELECT PROCESSED, ARABORTED FROM QVTVOUCHERBATCH WHERE ID IN (" +
                                QString::number(demo::batch::paid) + ", " + QString::number(demo::batch::checked) +
                                ", " + QString::number(demo::batch::batched) +
                                ", :BATCH)"
                                " GROUP BY 1, 2",
                            day),
              QStringList{"Y|N"});
    // Client 1010 is billed within the group, without a tax invoice.
    EXPECT_EQ(desk.db.value("SELECT COUNT(*)" + ofDay +
                                " AND (SELECT COUNT(*) FROM QVTARTRAN A WHERE A.FKJOB = J.ID AND A.STATUS <> 'A') <>"
                                " IIF(J.FKCLIENT = " +
                                QString::number(demo::client::schools) + ", 0, 1)",
                            day),
              0)
        << "each job is billed once";
    QMap<QString, int> sent;
    for (const ReceivedMail& mail : desk.mail().mails())
        for (const ReceivedMail::File& file : mail.attachments)
            ++sent[file.name];
    EXPECT_EQ(notOnce(sent), 0) << QStringList(sent.keys()).join(' ').toStdString();
    const int paidNow =
        desk.db.value("SELECT COUNT(*)" + ofDay + " AND I.FKBATCH <> " + demo::text(demo::batch::paid), day).integer();
    for (const QString& job :
         desk.db.lines("SELECT I.FKJOB" + ofDay + " AND I.FKBATCH <> " + demo::text(demo::batch::paid), day))
        EXPECT_TRUE(QFile::exists(desk.document("Accounts/RCTI-0" + job + ".pdf"))) << job.toStdString();
    // Contractors and clients who want paper have it printed.
    const auto printed = [&](const QString& title) {
        return desk.printed().filter(QRegularExpression("\\d{4} " + title + "\\.pdf$")).size();
    };
    EXPECT_EQ(QStringList(sent.keys()).filter("RCTI-").size() + printed("Recipient Created Tax Invoice"), paidNow);

    EXPECT_EQ(notOnce(apSeen), 0);
    EXPECT_EQ(apSeen.size(), invoices);
    EXPECT_EQ(notOnce(arSeen), 0);
    const auto taxInvoices = [&](const QString& batches) {
        return desk.db
            .value("SELECT COUNT(DISTINCT IIF(A.ATYPE = 2, 'A' || A.INVNUMBER, 'J' || A.FKJOB)) FROM QVTARTRAN A "
                   "JOIN QVTINVOICE I ON I.FKJOB = A.FKJOB WHERE A.STATUS = 'N' AND I.FKBATCH IN (" +
                       batches + ", :BATCH)",
                   day)
            .integer();
    };
    // 5300 awaited its AR export when the day began.
    EXPECT_EQ(arSeen.size(), taxInvoices("5300, 5400, 5500, 5600"));
    EXPECT_EQ(QStringList(sent.keys()).filter("TaxInvoice-").size() + printed("Tax Invoice"),
              taxInvoices("5400, 5500, 5600"));
}
