// A desk with one allocated job, whose every line that a document can show has a value of its own.
#pragma once

#include "tests/desk/Desk.h"
#include "tests/support/Pdf.h"

#include <gmock/gmock.h>

namespace test {

struct Office : Desk {
    Office() {
        const QDate today = QDate::currentDate();
        db.insert("QVTRESPONSE", {{"CODE", "4H"}, {"DESCRIPTION", "Within 4 hours"}});
        const qint64 zone = db.insert("QVTZONE", {{"CODE", "Z1"}, {"DESCRIPTION", "Kelbo North"}});
        const qint64 school = db.insert("QVTBUILDTYPE", {{"CODE", "PS"}, {"DESCRIPTION", "Public School"}});
        client = db.insert("QVTCLIENT", {{"FKCLIENTTYPE", 160}, {"NAME", "Northern Schools"}});
        address("QVTADDRESS", {"FKCLIENT", client}, 20, "PO Box 77", "Marlow");
        site = db.insert("QVTCLIENTSITES", {{"FKCLIENT", client},
                                            {"NAME", "Alder <Creek>"},
                                            {"FKZONE", zone},
                                            {"FKBUILDTYPE", school},
                                            {"CITY", "4471"}});
        address("QVTADDRESSSITE", {"FKCLIENT", site}, 10, "12 Creek Road", "Alder");
        contractor = db.insert("QVTCONTRACTOR", {{"NAME", "Pipe & Sons"},
                                                 {"FAX", "02 5550 0142"},
                                                 {"EMAIL", "pipe@example.com"},
                                                 {"USEEMAIL", "Y"},
                                                 {"SAPCODE", "700123"}});
        address("QVTCONTADDRESS", {"FKCONTRACTOR", contractor}, 20, "PO Box 5", "Kelbo");
        db.insert("QVTCONTACTCONT", {{"FKCONTRACTOR", contractor}, {"ISPRIMARY", "Y"}, {"EMAIL", "pat@example.com"}});
        // Today is the contract's last day.
        contract = db.insert("QVTCONTRACT", {{"CODE", "C-17"},
                                             {"NAME", "Plumbing North"},
                                             {"TRADE", "PL"},
                                             {"INVTERMS", 28},
                                             {"DATEFROM", today.addYears(-1)},
                                             {"DATETO", today}});
        const qint64 relation = db.insert("QVTCONTRELATIONS", {{"FKCONTRACT", contract}, {"FKCONTRACTOR", contractor}});
        db.insert("QVTRATES", {{"FKCONTREL", relation}, {"FKZONE", zone}, {"RTYPE", "N"}});
        db.update("QVTPURCHASEORDER", 10,
                  {{"SUPPLY", "Supply all labour and materials."}, {"ORDERNOTES", "Book your hours to this number."}});
        job = addJob();
    }

    qint64 addJob(const db::Params& changes = {}) {
        const db::Value morning(QDate::currentDate(), QTime(0, 5));
        const qint64 id = db.insert("QVTJOB", {{"FKCLIENT", client},
                                               {"FKCLIENTSITE", site},
                                               {"FKCONTRACTOR", contractor},
                                               {"NAMECLIENT", "Northern Schools"},
                                               {"NAMESITE", "Alder Creek PS"},
                                               {"CALLDATE", morning},
                                               {"COMMDATE", morning},
                                               {"INCDATE", morning.date()},
                                               {"OPERATOR", "OP1"},
                                               {"URGENT", "4H"},
                                               {"TRADE", "PL"},
                                               {"TRADEDESCRIPTION", "Plumber"},
                                               {"WORKTYPE", "LEAK"},
                                               {"WORKDESCRIPTION", "Leaking service"},
                                               {"JOBSTATUS", "D"},
                                               {"JOBPRINTED", "Y"},
                                               {"PROBLEM", "A burst pipe is flooding the canteen."},
                                               {"LOCATION", "Block C, behind the sink"},
                                               {"CALLERNAME", "Ann Lee"},
                                               {"CALLERPHONE", "5550 0170"},
                                               {"CONTACTSITE", "Bo Tran"},
                                               {"ORDERNO", "ORD-88"},
                                               {"CLIENTORDNO", "EV-99"}});
        if (!changes.empty())
            db.update("QVTJOB", id, changes);
        return id;
    }

    qint64 addComment(int directTo, const QString& text = "Please ring before you come.") {
        return db.insert("QVTJOBCOMMENTS", {{"FKJOB", job},
                                            {"FKCONTRACTOR", contractor},
                                            {"FKTYPE", 2},
                                            {"DIRECTTO", directTo},
                                            {"CODE", "GEN"},
                                            {"CONTACT", "Pat Pipe"},
                                            {"FAX", "02 5550 0177"},
                                            {"COMMENT", text}});
    }

    void leaveTestMode() {
        configure([](Settings& s) { s.UseTestFax = false; });
    }
    void waitForMail() {
        waitUntil([] { return Main->emailThreads() == 0; });
    }
    static QString padded(qint64 id) { return QString::number(id).rightJustified(7, '0'); }
    QString orderFile(qint64 id) const { return document("CallCentre/PO-" + padded(id) + ".pdf"); }

    /// Everyone who has been mailed.
    QStringList mailed() {
        QStringList all;
        for (const ReceivedMail& received : mail().mails())
            all << received.recipients;
        return all;
    }

    qint64 client, site, contractor, contract, job;

private:
    void address(const QString& table, const db::Param& owner, int type, const char* street, const char* suburb) {
        db.insert(table, {owner,
                          {"FKATYPE", type},
                          {"STREET1", street},
                          {"SUBURB", suburb},
                          {"STATE", "NSW"},
                          {"POSTCODE", "2999"}});
    }
};

/// A PDF's text with single blanks between its words.
inline QString wordsOf(const QString& pdf) {
    if (const QString keep = qEnvironmentVariable("QVT_SCREENSHOTS"); !keep.isEmpty())
        QFile::copy(pdf, keep + '/' + testing::UnitTest::GetInstance()->current_test_info()->name() + '-' +
                             QFileInfo(pdf).fileName());
    return Pdf(pdf).text().simplified();
}

MATCHER_P(Says, parts, "") {
    for (const QString& part : QString(parts).split('|'))
        if (!arg.contains(part)) {
            *result_listener << "which lacks " << part.toStdString();
            return false;
        }
    return true;
}

} // namespace test
