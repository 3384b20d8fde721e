// What the accounts runs leave behind, read back to check that each amount moved once: the export files, their log
// rows, and the documents that they must agree with.
#pragma once

#include "QVT/accounts/export/Export.h"
#include "tests/desk/Desk.h"
#include "tests/support/Pdf.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace test {

inline QByteArray exported(Ledger ledger, qint64 id) {
    QFile file(exportPath(ledger, id, ".int"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

/// The invoice or tax invoice numbers of an export file's header records.
inline QStringList exportedHeaders(Ledger ledger, qint64 id) {
    QStringList names;
    for (const QByteArray& record : exported(ledger, id).split('\n'))
        if (record.mid(2, 1) == "H")
            names << record.mid(19, 20).trimmed();
    return names;
}

/// Creates the export from the checking window, and gives its id.
inline qint64 exportNow(Desk& desk, Ledger ledger) {
    desk.grid("IB_QJobsAccounts")
        .popup(ledger == Ledger::AP ? "Create AP Export files" : "Create AR Export Files")
        .click("OK");
    desk.expectDialog("Export Complete").answer().expectDialog("Upload Success").answer();
    return desk.db.value("SELECT MAX(ID) FROM QVTBATCHESLOG WHERE BTYPE=:T", {{"T", exportLogType(ledger)}}).integer();
}

inline QStringList exportLogRow(Desk& desk, qint64 id) {
    return desk.db.lines("SELECT BATCHCOUNT, RECCOUNT, EXPTOTAL FROM QVTBATCHESLOG WHERE ID=:ID", {{"ID", id}});
}

/// The amounts of a PDF's text that follow `label`, without thousands separators or the dollar sign.
inline QStringList amountsIn(const Desk& desk, const QString& name, const QString& label) {
    const QString text = Pdf(desk.document("Accounts/" + name)).text().simplified();
    QStringList amounts;
    const QRegularExpression pattern(QRegularExpression::escape(label) + R"( \$?(-?[\d,]+\.\d\d))");
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        amounts << match.captured(1).remove(',');
    return amounts;
}

/// Checks that each export's header records add up to its trailer and its log row, and that each agrees with the
/// RCTI or tax invoice that was sent for it, where one was. Returns how often each invoice or tax invoice number was
/// exported.
inline QMap<QString, int> exportedOnce(Desk& desk, Ledger ledger, const QList<qint64>& ids) {
    const QByteArray kind = ledger == Ledger::AP ? "AP" : "AR";
    QMap<QString, int> seen;
    for (const qint64 id : ids) {
        db::Decimal sum;
        const QByteArray file = exported(ledger, id);
        for (const QByteArray& record : file.split('\n')) {
            if (!record.startsWith(kind + 'H'))
                continue;
            const QString number = record.mid(19, 20).trimmed();
            const QString gross = record.mid(67, 13).trimmed();
            sum = sum + *db::Decimal::parse(gross);
            ++seen[number];
            if (ledger == Ledger::AP) {
                // A credit note has no RCTI, nor has a job paid before the documents' folder was this one.
                const QString job = number.section('-', 0, 0);
                if (QFile::exists(desk.document("Accounts/RCTI-0" + job + ".pdf"))) {
                    EXPECT_EQ(amountsIn(desk, "RCTI-0" + job + ".pdf", "Total incl GST"), QStringList{gross})
                        << job.toStdString();
                }
            } else {
                const bool aggregated = number.startsWith("QVTA");
                const QString pdf = "TaxInvoice-" + number.left(aggregated ? 4 : 3) +
                                    number.mid(aggregated ? 4 : 3).rightJustified(7, '0') + ".pdf";
                if (QFile::exists(desk.document("Accounts/" + pdf))) {
                    EXPECT_EQ(amountsIn(desk, pdf, aggregated ? "TOTAL" : "Total Amount Due:").value(0), gross)
                        << number.toStdString();
                }
            }
        }
        const QString trailer = file.mid(file.lastIndexOf(kind + 'T') + 15, 13).trimmed();
        EXPECT_EQ(sum.toFixed(2), trailer);
        EXPECT_EQ(exportLogRow(desk, id).value(0).section('|', 2), trailer) << kind.data() << " export " << id;
    }
    return seen;
}

/// How many numbers were exported other than once.
inline qsizetype notOnce(const QMap<QString, int>& seen) {
    return std::ranges::count_if(seen, [](int times) { return times != 1; });
}

} // namespace test
