#include "QVT/accounts/export/ExportRecords.h"

#include "QVT/accounts/Money.h"
#include "QVT/core/Utilities.h"
#include "lib/platform/Deployment.h"

#include <QXmlStreamWriter>
#include <span>

using db::Decimal;

namespace {

Decimal cents(const db::Value& value) {
    return toCents(value.decimal());
}

/// With a blank for each control character that is not among `kept`.
QString printable(QString text, QStringView kept = {}) {
    for (QChar& each : text)
        if (each.unicode() < ' ' && !kept.contains(each))
            each = ' ';
    return text;
}

QString stamp(QDate date) {
    return QString::asprintf("%02d%02d%04d", date.day(), date.month(), date.year());
}

/// Fields are added from left to right. No typed text can break a record in two.
class RecordFile {
public:
    RecordFile& literal(const QString& text) {
        bytes_ += printable(text).toLatin1();
        return *this;
    }
    RecordFile& text(const QString& text, int width) { return literal(PadRight(printable(text), width)); }
    RecordFile& number(const QString& text, int width) { return whole(ZeroPadNumber(text, width), width); }
    RecordFile& number(qint64 value, int width) { return whole(ZeroPadInt64(width, value), width); }
    RecordFile& amount(const Decimal& value) { return whole(value.toFixed(2).rightJustified(13), 13); }
    RecordFile& date(QDate date) { return text(date.isValid() ? stamp(date) : QString(), 8); }
    RecordFile& blank(int width) {
        bytes_.append(width, ' ');
        return *this;
    }
    /// The start of every record of an invoice.
    RecordFile& invoice(const char* type, const QString& account, const QString& reference) {
        invoice_ = reference;
        return literal(type).literal("0000000000").number(account, 6).text(reference, 20);
    }
    /// The end of an item record.
    void booking(const QString& glCode, const QString& workOrder) {
        number(glCode, 11).blank(33).text(workOrder, 24).blank(23).end();
    }
    void trailer(const char* type, qint64 batchId, const Decimal& total) {
        invoice_.clear();
        literal(type).number(batchId, 6).number(count_ + 1, 6).amount(total).blank(172).end();
    }
    void end() {
        bytes_ += "\r\n";
        ++count_;
    }

    int count() const { return count_; }
    QByteArray bytes() const { return bytes_; }
    QString misfit() const { return misfit_; }

private:
    /// A number is never cut, as that would make it another account or amount.
    RecordFile& whole(const QString& number, int width) {
        if (number.size() > width && misfit_.isEmpty())
            misfit_ =
                QString("The number \"%1\" of %2 is longer than the %3 characters that the export file allows.")
                    .arg(number, invoice_.isEmpty() ? "the batch" : "invoice " + invoice_, QString::number(width));
        return literal(number);
    }

    QByteArray bytes_;
    QString invoice_;
    QString misfit_;
    int count_ = 0;
};

/// Payment terms run from the day received, unless authorising took more than 28 days.
QDate termsDate(const db::Row& invoice) {
    const QDate received = invoice["INVDATE"].date();
    const QDate authorised = invoice["AUTHORISED"].date();
    return !received.isValid() || received.daysTo(authorised) > 28 ? authorised : received;
}

struct TaxInvoice {
    std::span<const db::Row> jobs;
    QString number;
    QString account;
    QDate date;
    Decimal gross;
    Decimal gst;
};

std::vector<TaxInvoice> taxInvoices(std::span<const db::Row> jobs) {
    std::vector<TaxInvoice> invoices;
    for (const db::Row& job : jobs) {
        const QString number = job["INVNO"].text();
        if (invoices.empty() || invoices.back().number != number)
            invoices.push_back({{&job, size_t(0)}, number, job["SAPCODE"].text(), job["INVDATE"].date()});
        TaxInvoice& invoice = invoices.back();
        invoice.jobs = {invoice.jobs.data(), invoice.jobs.size() + 1};
        invoice.gross += cents(job["INVVAL"]) + cents(job["INVVALGST"]);
        invoice.gst += cents(job["INVVALGST"]);
    }
    return invoices;
}

void addRecords(RecordFile& file, const TaxInvoice& invoice) {
    file.invoice("ARH", invoice.account, invoice.number).blank(20).date(invoice.date);
    file.amount(invoice.gross).amount(invoice.gst).text(invoice.jobs.front()["ATTENTION"].text(), 50).blank(57).end();
    for (const db::Row& job : invoice.jobs) {
        file.invoice("ARI", invoice.account, invoice.number);
        file.amount(cents(job["INVVAL"])).text(settings.ARTaxCode, 4).amount(cents(job["INVVALGST"]));
        file.number(job["JOBNO"].integer(), 7).literal(":").text(job["ITEMDESC"].text().left(32), 32);
        file.booking(job["ARGLCODE"].text(), job["WORKORDER"].text());
    }
}

class ArDocument {
public:
    explicit ArDocument(const ExportBatch& batch) : batchNumber_(ZeroPadInt64(6, batch.id)) {
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(2);
        xml_.writeStartDocument();
        xml_.writeStartElement("ns:MT_QVT_AR");
        xml_.writeAttribute("xmlns:ns", platform::deployment("Adapter/Namespace"));
        startRecord("batchHeader", "B");
        add({{"batchNumber", batchNumber_},
             {"batchDate", FormatDateStamp(batch.created)},
             {"batchTime", FormatTimeHHMMSS(batch.created)},
             {"filler"}});
        xml_.writeEndElement();
    }

    void addInvoice(const TaxInvoice& invoice) {
        xml_.writeStartElement("batch");
        startInvoiceRecord("header", "H", invoice);
        add({{"originalInvoiceNumber", invoice.number},
             {"invoiceDate", stamp(invoice.date)},
             {"totalInvoiceAmt", invoice.gross.toFixed(2)},
             {"gstAmt", invoice.gst.toFixed(2)},
             {"filler"}});
        xml_.writeEndElement();
        for (const db::Row& job : invoice.jobs)
            addJob(invoice, job);
        xml_.writeEndElement();
    }

    QByteArray finish(int records, const Decimal& total) {
        startRecord("batchTrailer", "T");
        add({{"batchNumber", batchNumber_},
             {"totalRecords", QString::number(records)},
             {"totalBatchAmt", total.toFixed(2)},
             {"filler"}});
        xml_.writeEndDocument();
        // Written as text and encoded once, which is several times quicker; the writer then names no encoding.
        const QString body = text_.mid(text_.indexOf("?>") + 2).replace(carriageReturn, QStringLiteral("&#13;"));
        return R"(<?xml version="1.0" encoding="UTF-8"?>)" + body.toUtf8();
    }

private:
    struct Element {
        const char* name;
        QString text;
    };

    /// The writer leaves a CR as it is, and a reader takes it for part of a line break; it stands in for one here.
    static constexpr QChar carriageReturn{0xE00D};

    void add(std::initializer_list<Element> elements) {
        for (const Element& element : elements)
            xml_.writeTextElement(QLatin1String(element.name), printable(element.text, u"\r\n\t")
                                                                   .replace(carriageReturn, QChar::ReplacementCharacter)
                                                                   .replace(u'\r', carriageReturn));
    }

    void startRecord(const char* name, const char* type) {
        xml_.writeStartElement(name);
        add({{"batchType", "AR"}, {"recordType", type}});
    }

    void startInvoiceRecord(const char* name, const char* type, const TaxInvoice& invoice) {
        startRecord(name, type);
        add({{"customerPrefix"}, {"customerCode", invoice.account}, {"invoiceNumber", invoice.number}});
    }

    void addJob(const TaxInvoice& invoice, const db::Row& job) {
        const auto text = [&](const char* column) { return job[column].text(); };
        startInvoiceRecord("details", "I", invoice);
        add({{"invoiceAmt", cents(job["INVVAL"]).toFixed(2)},
             {"gstCode", settings.ARTaxCode},
             {"gstAmt", cents(job["INVVALGST"]).toFixed(2)},
             {"itemDescription", text("ITEMDESC")},
             {"glAccountNumber", text("ARGLCODE")},
             {"fleetNumber"},
             {"regoNumber"},
             {"WBSElement", text("WORKORDER")},
             {"filler"},
             {"orderInfo", text("ORDERNO")},
             {"contactName", text("CALLERNAME")},
             {"siteName", text("NAMESITE")},
             {"longText", "JobNo: " + text("JOBNO") + "\r\nProblem: " + text("INITPROB") +
                              "\r\n\r\nLocation: " + text("LOCATION") + "\r\n\r\nCaller: " + text("CALLERNAME") +
                              "\r\nCallDate: " + text("CALLDATE") + "\r\nFirst Visit: " + text("FIRSTVISIT")}});
        xml_.writeStartElement("contactDetails");
        add({{"name", settings.ACContact},
             {"phone", settings.ACPhone},
             {"fax", settings.ACFax},
             {"email", settings.ACEmail}});
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

    QString batchNumber_;
    QString text_;
    QXmlStreamWriter xml_{&text_};
};

} // namespace

ExportContent apContent(const ExportBatch& batch, const std::vector<db::Row>& invoices) {
    RecordFile file;
    Decimal total;
    file.literal("APB").number(batch.id, 6).literal(FormatDateTimeStamp(batch.created)).blank(177).end();
    for (const db::Row& invoice : invoices) {
        const QString job = invoice["ID"].text();
        const QString docket = invoice["INVNUMBER"].text();
        const QString account = invoice["SAPCODE"].text();
        const Decimal net = cents(invoice["TOTALNETCOST"]);
        const Decimal gst = cents(invoice["GSTAMT"]);
        total += net + gst;

        file.invoice("APH", account, job + '-' + docket).blank(20).date(termsDate(invoice));
        file.amount(net + gst).amount(gst).blank(107).end();
        file.invoice("API", account, job + '-' + docket).amount(net).text(settings.APTaxCode, 4).amount(gst);
        file.text("DCOM:" + job + "; Vendor:" + docket, 40);
        file.booking(invoice["APGLCODE"].text(), invoice["WORKORDER"].text());
    }
    file.trailer("APT", batch.id, total);
    return {file.bytes(), {}, total, file.misfit()};
}

ExportContent arContent(const ExportBatch& batch, const std::vector<db::Row>& jobs) {
    RecordFile file;
    ArDocument document(batch);
    Decimal total;
    // Six characters shorter than every other record, as the finance system expects it.
    file.literal("ARB").number(batch.id, 6).date(batch.created.date()).blank(177).end();
    for (const TaxInvoice& invoice : taxInvoices(jobs)) {
        addRecords(file, invoice);
        document.addInvoice(invoice);
        total += invoice.gross;
    }
    file.trailer("ART", batch.id, total);
    return {file.bytes(), document.finish(file.count(), total), total, file.misfit()};
}
