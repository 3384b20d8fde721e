#include "QVT/dispatch/FaxMemo.h"

#include "QVT/core/Main.h"
#include "QVT/core/Settings.h"
#include "QVT/dispatch/DocumentFiles.h"
#include "QVT/dispatch/Email.h"
#include "QVT/dispatch/Fax.h"
#include "QVT/dispatch/rptFaxCover.h"
#include "lib/forms/Message.h"

namespace {

constexpr double faxMargin = 4;
bool& memoUnderWay() {
    return Main->part<TDocumentsUnderWay>().coverSheet;
}

/// One cover sheet that has been built and kept, and is ready to leave.
class Memo {
public:
    Memo(qint64 commentId, bool faxing)
        : data_(commentId),
          number_(sevenDigits(commentId)),
          pages_(data_.form(documentMargins(faxing, faxMargin)).prepare()),
          files_(keepDocument(pages_, "FX-" + number_, {}, faxing)) {}

    Delivery preview() const { return {.printed = outputReport(pages_, Output::Preview)}; }

    Delivery send() const {
        if (!FaxTransportAvailable()) {
            const QString problem = "C: " + number_ + " not faxed";
            ShowNoFaxTransport(problem);
            return {.FaxErrorText = problem};
        }
        if (!settings.UseRightFax)
            return fax("Comment No: " + number_);
        if (!QFile::exists(files_.pdf)) {
            const QString problem = "No Fax file";
            forms::showMessage(problem);
            return {.FaxErrorText = problem};
        }
        Delivery delivery = fax(reference() + " Site: " + job("NAMESITE"));
        if (data_.directTo() == TrptFaxCoverSheet::ToContractor && firstValue(data_.contractor, "USEEMAIL").isYes())
            delivery.emailed = delivery.emailedAfter = email();
        return delivery;
    }

private:
    QString comment(const QString& column) const { return firstValue(data_.comment, column).text(); }
    QString job(const QString& column) const { return firstValue(data_.job, column).text(); }
    QString reference() const { return "C: " + number_ + "; Job: " + comment("FKJOB"); }

    Delivery fax(const QString& comments) const {
        const Outcome sent = SendFax({faxNumberFor(comment("FAX")), comment("CONTACT"), comments, files_.forFax});
        return {.fax = sent, .FaxErrorText = sent.error};
    }

    bool email() const {
        const report::Source commentsContractor = contractorQuery(firstValue(data_.comment, "FKCONTRACTOR"));
        QStringList addresses{firstValue(data_.contractor, "EMAIL").text().trimmed(),
                              firstValue(commentsContractor, "PRIMEEMAIL").text().trimmed()};
        addresses.removeAll(QString());
        if (addresses.isEmpty())
            forms::showError("Email Send Error", {noEmailAddress(firstValue(data_.contractor, "CNAME").text()),
                                                  "Email of job Comment has failed"});

        const QString subType = job("WORKSUBTYPE");
        const QString workType = job("WORKTYPE") + ";" + (subType.isEmpty() ? QString() : " ST: " + subType + ";");
        for (const QString& address : addresses)
            EmailJobComment(reference() + "; WT: " + workType + " Site: " + job("NAMESITE"), address,
                            comment("CONTACT"), files_.pdf);
        return !addresses.isEmpty();
    }

    TrptFaxCoverSheet data_;
    QString number_;
    report::Document pages_;
    DocumentFiles files_;
};

Delivery deliver(qint64 commentId, bool faxing) {
    if (memoUnderWay())
        return {.FaxErrorText = refuseSecondDocument()};
    const QScopedValueRollback underWay(memoUnderWay(), true);
    const Memo memo(commentId, faxing);
    return faxing ? memo.send() : memo.preview();
}

} // namespace

Delivery PrintandFaxMemo(qint64 commentId) {
    return deliver(commentId, settings.UseFax);
}

void PrintMemo(qint64 commentId) {
    deliver(commentId, false);
}
