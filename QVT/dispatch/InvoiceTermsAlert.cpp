#include "QVT/dispatch/InvoiceTermsAlert.h"

#include "QVT/core/Main.h"
#include "QVT/core/board/JobBoard.h"
#include "QVT/dispatch/DocumentFiles.h"
#include "QVT/dispatch/Email.h"
#include "lib/forms/Message.h"
#include "lib/platform/Html.h"

using platform::escapeHtml;

namespace {

constexpr int standardTerms = 14;

} // namespace

InvoiceTerms invoiceTermsOf(qint64 jobId) {
    // A contract ends at the close of its last day, so the call is compared by its day.
    const db::Row rate = dmLocalStore->IB_TransactionAdmin.row(R"(
        SELECT FIRST 1 R.TNAME, R.INVTERMS
        FROM QVTCONTRATES R JOIN QVTJOB J ON R.FKZONE=(SELECT S.FKZONE FROM QVTCLIENTSITES S WHERE S.ID=J.FKCLIENTSITE)
        WHERE J.ID=:ID AND R.TRADE=J.TRADE AND R.CID=J.FKCONTRACTOR
          AND CAST(J.CALLDATE AS DATE) BETWEEN R.DATEFROM AND R.DATETO
          AND R.RTYPE='N'
        ORDER BY R.DATEFROM DESC, R.RID)",
                                                               {{"ID", jobId}});
    if (!rate || rate["TNAME"].text().trimmed().isEmpty())
        return {};
    return {rate["TNAME"].text(), rate["INVTERMS"].isNull() ? standardTerms : int(rate["INVTERMS"].integer())};
}

void AlertContractorofInvoiceTerms1Click() {
    db::DataSet& jobs = boardData().IB_QJobsAll;
    if (jobs.isEmpty() || jobs.id() == 0)
        return;
    if (jobs["COMDATE"].isNull())
        forms::refuse({"Not Complete",
                       forms::Kind::Information,
                       {"This job is not complete.", "Mark job complete and try again."},
                       {{forms::mrOk, "Ok"}}});
    const qint64 jobId = jobs.id();
    db::Transaction& admin = dmLocalStore->IB_TransactionAdmin;
    const db::Row job = admin.row(R"(
        SELECT J.FKCONTRACTOR, J.COMDATE, J.NAMESITE, C.NAME CNAME, C.EMAIL CEMAIL
        FROM QVTJOB J LEFT JOIN QVTCONTRACTOR C ON C.ID=J.FKCONTRACTOR WHERE J.ID=:ID)",
                                  {{"ID", jobId}});
    const InvoiceTerms terms = invoiceTermsOf(jobId);
    const QDate completed = job["COMDATE"].date();
    const QString name = job["CNAME"].text().trimmed();
    const QString address = job["CEMAIL"].text().trimmed();
    if (address.isEmpty())
        forms::refuse(
            {"Email Send Error", forms::Kind::Error, {noEmailAddress(name), "No invoice terms alert was sent."}});

    const QString subject = "Job#: " + QString::number(jobId) + " marked complete " + completed.toString("dd.MM.yyyy") +
                            "- Invoice Request";
    const QString agreement = terms.contract.isEmpty()
                                  ? "<br>In accordance with standard contract conditions, "
                                  : "<br>In accordance with contract: " + escapeHtml(terms.contract) + ", ";
    const QString body = "<br>Site: " + escapeHtml(job["NAMESITE"].text()) + agreement +
                         "<br>an invoice for this job <font color=red><b>MUST</b></font> be received no later than " +
                         completed.addDays(terms.days).toString("dd.MM.yyyy") + ".</b></font>";
    // The comment says that the alert went, so it waits for the mail server to take it. A failure is shown by the mail.
    const MailTicket mail = EmailDocument({.kind = DocumentKind::FreeText,
                                           .Subject = subject,
                                           .Address = address,
                                           .RecipientName = name,
                                           .FreeText = body});
    if (!mail.wait())
        return;
    admin.atomically([&] {
        admin.insert("QVTJOBCOMMENTS", {{"FKJOB", jobId},
                                        {"FKCONTRACTOR", job["FKCONTRACTOR"]},
                                        {"FKTYPE", 1},
                                        {"COMMENT", "Invoice terms alert email sent to Contractor"},
                                        {"DIRECTTO", 0}});
    });
    forms::show({"Alert Sent",
                 forms::Kind::Information,
                 {"Invoice terms alsert sent to contractor,", "and job comment inserted."},
                 {{forms::mrOk, "Ok"}}});
}
