#include "tests/walkthrough/Road.h"

#include "QVT/core/startup/CommandLine.h"
#include "QVT/dispatch/DocumentFiles.h"
#include "lib/platform/Deployment.h"
#include "tests/support/Paths.h"
#include "tests/support/Pdf.h"
#include "tests/support/Screen.h"

namespace test {
namespace {

QString wordsOf(const QString& pdf) {
    return Pdf(pdf).text().simplified();
}

QByteArray transcript(const ReceivedMail& mail) {
    QString text;
    for (const auto& [name, value] : mail.headers.asKeyValueRange())
        text += name + ": " + value + '\n';
    for (const ReceivedMail::File& file : mail.attachments)
        text += "Attached: " + file.name + '\n';
    return (text + '\n' + mail.text).toUtf8();
}

} // namespace

Road::Road(const QString& folder, Sandbox::Data data) : Desk(data), folder_(buildPath(folder)) {
    folder_.removeRecursively();
    profile.setVariable("QVT_SCREENSHOTS", folder_.absolutePath());
    mail();
    ftp();
    adapter();
    configure([](Settings& stored) { stored.UseTestFax = false; });
    // Every window on the way shows whole on the desk's screen; each fault is told once.
    lookAtEachWindow([this](QWidget& window) {
        for (const QString& fault : offScreenIn(window) + crampedIn(window))
            if (const QString told = describe(window) + ": " + fault; !misfits_.contains(told)) {
                misfits_ << told;
                ADD_FAILURE() << told.toStdString();
            }
    });
}

void Road::travel(const Call& call) {
    login("ADM", "RDB$ADMIN");
    menu("File > User Administration > User List").expectWindow("User List");
    addUser(NewOperator);
    picture("users");
    click("Close");

    login("OP1", "OPERATOR");
    logCall(call);
    allocate(call);
    broadcastWork();
    attendAndComplete();

    login("AC1", "ACCOUNTS");
    enterInvoice(call);
    authorise();
    batch(call);

    login("AC2", "ACCOUNTS");
    check();
    pay();
    // The AR export takes only batches whose AP export has been made.
    upload("Create AP Export files", "ap-export");
    bill();
    upload("Create AR Export Files", "ar-export");
    seeFinalised();

    login("MGR", "MANAGER");
    menu("Reports > Print Options").expectWindow("Report Options");
    choose("cbRptName", "00: Main").choose("cbSelectDates", "All Dates");
    picture("print-options");
    click("Preview").expectDialog("Large Report Warning").answer("Continue");
    expectWindow("Report Preview : Main Job Report");
    picture("main-report");
    closeWindow().click("BitBtn3");
    keepDocuments();
}

void Road::addUser(const Person& person) {
    click("Add User").expectWindow("Add user").fill("User name:", person.code);
    fill("First name:", person.first).fill("Last Name:", person.last);
    fill("Email:", (person.first + '.' + person.last + "@kelbo.example.org").toLower());
    click("OK").expectDialog("Confirm").says("Confirm add new user?").answer("Yes");
    if (person.role != "MANAGER")
        grid("IB_QPrivileges").select("RDB$ROLE_NAME", person.role).popup("Grant this Role");
}

void Road::firstLogin(const Person& person) {
    start().enterLogin(person.code, person.role, platform::deployment("Users/InitialPassword"));
    // On a password that the administrator gave him, the server lets him in only as MANAGER, which asks no role of
    // the day; nothing of his has expired.
    expectDialog("Login Downgraded").answer();
    if (!dmLocalStore->SessionConnected || dmLocalStore->roleName() != "MANAGER")
        fail(person.code + " did not log in as MANAGER.");
    menu("File > User Administration > Edit Logon").expectWindow("Edit My logon details");
    fill("Password:", person.password).fill("Confirm:", person.password).click("OK");
    // The sister product has no such login, so nothing there is to change.
    expectDialog("Password Changed").says("Your system password has now been changed").answer();
    site.passwords[loginOf(person.code)] = person.password;
    login(person.code, person.role);
}

void Road::broadcastWork() {
    menu("Reports > Batch Transmissions > Broadcast Contractor's Work");
    picture("broadcast");
    expectDialog("Broadcast Current Work Reports").answer();
    while (frontCaption().startsWith("Report Preview : Contractor Current Work"))
        closeWindow();
    // What was not mailed stays queued for a fax.
    if (frontCaption() == "Batch Processing")
        expectDialog("Batch Processing").answer();
    waitUntil([] { return Main->emailThreads() == 0; });
}

QString Road::printReport(const QString& name, const QString& dates) {
    menu("Reports > Print Options").expectWindow("Report Options");
    choose("cbRptName", name).choose("cbSelectDates", dates);
    // The third of the Save buttons, beside Print.
    click("BtnSavePDF");
    folder_.mkpath("reports");
    const QString path = folder_.filePath("reports/" + name.left(2) + ".pdf");
    expectDialog().enter(path).answer();
    click("BitBtn3");
    return wordsOf(path);
}

void Road::logCall(const Call& call) {
    picture("board");
    press("F6").type(call.site).press("F2");
    picture("site");
    press("Return");
    if (call.caller.isEmpty())
        press("F2").press("Return");
    else
        type(call.caller + "\t5550 0100");
    tabTo("Trade:");
    type(call.trade + '\n' + call.workType + '\n');
    tabTo("Response:");
    type("2h\n").press("F2").press("Return");
    // The contact's choice moves on to the order number, and two Tabs lead past the event number to the problem, as
    // the README says.
    if (!isFocused("ORDERNO"))
        fail("The contact's choice moves on to " + focused() + ", not to the order number");
    type(call.orderNo).press("Tab", 2);
    if (!isFocused("PROBLEM"))
        fail("Two Tabs from the order number lead to " + focused() + ", not to the problem");
    type(call.problem).press("Tab");
    if (!isFocused("LOCATION"))
        fail("Tab from the problem leads to " + focused() + ", not to its location");
    type(call.location);
    picture("call-out");
    press("F9");
    picture("job-number");
    expectDialog("Job Number Creation").answer();
    job = db.value("SELECT MAX(ID) FROM QVTJOB").integer();
}

void Road::allocate(const Call& call) {
    arrowTo("ID", job);
    press("F8");
    tabTo("IB_QContractorList");
    if (call.contractor != 0)
        arrowTo("CID", call.contractor);
    picture("allocation");
    press("F9");
    picture("purchase-order");
    expectDialog("Job Allocation").answer();
    waitUntil([] { return Main->emailThreads() == 0; });
}

void Road::attendAndComplete() {
    press("Shift+F5");
    arrowTo("ID", job);
    popup("Toggle Flags   ----> > Mark Job Attended");
    picture("attended");
    expectDialog("Mark Job Attended").answer();
    popup("Toggle Flags   ----> > Mark Job Complete").expectDialog("Mark Job Complete").answer();
    picture("completed");
}

void Road::enterInvoice(const Call& call) {
    arrowTo("ID", job);
    press("F6").expectWindow("New Invoice Wizard");
    tabTo("Invoice Number:");
    type(call.docket + '\t' + call.amount);
    picture("invoice");
    // A button's letter presses it after a short blink.
    press("Alt+N").waitUntil([this] { return isFocused("Commission Notes"); });
    type(call.workDone);
    picture("invoice-notes");
    press("Alt+N").waitUntil([this] { return button("SWMS received").visible; });
    tabTo("SWMS received");
    press("Space");
    picture("invoice-approvals");
    press("Return").expectWindow("Schedule Item");
    picture("schedule-items");
    for (bool first = true; const auto& [code, quantity] : call.items) {
        if (!std::exchange(first, false))
            press("Ins");
        arrowTo("ICODE", code);
        press("Return").type(quantity + '\n');
    }
    picture("invoice-items");
}

void Road::authorise() {
    press("Alt+A").waitUntil([this] { return hasDialog(); });
    picture("authorise");
    expectDialog("Confirm authority...").answer();
    waitUntil([] { return Main->emailThreads() == 0; });
}

void Road::batch(const Call& call) {
    menu("Contractors > Create AP Batch Voucher").type(call.batchNote);
    picture("batch");
    press("Return").expectDialog("Print Batch report").answer();
}

void Road::check() {
    press("F8");
    arrowTo("ID", db.value("SELECT FKBATCH FROM QVTINVOICE WHERE FKJOB=:JOB", {{"JOB", job}}));
    // Two Tabs, as the README says.
    press("Tab", 2);
    if (!isFocused("IB_QJobInvoices"))
        fail("Two Tabs do not lead from the batches to their invoices");
    // The batch also holds the demo's invoices that were waiting for one.
    for (int left = grid().rowCount(); left > 0; --left)
        press("F9").press("Down");
    press("Ctrl+S");
    picture("checked");
    press("Ctrl+Home");
    tabTo("IB_QJobsAccounts", "Shift+Tab");
}

void Road::pay() {
    menu("Contractors > Process AP Voucher(s)");
    picture("ap-run");
    expectDialog("Broadcast Recipient Created Invoices").answer();
    picture("paid");
}

void Road::bill() {
    menu("Contractors > Process Accounts Receivables");
    picture("ar-run");
    expectDialog("Broadcast Tax Invoices").answer();
    picture("billed");
}

void Road::upload(const QString& command, const QString& name) {
    popup(command);
    picture(name);
    press("Return").expectDialog("Export Complete").answer();
    picture(name + "-uploaded");
    expectDialog("Upload Success").answer();
}

void Road::seeFinalised() {
    press("F5");
    tabTo("IB_QJobsAccounts");
    popup("View Finalised Jobs").press("Ctrl+End");
    arrowTo("ID", job);
    picture("finalised");
}

void Road::keepDocuments() {
    for (const char* folder : {"documents", "printed", "mails", "exports", "uploads"})
        folder_.mkpath(folder);
    const auto keep = [this](const QString& name, const QByteArray& bytes) {
        writeFile(folder_.filePath(name), bytes);
    };
    for (QDirIterator pdfs(settings.DataDir, {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories); pdfs.hasNext();) {
        const QFileInfo pdf = pdfs.nextFileInfo();
        keep("documents/" + pdf.fileName(), readFile(pdf.filePath()));
    }
    for (int number = 0; const QString& path : printed())
        keep(QString("printed/%1.pdf").arg(++number, 2, 10, QChar('0')), readFile(path));
    for (int number = 0; const ReceivedMail& received : mail().mails()) {
        const QString name = QString("mails/%1").arg(++number, 2, 10, QChar('0'));
        keep(name + ".txt", transcript(received));
        if (!received.html.isEmpty())
            keep(name + ".html", received.html.toUtf8());
    }
    for (const Upload& upload : ftp().uploads())
        keep("uploads/" + QFileInfo(upload.path).fileName(), upload.bytes);
    keep("uploads/AR.xml", adapter().requests().value(0).body);
    for (const QFileInfo& file : QDir(settings.SAPExportDir).entryInfoList(QDir::Files))
        keep("exports/" + file.fileName(), readFile(file.filePath()));
}

QStringList Road::rolesOf(const QString& code) {
    return db.lines("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES WHERE RDB$USER=:LOGIN AND "
                    "RDB$PRIVILEGE='M' ORDER BY 1",
                    {{"LOGIN", loginOf(code)}});
}

QString Road::stored(const QString& columns) {
    return db
        .lines("SELECT " + columns + " FROM QVTJOB J JOIN QVTINVOICE I ON I.FKJOB=J.ID WHERE J.ID=:JOB", {{"JOB", job}})
        .value(0);
}

QString Road::purchaseOrder() const {
    return wordsOf(document("CallCentre/PO-" + sevenDigits(job) + ".pdf"));
}

QString Road::rcti() const {
    return wordsOf(document("Accounts/RCTI-" + sevenDigits(job) + ".pdf"));
}

QString Road::taxInvoice() {
    return wordsOf(document("Accounts/" + taxInvoiceName()));
}

QString Road::taxInvoiceName() {
    return "TaxInvoice-QVT" + sevenDigits(stored("I.ID").toLongLong()) + ".pdf";
}

QList<ReceivedMail> Road::jobMails() {
    QList<ReceivedMail> mails = mail().mails();
    mails.removeIf([this, invoice = taxInvoiceName()](const ReceivedMail& mail) {
        return !mail.subject().contains(QString::number(job)) && mail.attachments.value(0).name != invoice;
    });
    return mails;
}

void Road::tabTo(const QString& field, const QString& key) {
    for (int presses = 0; !isFocused(field); ++presses) {
        if (presses == 40)
            fail("The Tab key does not lead to " + field);
        press(key);
    }
}

void Road::arrowTo(const QString& column, const db::Value& value) {
    const GridView list = grid();
    const int row = list.find(column, value);
    if (row < 0)
        fail(QString("The list has no %1 %2.").arg(column, value.text()));
    press(row < list.currentRow() ? "Up" : "Down", std::abs(row - list.currentRow()));
}

QString Road::picture(const QString& name) {
    return screenshot(QString("%1-%2").arg(++pictures_, 2, 10, QChar('0')).arg(name));
}

} // namespace test
