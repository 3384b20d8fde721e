#include "QVT/jobs/comments/SaveComment.h"

#include "QVT/core/JobStatus.h"
#include "QVT/core/Main.h"
#include "QVT/core/Utilities.h"
#include "QVT/dispatch/Fax.h"
#include "QVT/dispatch/FaxMemo.h"
#include "QVT/dispatch/JobReports.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

const QString IB_CJobComplete = "UPDATE QVTJOB SET COMDATE=CURRENT_TIMESTAMP(0), COMOPR=:COMOPR WHERE ID=:ID";
// The status is tested again here, as accounts may take the job over while a question shows.
const QString IB_CRecallJob = "UPDATE QVTJOB SET COMMDATE=NULL, CANCELLED='N', JOBSTATUS='D', FKCONTRACTOR=NULL, "
                              "QUOTEREQ='N', JOBPRINTED='N' "
                              "WHERE ID=:ID AND COALESCE(JOBSTATUS, 'D') NOT IN ('I', 'V', 'P', 'F')";
const QString IB_CTogglePrintStatus = "UPDATE QVTJOBCOMMENTS SET PRINTED=:PRINTED WHERE ID=:ID";

enum class Handling { Save, Discard, Send, Print, SendAndPrint };

Handling askHandling(qint64 job, Department department) {
    const bool accounts = department == Department::Accounts;
    const ModalResult discard = accounts ? mrCancel : mrOk; // in accounts, Escape discards
    QStringList lines{"Save Fax for Job Number " + QString::number(job)};
    if (!accounts)
        lines << "Comments directed to Contractors will also be emailed"
              << "to registered email and first primary email address";
    lines << "Confirm to Send Now or Save for Later....";
    const ModalResult answer = show({"Send or Just Save",
                                     Kind::Confirmation,
                                     lines,
                                     {{mrYes, accounts ? "Save Only" : "Save only"},
                                      {discard, "Discard"},
                                      {mrAbort, "Send Only"},
                                      {mrRetry, "Print Only"},
                                      {mrIgnore, "Send && Print"}},
                                     accounts ? mrAbort : mrYes});
    switch (answer) {
    case mrYes: return Handling::Save;
    case mrRetry: return Handling::Print;
    case mrIgnore: return Handling::SendAndPrint;
    default: return answer == discard ? Handling::Discard : Handling::Send;
    }
}

[[noreturn]] void refuseRecall() {
    refuse({"Job Complete",
            Kind::Error,
            {"Job is marked complete.", "Job cannot be recalled when status has reached \"complete\""}});
}

/// One save. Every question comes before the first write, so that no row is held while a dialog shows.
class Save {
public:
    Save(db::Transaction& transaction, const CommentDraft& draft, Department department)
        : transaction_(transaction), draft_(draft), department_(department), code_(draft.commentType["CODE"].text()) {}

    void run() {
        ask();
        const bool changesJob = completes_ || recalls_;
        // Discarding never takes back the change to the job, and accounts keep the comment that explains it.
        const bool keeps = handling_ != Handling::Discard || (changesJob && department_ == Department::Accounts);
        if (!keeps)
            transaction_.rollbackAndClose();

        db::Savepoint allOrNothing(transaction_);
        const qint64 comment = keeps ? insertRows() : 0;
        changeJob();
        allOrNothing.release();
        transaction_.commitAndClose();

        // The comment is saved: an error must not leave the draft open for a second save.
        guarded([&] { deliver(comment); });
    }

private:
    db::Row job() const {
        return transaction_.row("SELECT JOBSTATUS, COMDATE FROM QVTJOB WHERE ID=:ID", {{"ID", draft_.job}});
    }
    bool sends() const { return handling_ == Handling::Send || handling_ == Handling::SendAndPrint; }

    void ask() {
        completes_ = draft_.job != 0 && draft_.commentType["COMPLETE"].isYes();
        const bool wantsRecall = draft_.job != 0 && code_ == "CAN24";
        if ((completes_ || wantsRecall || code_ == "RC") && dmLocalStore->roleIs(Role::Manager))
            refuse({"Job Comments Restricted",
                    Kind::Information,
                    {"Comment creation for MANAGER Role is restricted.", "This comment type would change the job."},
                    {{mrOk, "Ok"}}});
        if (wantsRecall && isWithAccounts(job()))
            refuseRecall();
        recalls_ = wantsRecall && confirm("Job Cancel", {"Cancel Job Number " + QString::number(draft_.job),
                                                         "Confirm to make job available for re-allocation."});
        if (draft_.fax)
            handling_ = askHandling(draft_.job, department_);
    }

    qint64 insertRow(const db::Value& code, const db::Value& type, DirectTo directTo, const QString& text,
                     bool printed = false) const {
        db::Params values{{"FKJOB", db::idOrNull(draft_.job)},
                          {"FKCONTRACTOR", db::idOrNull(draft_.contractor)},
                          {"CODE", code},
                          {"FAX", draft_.fax ? db::Value(*draft_.fax) : db::Value()},
                          {"CONTACT", draft_.contact},
                          {"FKTYPE", type},
                          {"COMMENT", text},
                          {"DIRECTTO", int(directTo)}};
        if (printed)
            values.push_back({"PRINTED", "Y"});
        return transaction_.insert("QVTJOBCOMMENTS", values);
    }

    qint64 insertRows() const {
        const bool byHand = handling_ != Handling::Discard && !(sends() && settings.UseFax);
        const qint64 comment =
            insertRow(draft_.commentType["CODE"], draft_.commentType["CTYPE"], draft_.directTo, draft_.text, byHand);
        if (code_ == "ER")
            insertRow("JF", 1, DirectTo::Nobody, draft_.text);
        if (code_ == "RC") // the server clears the date when it gets this row
            insertRow("COMDEL", 1, DirectTo::Nobody, completionRemovedText(job()));
        return comment;
    }

    void changeJob() const {
        if (completes_)
            transaction_.execute(IB_CJobComplete, {{"COMOPR", dmLocalStore->operatorCode()}, {"ID", draft_.job}});
        if (recalls_ && transaction_.execute(IB_CRecallJob, {{"ID", draft_.job}}) == 0)
            refuseRecall();
    }

    void deliver(qint64 comment) const {
        if (sends())
            send(comment);
        const bool printsAfter = handling_ == Handling::SendAndPrint;
        if (printsAfter && department_ == Department::CallCentre && draft_.job != 0)
            PrintJobComments(false, draft_.job);
        else if (printsAfter || handling_ == Handling::Print)
            PrintMemo(comment);
    }

    void send(qint64 comment) const {
        bool sent = false;
        guarded([&] { sent = bool(PrintandFaxMemo(comment)); });
        if (sent || !settings.UseFax)
            return;
        transaction_.execute(IB_CTogglePrintStatus, {{"PRINTED", "Y"}, {"ID", comment}});
        transaction_.commitAndClose();
        ShowNoFaxTransport("Comment No:" + ZeroPadInt64(7, comment) + " not faxed");
    }

    db::Transaction& transaction_;
    const CommentDraft& draft_;
    const Department department_;
    const QString code_;
    Handling handling_ = Handling::Save;
    bool completes_ = false;
    bool recalls_ = false;
};

} // namespace

bool isWithAccounts(const db::Row& job) {
    return isInvoicedStatus(job["JOBSTATUS"].text());
}

QString completionRemovedText(const db::Row& job) {
    if (isWithAccounts(job))
        return "Job Status unsuitable for Job Recall. Completion Date NOT cleared.\r\n"
               "Processing already advanced beyond recall ability.";
    return "********COMPLETION DATE REMOVED********\r\nCompletion date (" + job["COMDATE"].format(ShortDateFormat) +
           ") removed.\r\nReason:- Removed by RC Comment";
}

void saveComment(db::Transaction& transaction, const CommentDraft& draft, Department department) {
    const AutoSaveSuspended suspended;
    Save(transaction, draft, department).run();
}
