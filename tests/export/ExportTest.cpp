#include "QVT/accounts/export/Export.h"
#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"

using testing::HasSubstr;
using testing::Not;

namespace {

/// In the demo data voucher batch 5400 awaits its AP export, and 5300 its AR export.
struct Export : testing::Test {
    Export() {
        desk.ftp();
        desk.adapter();
        desk.login("AC1", "ACCOUNTS");
    }

    db::Transaction& work() { return dmLocalStore->IB_TransactionBatches; }
    test::Driver& start(Ledger ledger) {
        return desk.run([=, this] { CreateExportfiles(work(), ledger); });
    }
    test::GridView browse() {
        return desk.run([this] { ViewExportBatches(work()); }).expectWindow("Export Batches").grid();
    }
    db::Value exportOf(int voucher, Ledger ledger) {
        return desk.db.value("SELECT " + exportLinkColumn(ledger) + " FROM QVTVOUCHERBATCH WHERE ID=:ID",
                             {{"ID", voucher}});
    }
    QStringList logRow(qint64 id) {
        return desk.db.lines("SELECT BTYPE, BATCHCOUNT, RECCOUNT, EXPTOTAL FROM QVTBATCHESLOG WHERE ID=:ID",
                             {{"ID", id}});
    }
    QStringList files() { return QDir(settings.SAPExportDir).entryList(QDir::Files | QDir::Hidden); }

    test::Desk desk{test::Sandbox::Data::Demo};
};

TEST_F(Export, ApGoesByFtpWithoutHeldInvoicesAndOnlyOnce) {
    desk.db.execute("UPDATE QVTINVOICE SET INVTYPE=2 WHERE FKJOB=:FKJOB", {{"FKJOB", demo::paid[4]}});
    const QDate made =
        desk.db.value("SELECT RCDCREATE FROM QVTVOUCHERBATCH WHERE ID=:ID", {{"ID", demo::batch::paid}}).date();
    start(Ledger::AP).choose("By cut-off date").fill("Cut-off Date (inclusive)", made.addDays(-1).toString("ddMMyy"));
    desk.click("OK");
    EXPECT_TRUE(exportOf(demo::batch::paid, Ledger::AP).isNull());

    start(Ledger::AP).choose("By cut-off date").fill("Cut-off Date (inclusive)", made.toString("ddMMyy"));
    desk.screenshot("export-wizard");
    desk.click("OK").expectDialog("Export Complete").says("AP export files").answer();
    desk.expectDialog("Upload Success").answer();

    const qint64 id = exportOf(demo::batch::paid, Ledger::AP).integer();
    EXPECT_EQ(logRow(id), QStringList{"4|1|7|1944.80"}) << "the held invoice counts in the export that carries it";
    const test::Upload upload = desk.ftp().uploads().value(0);
    EXPECT_EQ(upload.path, "/in/accounts_payable/" + exportName(Ledger::AP, id) + ".int");
    EXPECT_EQ(upload.bytes.size(), 16 * 202);
    EXPECT_THAT(upload.bytes.toStdString(), HasSubstr("000016      1944.80"));
    EXPECT_THAT(upload.bytes.toStdString(), HasSubstr("00000510200" + std::string(33, ' ') + "HLT-UR"));
    EXPECT_THAT(upload.bytes.toStdString(), HasSubstr("00000510100" + std::string(33, ' ') + "JUS-UR"));
    start(Ledger::AP).expectDialog("No Batches available").answer();
}

TEST_F(Export, ArSucceedsOnlyWhenTheAdapterAcceptsIt) {
    desk.configure([](Settings& s) { s.SOAPpWord = "se&cret"; });
    desk.adapter().answer(200, "Refused sap-password=se%26cret");
    start(Ledger::AR).click("OK").expectDialog("Export Complete").answer();
    EXPECT_THAT(desk.expectDialog().says("Refused").lines().join(' ').toStdString(), Not(HasSubstr("cret")));
    desk.expectDialog().answer();

    const qint64 id = exportOf(demo::batch::billed, Ledger::AR).integer();
    EXPECT_EQ(logRow(id), QStringList{"5|1|7|2683.78"});
    const test::HttpRequest request = desk.adapter().requests().value(0);
    EXPECT_EQ(request.query["sap-password"], "se&cret");
    EXPECT_THAT(request.body.toStdString(), HasSubstr("<totalBatchAmt>2683.78<"));

    auto batches = browse().select("ID", id);
    desk.screenshot("export-batches");
    EXPECT_EQ(batches.text("Export Total"), "2,683.78");
    EXPECT_FALSE(desk.popupItem("Reset this Batch").enabled);
    desk.adapter().answer(500, "Broken");
    batches.popup("Upload Export File").expectDialog().says("HTTP Error").answer();
    desk.adapter().answer(200, "<p>Message accepted</p>");
    batches.popup("Upload Export File").expectDialog("Upload Success").says("via SOAP").answer();

    desk.configure([](Settings& s) { s.UseSOAP = false; });
    desk.ftp().refuse({"accounts_receivable"});
    batches.popup("Upload Export File").expectDialog("Upload Again").answer("OK");
    desk.expectDialog().says("FTP Error").answer();
    desk.ftp().refuse({});
    batches.popup("Upload Export File").expectDialog("Upload Again").answer("OK");
    desk.expectDialog("Upload Success").answer();
    EXPECT_TRUE(desk.ftp().uploads().value(0).bytes.startsWith("ARB"));

    desk.setMarker("APARAbort.txt");
    for (const bool soap : {false, true}) {
        desk.configure([=](Settings& s) { s.UseSOAP = soap; });
        batches.popup("Upload Export File").expectDialog().says("was not sent").answer();
    }
    EXPECT_EQ(desk.ftp().uploads().size() + desk.adapter().requests().size(), 4);

    batches.popup("Print Completion Report").closeWindow();
}

TEST_F(Export, AFailureIsReportedAndUploadsNothing) {
    const QString folder = settings.SAPExportDir;
    desk.configure([](Settings& s) { s.SAPExportDir += "/missing"; });
    start(Ledger::AP).expectDialog("Export Error").answer();
    desk.configure([&](Settings& s) { s.SAPExportDir = folder; });

    desk.db.held().lock("QVTVOUCHERBATCH", demo::batch::paid);
    start(Ledger::AP).click("OK").expectDialog("Processing Error").answer().expectNoDialog();
    desk.db.held().rollback();
    EXPECT_TRUE(exportOf(demo::batch::paid, Ledger::AP).isNull());

    // A folder in the file's place makes the write fail.
    const qint64 id = desk.db.value("SELECT GEN_ID(GEN_QVTBATCHESLOG_ID, 0) + 10 FROM RDB$DATABASE").integer();
    QDir().mkdir(exportPath(Ledger::AP, id, ".int"));
    start(Ledger::AP).click("OK").expectDialog("Processing Error").answer().expectNoDialog();
    desk.run([this] { work().commit(); });
    EXPECT_EQ(logRow(id), QStringList{"4|1|8|"});
    EXPECT_EQ(files(), QStringList{});
    EXPECT_TRUE(desk.ftp().uploads().isEmpty());

    QDir().rmdir(exportPath(Ledger::AP, id, ".int"));
    auto batches = browse().select("ID", id);
    batches.popup("Upload Export File").expectDialog().says("does not exist.. nothing to do.").answer();
    batches.popup("Re-Process Export File").expectDialog("Export Complete").answer();
    EXPECT_EQ(batches.text("Export Total"), "2,675.20");
    EXPECT_EQ(files(), QStringList{exportName(Ledger::AP, id) + ".int"});
}

TEST_F(Export, AnUploadCutOffInTheMiddleIsAskedAboutBeforeTheNext) {
    desk.ftp().cutAfter(600);
    start(Ledger::AP).click("OK").expectDialog("Export Complete").answer();
    test::Prompt error = desk.expectDialog("Upload Error").says("FTP Error");
    desk.screenshot("upload-error");
    error.answer();
    const qint64 id = exportOf(demo::batch::paid, Ledger::AP).integer();
    EXPECT_EQ(desk.db.lines("SELECT UPLOADSTARTED IS NOT NULL, UPLOADED FROM QVTBATCHESLOG WHERE ID=:ID", {{"ID", id}}),
              QStringList{"Y|"});

    desk.ftp().cutNothing();
    auto batches = browse().select("ID", id);
    batches.popup("Upload Export File").expectDialog("Upload Interrupted").answer("OK");
    desk.expectDialog("Upload Success").answer();
    ASSERT_EQ(desk.ftp().uploads().size(), 1);
    QFile file(exportPath(Ledger::AP, id, ".int"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(desk.ftp().uploads()[0].bytes, file.readAll());

    // A login that is refused sends nothing, and leaves no doubt behind.
    desk.ftp().requireLogin("qvt", "changed");
    batches.popup("Upload Export File").expectDialog("Upload Again").answer("OK");
    desk.expectDialog("Upload Error").says("530").answer();
    desk.ftp().admitAnyone();
    batches.popup("Upload Export File").expectDialog("Upload Again").answer("Cancel");
}

TEST_F(Export, AnOverlongAccountNumberNeverShiftsARecord) {
    desk.db.update("QVTCLIENT", demo::client::courts, {{"SAPCODE", "1234567"}});
    desk.configure([](Settings& s) { s.UseSOAP = false; });
    start(Ledger::AR).click("OK").expectDialog("Processing Error").says("\"1234567\" of invoice QVT4000").answer();
    EXPECT_EQ(files(), QStringList{});

    const qint64 id = exportOf(demo::batch::billed, Ledger::AR).integer();
    desk.configure([](Settings& s) { s.UseSOAP = true; });
    browse().select("ID", id).popup("Re-Process Export File").expectDialog("Export Complete").answer();
    EXPECT_EQ(files(), QStringList{exportName(Ledger::AR, id) + ".xml"});
}

TEST_F(Export, AnAdministratorResetsABatch) {
    desk.login("ADM", "DBADMIN");
    auto batches = browse();
    for (const int id : {5301, 5132}) {
        batches.select("ID", id).popup("Reset this Batch");
        batches.popup("Re-Process Export File").expectDialog("No Batch Records").answer();
    }
    EXPECT_EQ(
        desk.db.lines("SELECT FKEXPORTLOG, FKAREXPORTLOG FROM QVTVOUCHERBATCH WHERE ID IN (5130, :ID) ORDER BY ID",
                      {{"ID", demo::batch::billed}}),
        QStringList({"5131|", "|"}));
}

} // namespace
