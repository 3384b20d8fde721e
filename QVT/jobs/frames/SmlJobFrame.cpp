#include "QVT/jobs/frames/SmlJobFrame.h"

#include "QVT/core/Guards.h"
#include "QVT/core/Main.h"
#include "QVT/core/Utilities.h"
#include "QVT/dispatch/FaxMemo.h"
#include "QVT/dispatch/JobReports.h"
#include "QVT/jobs/frames/FramePieces.h"
#include "QVT/jobs/pickers/CodeSelectors.h"
#include "QVT/jobs/pickers/SiteSelector.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

const QColor DetailColour(0xF2FFF2), StampColour(0xF8E8EA);
const QString MoneyFormat = QStringLiteral("#,##0.00");

Control<Edit> detail(const QString& caption, const QString& column) {
    return shownField(caption, column, DetailColour);
}

Control<Edit> stamp(const QString& caption, const QString& column) {
    return shownField(caption, column, StampColour);
}

/// Tints the field while the test holds.
void tintWhen(db::DataSet& job, Edit* field, std::function<bool()> test) {
    const auto tint = [field, test = std::move(test)] { field->setBackground(test() ? DetailColour : Qt::white); };
    job.currentChanged.connect(field, tint);
    tint();
}

/// Prices are the accounts' and the administrators'.
bool pricedElsewhere() {
    return !dmLocalStore->roleIs(Role::Accounts) && !dmLocalStore->isAdmin();
}

Control<Edit> lockedWhen(db::DataSet& job, Control<Edit> field, const std::function<bool()>& test) {
    tintWhen(job, field.get(), test);
    return field.readOnlyWhen(test);
}

std::optional<Message> whyNotFinalise(const db::Row& job) {
    if (!dmLocalStore->isAdmin() && !dmLocalStore->roleIs(Role::Accounts))
        return Message{
            "DBADMIN/ACCOUNTS Function", Kind::Error, {"This function is only available to DBADMIN or ACCOUNTS"}};
    if (!job["FINALISED"].isNull())
        return Message{"Job Finalised", Kind::Error, {"This job is already finalised, function not available"}};
    if (job["FKBATCH"].integer() != 0)
        return Message{
            "Job Batched", Kind::Error, {"This job has been batched for further processing, function not available"}};
    if (job["CANCELLED"].isYes())
        return Message{"Job Cancelled", Kind::Error, {"This job has been cancelled, function not available"}};
    return {};
}

/// All of it or nothing, and not yet committed.
void finalise(db::Transaction& transaction, qint64 jobId) {
    const QDateTime now = TruncToSeconds(QDateTime::currentDateTime());
    const db::Params values{{"FKJOB", jobId},
                            {"NOW", now},
                            {"TODAY", now.date()},
                            {"COMMENT", "Job Finalised by " + dmLocalStore->operatorCode()}};
    db::Savepoint whole(transaction);
    for (
        const char* sql :
        {"UPDATE QVTINVOICE SET FINALDATE=CURRENT_TIMESTAMP(0), USERFINAL=SUBSTRING(USER FROM 4 FOR 32) WHERE FKJOB=:FKJOB",
         "UPDATE QVTJOB SET JOBSTATUS='F', FINALISED=CURRENT_TIMESTAMP(0), CANCELLED='N', PAIDDATE=CURRENT_DATE, "
         "INVRECEIVED=:NOW WHERE ID=:FKJOB",
         "UPDATE QVTJOB SET COMDATE=:TODAY WHERE ID=:FKJOB AND COMDATE IS NULL",
         "INSERT INTO QVTJOBCOMMENTS(FKJOB, FKTYPE, COMMENT, DIRECTTO, FKCONTRACTOR) "
         "VALUES (:FKJOB, 1, :COMMENT, 0, (SELECT FKCONTRACTOR FROM QVTJOB WHERE QVTJOB.ID=:FKJOB))"})
        transaction.execute(sql, values);
    whole.release();
}

} // namespace

TfrmeSmlJobNoDetails::TfrmeSmlJobNoDetails(TJobData& jobData) : data_(jobData), job_(jobData.IB_QueryJobDetails) {
    Tabs{
        {"Details", detailsPage()},
        {"Problem", problemPage()},
        {"Location", memo("", "LOCATION").readOnly().background(DetailColour)},
        {"Commission Notes",
         memo("", "COMMDETAILS").spellChecked().readOnlyWhen([this] { return isPaid(); }).as(memCOMMDETAILS)},
        {"Job Comments", commentsPage(jobData, FrameSize::Compact).as(commentsPage_)},
        {"Approvals", approvalsPage()},
    }
        .as(PageControl1)
        .bindTo(job_)
        .attachTo(this, 0);
    setPopup(PageControl1, menu());
}

Item TfrmeSmlJobNoDetails::detailsPage() {
    auto billTo = edit("Bill To:", "FKCLIENT").readOnly().chars(6).picker([this] {
        if (job_.row() && !heldByAccounts(job_))
            TSiteSmlSelector(job_).choose();
    });
    tintWhen(job_, billTo.get(), [this] { return !job_["FINALISED"].isNull() || heldByAccounts(job_); });
    const auto completed = lockedWhen(job_, completionField(job_, FrameSize::Compact),
                                      [this] { return job_["FKCONTRACTOR"].integer() == 0 || isPaid(); });
    // Two halves, side by side where the frame is wide and one under the other where it is narrow.
    return Flow{
        Form{
            Row{detail("Job No:", "ID").bold().chars(7), detail("", "NAMESITE")},
            Row{detail("Caller:", "CALLERNAME"), detail("Trade:", "TRADE").chars(7), detail("", "TRADEDESCRIPTION")},
            Row{stamp("Call:", "CALLDATETIME").format(MinuteFormat).chars(0),
                stamp("Incident:", "INCDATE").format(DayFormat).chars(0), stretch()},
            Row{stamp("Comm'd:", "COMMDATE").format(MinuteFormat).chars(0), stamp("", "COMMOPR").chars(5),
                detail("Dockets:", "DOCKETCOUNT").chars(2), stretch()},
            Row{stamp("Invoice:", "INVOICEDATE").format(DayFormat).chars(0), stamp("", "INVOPR").chars(5),
                detail("Status:", "JOBSTATUS").chars(2), stretch()},
            Row{detail("Call:", "SYSCALLNO").chars(8), detail("Job:", "SYSJOBNO").chars(8), stretch()},
        }
            .grow(4),
        Form{
            Row{billTo, detail("", "NAMECLIENT"), stamp("Operator:", "USERCREATE").chars(5)},
            Row{detail("Work Type:", "WORKTYPE").chars(5), detail("", "WORKDESCRIPTION")},
            Row{detail("Response:", "URGENT").chars(6), detail("Debtor/WorkOrder:", "DEBTORTYPE").chars(3), stretch()},
            Row{untilPaid(edit("WorkOrder:", "WORKORDER")).picker([this] { pickWorkOrder(); }),
                untilPaid(dateEdit("First Visit:", "FIRSTVISIT").format(MinuteFormat))},
            Row{completed, stamp("", "COMOPR").chars(5), detail("Project:", "FKJOB").chars(7), stretch()},
            Row{stamp("Finalised:", "FINALISED").format(DayFormat).chars(0),
                untilPaid(edit("Job Category:", "JOBCAT")).upper().chars(2), stretch()},
            Row{untilPaid(edit("Job Markup:", "JOBPERCENT")).chars(3),
                lockedWhen(job_, edit("Job Sell:", "CLIENTCALLFEE").format(MoneyFormat).alignRight().chars(10),
                           pricedElsewhere),
                stretch()},
        }
            .grow(5),
    };
}

Item TfrmeSmlJobNoDetails::problemPage() {
    return Column{
        memo("", "PROBLEM").readOnly().background(DetailColour),
        Flow{orderNumberField(job_).readOnlyWhen([this] { return checkedByAccounts(job_); }),
             eventNumberField(job_).readOnlyWhen([this] { return checkedByAccounts(job_); }),
             edit("Lump Sum O/R", "CLIENTCALLFEE")
                 .readOnlyWhen(pricedElsewhere)
                 .format(MoneyFormat)
                 .alignRight()
                 .chars(10)
                 .hint("Lump Sum over-ride\nIf present,\nthis figure will\nbe used for\nex GST JobCost")},
    };
}

Item TfrmeSmlJobNoDetails::approvalsPage() {
    return Column{
        Flow{Column{check("Invoice submitted without approval", "INVAPPROVAL"),
                    check("More than 2 men on site without approval", "WFAPPROVAL"),
                    check("Use of unauthorised plant", "PLANTAPPROVAL")},
             Column{check("Safe Work Method Statement received", "SWMS"), check("Before Photos received", "BPHOTOS"),
                    check("After Photos received", "APHOTOS")},
             Column{check("Work ID valid", "IDVALID"), check("RISI Expiry or N/A", "RISIVALID"),
                    check("ChemCert Expiry or N/A", "CHEMCERTVALID")}},
        Flow{edit("ROZuzNo:", "FMWEBNO").chars(16),
             Row{stamp("Invoice Received:", "INVRECEIVED").format(MinuteFormat).chars(0),
                 button("Received", [this] { ReceivedClick(); })}},
    };
}

MenuItems TfrmeSmlJobNoDetails::menu() {
    db::DataSet& comments = data_.IB_QueryJobComments;
    const auto hasFax = [&comments] { return !comments["FAX"].isEmpty(); };
    return {
        MenuItem("New INVNC Comment", [this] { NewINVNCComment1Click(); })
            .enabled(!dmLocalStore->roleIs(Role::Manager)),
        {"New JF Comment (Managers)", [this] { NewJFCommentManagers1Click(); }},
        {"Finalise Job", [this] { FinaliseJob1Click(); }},
        {"Print Job Comments", [this] { PrintCommentsClick(); }},
        MenuItem("Fax this Comment", [&comments] { PrintandFaxMemo(comments.id()); }).enabledWhen(hasFax),
        {"Refresh", [this] { Refresh1Click(); }},
        MenuItem("Print this Fax", [&comments] { PrintMemo(comments.id()); }).enabledWhen(hasFax),
    };
}

Control<Edit> TfrmeSmlJobNoDetails::untilPaid(Control<Edit> field) {
    return lockedWhen(job_, field, [this] { return isPaid() || checkedByAccounts(job_); });
}

bool TfrmeSmlJobNoDetails::isPaid() const {
    return !job_["PAIDDATE"].isNull();
}

void TfrmeSmlJobNoDetails::pickWorkOrder() {
    if (isPaid() && !dmLocalStore->isAdmin())
        AppShowError("Job Number: " + job_["ID"].text() + " has been paid.\nWorkOrder values cannot be edited.");
    else if (checkedByAccounts(job_))
        forms::show({"Job Checked",
                     Kind::Error,
                     {"This job has been checked by accounts", "Modification of job details is now restricted.",
                      "WorkOrder is not editable."}});
    else if (job_.row())
        TWorkOrderSmlSelector(job_, isPaid() ? DetailColour : Qt::white).choose();
}

void TfrmeSmlJobNoDetails::Refresh1Click() {
    data_.refresh();
}

void TfrmeSmlJobNoDetails::ReceivedClick() {
    if (!job_.row())
        return;
    refuseWhileSaving();
    const AutoSaveSuspended suspended;
    job_.set("INVRECEIVED", job_["INVRECEIVED"].isNull() ? TruncToSeconds(QDateTime::currentDateTime()) : QDateTime());
    Refresh1Click();
}

void TfrmeSmlJobNoDetails::NewINVNCComment1Click() {
    if (!dmLocalStore->roleIs(Role::Manager))
        addCommentFromTemplate("INVNC");
}

void TfrmeSmlJobNoDetails::NewJFCommentManagers1Click() {
    addCommentFromTemplate("JF");
}

void TfrmeSmlJobNoDetails::addCommentFromTemplate(const QString& code) {
    if (!job_.row())
        return;
    focus(commentsPage_);
    // Writable for a manager too, whom the server allows nothing but the JF comment.
    db::Transaction insert(dmLocalStore->IB_Connection1, "IB_CInsertComment", db::Isolation::ReadCommitted,
                           db::Access::AlwaysWrite);
    const db::Value id = insert.value(
        "INSERT INTO QVTJOBCOMMENTS(FKJOB, CODE, FKCONTRACTOR, FKTYPE, DIRECTTO, PRINTED, COMMENT) "
        "VALUES (:FKJOB, :CODE, :FKCONTRACTOR, 1, 0, 'N', "
        "(SELECT FIRST 1 PROMPTS FROM QVTCOMMENTTYPE WHERE QVTCOMMENTTYPE.CODE=:CODE ORDER BY ID)) RETURNING ID",
        {{"FKJOB", job_.id()}, {"CODE", code}, {"FKCONTRACTOR", db::idOrNull(job_["FKCONTRACTOR"].integer())}});
    insert.commit();
    data_.IB_QueryJobComments.transaction().commit();
    data_.IB_QueryJobComments.locate("ID", id);
}

void TfrmeSmlJobNoDetails::FinaliseJob1Click() {
    const qint64 jobId = job_.id();
    if (const auto refusal = whyNotFinalise(job_.row()))
        refuse(*refusal);
    const Message question{
        "Job Finalise",
        Kind::Confirmation,
        {"Job Number: " + QString::number(jobId) + " will be finalised there is no undo", "Continue?"},
        {{mrYes, "OK"}, {mrCancel, "Cancel"}}};
    if (jobId == 0 || forms::show(question) != mrYes)
        return;
    job_.edit(); // takes the lock, and tells who else has it
    job_.post();
    finalise(job_.transaction(), jobId);
    Refresh1Click();
    data_.refreshListRow();
}

void TfrmeSmlJobNoDetails::PrintCommentsClick() {
    if (!job_.row())
        return;
    if (job_["DOCKETCOUNT"].integer() == 0)
        return PrintJobComments(true, job_.id());
    for (const db::Row& related :
         job_.transaction().rows("SELECT JOBID, DTYPE FROM QVTSELECTPROJECTGROUP(:ID)", {{"ID", job_.id()}}))
        PrintJobComments(false, related["JOBID"].integer());
}
