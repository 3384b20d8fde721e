#include "QVT/dispatch/PurchaseOrder.h"

#include "QVT/core/Main.h"
#include "QVT/core/Settings.h"
#include "QVT/dispatch/DocumentFiles.h"
#include "QVT/dispatch/Email.h"
#include "QVT/dispatch/Fax.h"
#include "QVT/dispatch/rptPurchaseOrder.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"

namespace {

constexpr double faxMargin = 3;
bool& orderUnderWay() {
    return Main->part<TDocumentsUnderWay>().purchaseOrder;
}

void trace(int step) {
    traceStep(QString("PrintandFaxPurchaseOrder %1").arg(step));
}

QString housingCopy() {
    return platform::deployment("Mail/HousingCopy");
}

/// One order that has been built and kept, and is ready to leave.
class Order {
public:
    Order(qint64 jobId, bool faxing)
        : data_(jobId),
          number_(sevenDigits(jobId)),
          pages_(data_.form(documentMargins(faxing, faxMargin)).prepare()),
          files_(keepDocument(pages_, "PO-" + number_, "Purchase Order No: " + number_, faxing)) {}

    /// Only queues the mails.
    Outcome email() const {
        const QStringList addresses = emailAddresses();
        if (addresses.isEmpty())
            return {noEmailAddress(contractor("CNAME"))};
        trace(1);
        for (const QString& address : addresses)
            EmailPurchaseOrder(subject(), address, contractor("CNAME"), files_.pdf);
        trace(2);
        return {};
    }

    /// Has worked when the contractor has at least one of the mails.
    Outcome emailAndWait() const {
        std::vector<std::pair<QString, MailTicket>> mails;
        for (const QString& address : emailAddresses())
            mails.emplace_back(address, EmailDocument({.kind = DocumentKind::PurchaseOrder,
                                                       .Subject = subject(),
                                                       .Address = address,
                                                       .RecipientName = contractor("CNAME"),
                                                       .Attachment = files_.pdf,
                                                       .showFailure = false}));
        if (mails.empty())
            return {noEmailAddress(contractor("CNAME"))};
        QStringList failures;
        bool reached = false;
        for (const auto& [address, ticket] : mails)
            if (const Outcome sent = ticket.wait(); !sent)
                failures << address + ": " + sent.error;
            else if (address != housingCopy())
                reached = true;
        if (!failures.isEmpty())
            forms::showError(QApplication::applicationDisplayName(), {notEmailed(subject()) + failures.join('\n')});
        return {reached ? QString() : failures.join("\r\n")};
    }

    Outcome fax() const {
        if (!FaxTransportAvailable()) {
            const QString problem = "Purchase No:" + number_ + " not faxed";
            ShowNoFaxTransport(problem);
            return {problem};
        }
        FaxDocument document{faxNumberFor(contractor("FAX")), contractor("CNAME"), "Order No:" + number_,
                             files_.forFax};
        if (!settings.UseRightFax)
            return SendFax(document);
        document.comments = "QVT Order No:" + number_ + "; Site: " + job("NAMESITE");
        trace(3);
        const Outcome sent = SendFax(document);
        trace(4);
        return sent;
    }

    void print() const { outputReport(pages_, Output::Print); }

private:
    QString job(const QString& column) const { return firstValue(data_.job, column).text(); }
    QString contractor(const QString& column) const { return firstValue(data_.contractor, column).text().trimmed(); }

    QString subject() const { return "QVT Order No: " + number_ + "; Site: " + job("NAMESITE"); }

    QStringList emailAddresses() const {
        QStringList addresses{contractor("EMAIL")};
        if (!addresses[0].isEmpty() && job("OPERATOR").contains("HOUSING"))
            addresses << housingCopy();
        addresses << contractor("PRIMEEMAIL");
        addresses.removeAll(QString());
        return addresses;
    }

    TrptPurchaseOrder data_;
    QString number_;
    report::Document pages_;
    DocumentFiles files_;
};

/// Where an order that is faxed or printed goes.
enum class Paper { Fax, Printer };

Delivery deliver(qint64 jobId, OrderSending sending, Paper paper) {
    const bool faxing = paper == Paper::Fax;
    trace(0);
    if (orderUnderWay())
        return {.FaxErrorText = refuseSecondDocument()};
    const QScopedValueRollback underWay(orderUnderWay(), true);
    const Order order(jobId, faxing);
    Delivery delivery;
    if (sending.email) {
        const Outcome mailed = sending.faxOrPrint ? order.email() : order.emailAndWait();
        delivery = {.emailed = bool(mailed), .FaxErrorText = mailed.error};
    }
    if (sending.faxOrPrint && faxing) {
        delivery.fax = order.fax();
        delivery.FaxErrorText = delivery.fax->error;
    } else if (sending.faxOrPrint) {
        order.print();
    }
    return delivery;
}

} // namespace

Delivery PrintandFaxPurchaseOrder(OrderSending sending, qint64 jobId) {
    return deliver(jobId, sending, settings.UseFax ? Paper::Fax : Paper::Printer);
}

bool PrintPurchaseOrder(qint64 jobId) {
    return deliver(jobId, {.faxOrPrint = true}, Paper::Printer).FaxErrorText.isEmpty();
}

void PreviewPurchaseOrder(qint64 jobId) {
    if (orderUnderWay())
        return;
    const QScopedValueRollback underWay(orderUnderWay(), true);
    const TrptPurchaseOrder order(jobId);
    runReport(order.form(documentMargins(false, faxMargin), jobNumberCaption(order.job)));
}
