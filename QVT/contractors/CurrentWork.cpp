#include "QVT/contractors/CurrentWork.h"

#include "QVT/contractors/ContractorList.h"
#include "QVT/contractors/ContractorReports.h"
#include "QVT/core/Main.h"
#include "QVT/core/Settings.h"
#include "QVT/core/board/JobBoard.h"
#include "QVT/dispatch/Broadcast.h"
#include "QVT/dispatch/DocumentFiles.h"
#include "QVT/dispatch/Email.h"
#include "QVT/dispatch/Fax.h"
#include "QVT/dispatch/ReportRun.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Html.h"

using platform::escapeHtml;

namespace {

constexpr int currentWorkBatch = 1;
const BroadcastQueue currentWorkQueue{currentWorkBatch, "QVTCURRENTWORKINSERT"};
bool& reportUnderWay() {
    return Main->part<TDocumentsUnderWay>().currentWork;
}

db::Row contractorDetails(qint64 contractor) {
    return dmLocalStore->IB_TransactionReport.row("SELECT NAME, EMAIL, USEEMAIL, FAX FROM QVTCONTRACTOR WHERE ID=:ID",
                                                  {{"ID", contractor}});
}

/// The contractor of the list that the user is on: the board's jobs, the job-details panel's, or the contractors.
qint64 chosenContractor() {
    db::DataSet* jobs = focusedJobList();
    if (jobs && (jobs == &boardData().IB_QJobsAll || jobs == &boardData().IB_QueryJobListing) && !jobs->isEmpty() &&
        jobs->id() != 0 && (*jobs)["FKCONTRACTOR"].integer() != 0)
        return (*jobs)["FKCONTRACTOR"].integer();
    if (Main->isShowing(Panel::Contractors)) {
        db::DataSet& contractors = dmLocalStore->group<TContractorListingData>().IB_QContractorListing;
        if (contractors.isOpen() && !contractors.isEmpty())
            return contractors.id();
    }
    return 0;
}

} // namespace

CurrentWorkSent sendCurrentWork(bool fax, bool email, qint64 batchRow, qint64 contractor) {
    if (reportUnderWay())
        return {.fax = Outcome{refuseSecondDocument()}};
    const QScopedValueRollback underWay(reportUnderWay(), true);
    dmLocalStore->IB_TransactionReport.commit();
    const db::Row who = contractorDetails(contractor);
    const QString name = who["NAME"].text().trimmed();
    const QString address = who["EMAIL"].text().trimmed();
    const QString subject = "CallCentre\\Contractor Current Work: ID " + QString::number(contractor);
    const bool emailing = email && who["USEEMAIL"].isYes() && !address.isEmpty();
    const bool faxing = !emailing && fax && settings.UseFax;
    const report::Document pages = TrptContCurrentWorkSummary(contractor).prepare();
    const DocumentFiles files = keepDocument(pages, "CurrentWork-" + sevenDigits(contractor), subject, faxing);
    if (emailing)
        return {.mail = EmailDocument({.kind = DocumentKind::CurrentWork,
                                       .Subject = subject,
                                       .Address = address,
                                       .RecipientName = name,
                                       .Attachment = files.pdf,
                                       .BatchRowId = batchRow})};
    const QString number = faxNumberFor(who["FAX"].text().trimmed());
    if (faxing && !number.trimmed().isEmpty())
        return {.fax = SendFax({number, name, subject, files.forFax})};
    outputReport(pages, faxing ? Output::Print : Output::AsPreferred);
    return {.fax = faxing ? std::optional<Outcome>(Outcome{"No fax number for " + name + "."}) : std::nullopt,
            .printed = true};
}

bool PrintandFaxCurrentWork(bool fax, bool email, qint64 batchRow, qint64 contractor) {
    const CurrentWorkSent sent = sendCurrentWork(fax, email, batchRow, contractor);
    return sent.mail || !sent.fax || bool(*sent.fax);
}

void ContractorsWork1Click() {
    if (const qint64 contractor = chosenContractor())
        sendCurrentWork(false, false, 0, contractor);
}

void Fax1Click() {
    if (const qint64 contractor = chosenContractor())
        sendCurrentWork(true, false, 0, contractor);
}

void Email1Click() {
    const qint64 contractor = chosenContractor();
    if (contractor == 0)
        return;
    const CurrentWorkSent sent = sendCurrentWork(false, true, 0, contractor);
    // Only a mail that the server took was transmitted; a failure is shown by the mail itself.
    if (sent.mail && sent.mail->wait())
        forms::show({"Report transmitted",
                     forms::Kind::Confirmation,
                     {"Contractor's Work report has been transmitted", "successfully via email."}});
}

void BroadcastContractorCurrentWork1Click() {
    if (currentWorkQueue.fill())
        BroadcastCurrentWork();
}

void BroadcastCurrentWork() {
    Main->part<TBatchProcessing>().LastBatchType = currentWorkBatch;
    const int count = currentWorkQueue.count();
    if (count == 0)
        forms::refuse({"Nothing to do", forms::Kind::Warning, {"There are no reports to broadcast at this time."}});
    if (!forms::confirm("Broadcast Current Work Reports",
                        {"You are about to fax or email current work reports to:",
                         QString::number(count) + " Contractors", "Do you wish to continue?"}))
        return;
    struct Recipient {
        QString line;
        CurrentWorkSent sent;
    };
    std::vector<Recipient> recipients;
    {
        const auto hide = qScopeGuard([count] { showBroadcastProgress(count, count); });
        showBroadcastProgress(0, count);
        for (const db::Row& row : currentWorkQueue.rows()) {
            const qint64 contractor = row["TABLEKEY"].integer();
            const db::Row who = contractorDetails(contractor);
            recipients.push_back({"CID: " + QString::number(contractor) + "; " + escapeHtml(who["NAME"].text()) + ": " +
                                      escapeHtml(who["EMAIL"].text()) + "<br>",
                                  sendCurrentWork(settings.UseFax, true, row["ID"].integer(), contractor)});
            // A mail's row leaves the queue with the mail; a fax's as soon as the server has it.
            if (const CurrentWorkSent& sent = recipients.back().sent; sent.fax && *sent.fax)
                currentWorkQueue.remove(row["ID"].integer());
            showBroadcastProgress(int(recipients.size()), count);
        }
    }
    // Only those whose report left are listed.
    QStringList lines{R"(<p><font face="Verdana" size="2">A Current Work Report has been sent to the following )"
                      "recipients:<br>"};
    int reached = 0;
    for (Recipient& recipient : recipients) {
        const bool left =
            recipient.sent.mail ? bool(recipient.sent.mail->wait()) : recipient.sent.fax && bool(*recipient.sent.fax);
        if (!left)
            continue;
        lines << recipient.line;
        ++reached;
    }
    lines << "Total recipients: " + QString::number(reached) + "<br></font></p>";
    // The run is on record before its summary is sent, whatever becomes of that.
    currentWorkQueue.log(count, 0);
    EmailDocument({.kind = DocumentKind::FreeText,
                   .Subject = "Current Work Summary",
                   .Address = platform::deployment("Mail/CallCentre"),
                   .RecipientName = "QVT Call Centre",
                   .FreeText = lines.join('\n'),
                   .sender = SenderKind::CallCentre})
        .wait();
}

void installCurrentWork() {
    Main->serve(cmd::ContractorsWork1Click, ContractorsWork1Click);
    Main->serve(cmd::Fax1Click, Fax1Click);
    Main->serve(cmd::Email1Click, Email1Click);
    Main->serve(cmd::BroadcastContractorCurrentWork1Click, BroadcastContractorCurrentWork1Click);
}
