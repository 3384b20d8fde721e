#include "QVT/dispatch/PurchaseOrder.h"

#include "QVT/core/Settings.h"
#include "QVT/dispatch/DocumentFiles.h"
#include "QVT/dispatch/Email.h"
#include "QVT/dispatch/Fax.h"
#include "QVT/dispatch/rptPurchaseOrder.h"
#include "lib/platform/Deployment.h"

namespace {

constexpr double faxMargin = 3;
bool orderUnderWay = false;

void trace(int step) {
    traceStep(QString("PrintandFaxPurchaseOrder %1").arg(step));
}

/// One order that has been built and kept, and is ready to leave.
class Order {
public:
    Order(qint64 jobId, bool faxing)
        : data_(jobId),
          number_(sevenDigits(jobId)),
          pages_(data_.form(documentMargins(faxing, faxMargin)).prepare()),
          files_(keepDocument(pages_, "PO-" + number_, "Purchase Order No: " + number_, faxing)) {}

    Outcome email() const {
        const QString address = contractor("EMAIL");
        const QString primaryContact = contractor("PRIMEEMAIL");
        if (!address.isEmpty()) {
            trace(1);
            emailTo(address);
            if (job("OPERATOR").contains("HOUSING"))
                emailTo(platform::deployment("Mail/HousingCopy"));
            trace(2);
        }
        if (!primaryContact.isEmpty())
            emailTo(primaryContact);
        return {address.isEmpty() && primaryContact.isEmpty() ? noEmailAddress(contractor("CNAME")) : QString()};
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

    void emailTo(const QString& address) const {
        EmailPurchaseOrder("QVT Order No: " + number_ + "; Site: " + job("NAMESITE"), address, contractor("CNAME"),
                           files_.pdf);
    }

    TrptPurchaseOrder data_;
    QString number_;
    report::Document pages_;
    DocumentFiles files_;
};

Delivery deliver(qint64 jobId, bool faxing, bool faxOrPrint, bool email) {
    trace(0);
    if (orderUnderWay)
        return {.FaxErrorText = refuseSecondDocument()};
    const QScopedValueRollback underWay(orderUnderWay, true);
    const Order order(jobId, faxing);
    Delivery delivery;
    if (email) {
        const Outcome queued = order.email();
        delivery = {.emailed = bool(queued), .FaxErrorText = queued.error};
    }
    if (faxOrPrint && faxing) {
        delivery.fax = order.fax();
        delivery.FaxErrorText = delivery.fax->error;
    } else if (faxOrPrint) {
        order.print();
    }
    return delivery;
}

} // namespace

Delivery PrintandFaxPurchaseOrder(bool faxOrPrint, bool email, qint64 jobId) {
    return deliver(jobId, settings.UseFax, faxOrPrint, email);
}

bool PrintPurchaseOrder(qint64 jobId) {
    return deliver(jobId, false, true, false).FaxErrorText.isEmpty();
}

void PreviewPurchaseOrder(qint64 jobId) {
    if (orderUnderWay)
        return;
    const QScopedValueRollback underWay(orderUnderWay, true);
    const TrptPurchaseOrder order(jobId);
    runReport(order.form(documentMargins(false, faxMargin), jobNumberCaption(order.job)));
}
