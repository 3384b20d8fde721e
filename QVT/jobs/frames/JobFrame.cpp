#include "QVT/jobs/frames/JobFrame.h"

#include "QVT/jobs/frames/FramePieces.h"
#include "QVT/jobs/pickers/CodeSelectors.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

const QColor StampColour(0xEBC5CA);

struct Required {
    const char* column;
    const char* message;
};
/// In the order in which they are asked for.
constexpr Required RequiredFields[] = {
    {"CALLERNAME", "Caller Name is missing...."},
    {"CALLERPHONE", "Caller Phone Number is missing...."},
    {"CALLDATE", "Call Date is missing...."},
    {"DEBTORTYPE", "WorkOrder is missing...."},
    {"WORKORDER", "WorkOrder Number is missing...."},
    {"JOBSTATUS", "Job Status is missing...."},
    {"TRADE", "Job Type is missing...."},
    {"WORKTYPE", "Work Type is missing...."},
    {"JOBCAT", "Job Category is missing...."},
    {"PROBLEM", "Job Description is missing...."},
    {"LOCATION", "Job Location is missing...."},
    {"URGENT", "Response period is missing...."},
    {"CONTACTPHONE", "Site Phone is missing...."},
    {"CONTACTSITE", "Site Contact is missing...."},
};

Control<Edit> stamp(const QString& caption, const QString& column, const QString& format, const QString& hint) {
    return shownField(caption, column, StampColour).format(format).chars(0).hint(hint);
}

} // namespace

TfrmeJobNoDetails::TfrmeJobNoDetails() {
    data_.fixedCommentCodes << "WA";
    Tabs{
        {"Job &Details", Column{Group("Call", callFields()), Group("Work", workFields()),
                                Group("Progress", progressFields()), textsAndSubType()}},
        {"Job &Comments", commentsPage(data_, FrameSize::Full)},
        {"Responses", responsesPage()},
    }
        .bindTo(job_)
        .attachTo(this, 0);
    setPopup(this, menu());
    confirmsCode("TRADE", "WORKTYPE", locateTrade, [this] { pickTrade(); });
    confirmsCode("URGENT", "CONTACTSITE", locateResponse, [this] { pickResponse(); });
    setFocusProxy(field("CALLERNAME"));
}

Item TfrmeJobNoDetails::callFields() {
    return Form{
        Row{shownField("No:", "ID").bold().chars(8), shownField("Op:", "USERCREATE").chars(5),
            untilChecked("Caller:", "CALLERNAME"), untilChecked("Ph:", "CALLERPHONE").chars(13),
            radios("", "CALLSOURCE", {{"PH"}, {"FX"}, {"FM"}, {"OT"}})
                .hint("Ph: Phone; FX: Fax; FM: ROZuz; OT: Other")},
        Row{shownField("Site:", "FKCLIENTSITE").chars(8), shownField("", "NAMESITE"),
            shownField("Bill To:", "FKCLIENT").chars(6), shownField("", "NAMECLIENT")},
        Row{untilFinished("Call:", "CALLDATE").format(MinuteFormat).chars(0),
            untilChecked("Incident:", "INCDATE").format(DayFormat).chars(0),
            edit("ROZuz #:", "FMWEBNO").colour([](const db::Row& job) {
                return job["FMWEBCOMP"].isYes() ? QColor(0xFF8000) : QColor();
            }),
            edit("Call #:", "SYSCALLNO").chars(8), edit("Job #:", "SYSJOBNO").chars(8)},
    };
}

Item TfrmeJobNoDetails::workFields() {
    const auto checked = [this] { return isChecked(); };
    return Form{
        Row{picked("Trade:", "TRADE", [this] { pickTrade(); }).chars(8), shownField("", "TRADEDESCRIPTION"),
            picked("WorkType:", "WORKTYPE", [this] { pickWorkType(); }).chars(6), shownField("", "WORKDESCRIPTION"),
            edit("JobCat:", "JOBCAT").readOnly().chars(3)},
        Row{untilChecked("WorkOrder:", "DEBTORTYPE").chars(3),
            picked("", "WORKORDER", [this] { pickWorkType(); }).chars(12),
            picked("Response:", "URGENT", [this] { pickResponse(); }).chars(6), untilChecked("Contact:", "CONTACTSITE"),
            untilChecked("Ph:", "CONTACTPHONE").chars(13)},
        Row{orderNumberField(job_).readOnlyWhen(checked), eventNumberField(job_).readOnlyWhen(checked)},
    };
}

Item TfrmeJobNoDetails::progressFields() {
    return Form{
        Row{shownField("Contractor:", "FKCONTRACTOR").chars(6), shownField("", "CONTNAME"),
            edit("Status:", "JOBSTATUS")
                .readOnlyWhen([this] { return isChecked() || heldByAccounts(job_); })
                .upper()
                .chars(1),
            shownField("Dockets:", "DOCKETCOUNT").chars(3), shownField("Parent Job No:", "FKJOB").chars(8)},
        Row{stamp("Comm'd:", "COMMDATE", MinuteFormat, "Date job allocated"),
            dateEdit("Att'd:", "ATTENDTIME")
                .format(MinuteFormat)
                .background(StampColour)
                .readOnlyWhen([this] { return !dmLocalStore->usesJobBoard() || recordStands(job_); })
                .hint("Date/time job was reported as attended on site")
                .as(attendedField),
            completionField(job_, FrameSize::Full)
                .readOnlyWhen([this] {
                    return ((isChecked() || job_["CANCELLED"].isYes()) && !dmLocalStore->isAdmin()) ||
                           job_["JOBSTATUS"] == "F" || !job_["FINALISED"].isNull();
                })
                .hint("Date job completed")
                .as(completedField),
            shownField("", "COMOPR").chars(5)},
        Row{stamp("Paid:", "PAIDDATE", DayFormat, "Date voucher processed for AP "),
            stamp("Finalised:", "FINALISED", DayFormat, "Date voucher processed for AR")},
    };
}

Item TfrmeJobNoDetails::textsAndSubType() {
    const auto page = [this](const QString& column) {
        return memo("Problem Description:", column).spellChecked().readOnlyWhen([this] { return isChecked(); });
    };
    return Row{
        Tabs{{"Problem", page("PROBLEM")}, {"Location", page("LOCATION")}}.as(memoPages).grow(2),
        Column{
            Row{untilChecked("Work Sub-Type:", "WORKSUBTYPE").picker([this] { pickWorkSubType(); })},
            shownField("", "WORKSUBDESCRIPTION"),
            check("RISI Required", "TSAREQD"),
            check("Chemcert Required", "CHEMCERTREQD"),
            check("Before Photos", "BPHOTOS"),
            check("After Photos", "APHOTOS"),
            stretch(),
        }
            .grow(1),
    };
}

Item TfrmeJobNoDetails::responsesPage() {
    IB_QContResponses
        .setSql("SELECT R.ID, R.FKJOB, R.FKCONTRACTOR, C.NAME CNAME, R.ALLOCATION, R.DESCRIPTION, R.USERCREATE, "
                "R.USERUPDATE, R.RCDUPDATE, R.RCDCREATE "
                "FROM QVTCONTRACTORRESP R LEFT JOIN QVTCONTRACTOR C ON C.ID = R.FKCONTRACTOR")
        .link(job_, {{"R.FKJOB", "ID"}})
        .orderings({{"RCDCREATE", "R.RCDCREATE, R.ID", "R.RCDCREATE DESC, R.ID DESC"}}, -1);
    auto* grid = new TzorvGrid(IB_QContResponses);
    grid->column("RCDCREATE", "Date", 115).format(MinuteFormat).hint("Date/Time response was created");
    grid->column("USERCREATE", "Operator", 70).hint("Operator who created response");
    grid->column("CNAME", "Contractor", 200);
    grid->column("DESCRIPTION", "Response").stretch().hint("Contractor response");
    return grid;
}

Control<Edit> TfrmeJobNoDetails::untilChecked(const QString& caption, const QString& column) {
    return edit(caption, column).readOnlyWhen([this] { return isChecked(); });
}

Control<Edit> TfrmeJobNoDetails::untilFinished(const QString& caption, const QString& column) {
    return edit(caption, column).readOnlyWhen([this] { return isChecked() || recordStands(job_); });
}

Control<Edit> TfrmeJobNoDetails::picked(const QString& caption, const QString& column, Handler pick) {
    return untilFinished(caption, column).readOnly().picker(std::move(pick));
}

QWidget* TfrmeJobNoDetails::field(const QString& column) const {
    return findChild<QWidget*>(column);
}

// ---- Opening and saving.

void TfrmeJobNoDetails::open(qint64 jobId) {
    data_.open(jobId);
    IB_QContResponses.open();
}

void TfrmeJobNoDetails::open(db::DataSet& list) {
    finish();
    data_.follow(list);
    data_.open();
    IB_QContResponses.open();
}

void TfrmeJobNoDetails::finish() {
    if (job_.isEditing() && !confirm("Cancel Edit Job Details", {"Save edits to job details?."}, Kind::Warning))
        job_.cancel();
    IB_TransactionJobDetails.commitAndClose();
    IB_TransactionComments.commitAndClose();
}

void TfrmeJobNoDetails::Save1Click() {
    if (!job_.isOpen() || !ValidateJob())
        return;
    Refresh1Click();
    saved();
}

void TfrmeJobNoDetails::Refresh1Click() {
    data_.refresh();
}

void TfrmeJobNoDetails::CancelEdits1Click() {
    IB_TransactionJobDetails.rollback();
    IB_TransactionComments.rollback();
}

bool TfrmeJobNoDetails::ValidateJob() {
    if (!job_.row())
        return true;
    job_.updateRecord();
    for (const auto& [column, message] : RequiredFields) {
        const bool missing = job_[column].isEmpty();
        if (missing)
            showError("Missing Value", {message, "Please complete before continuing.", "Changes not saved."});
        if (missing || (column == QString("URGENT") && !hasKnownResponse())) {
            focus(field(column));
            return false;
        }
    }
    return true;
}

bool TfrmeJobNoDetails::hasKnownResponse() {
    if (!isEditable())
        return true;
    const db::Value code = IB_TransactionJobDetails.value("SELECT CODE FROM QVTRESPONSE WHERE CODE=UPPER(:SPARAM)",
                                                          {{"SPARAM", job_["URGENT"]}});
    if (code.isNull())
        return pickResponse();
    if (code != job_["URGENT"])
        job_.set("URGENT", code);
    return true;
}

// ---- The coded fields.

bool TfrmeJobNoDetails::isChecked() const {
    return !job_["USERCHECK"].isEmpty();
}

void TfrmeJobNoDetails::refuseWhenChecked(const QString& lastLine) const {
    if (isChecked())
        refuse({"Job Checked",
                Kind::Error,
                {"This job has been checked by accounts", "Modification of job details is now restricted.", lastLine}});
}

void TfrmeJobNoDetails::refuseWhenFinished(const QString& lastLine) const {
    if (recordStands(job_))
        refuse({"Job Finalised or Complete",
                Kind::Information,
                {"Job Number " + job_["ID"].text() + " is flagged as finalised or is already complete.", lastLine}});
}

void TfrmeJobNoDetails::pickTrade() {
    refuseWhenChecked("Trade is not editable.");
    refuseWhenFinished("Trade is not editable.");
    if (TJobTypeSelector(job_).choose())
        focus(field("WORKTYPE"));
}

void TfrmeJobNoDetails::pickWorkType() {
    refuseWhenChecked("WorkOrder is not editable.");
    refuseWhenFinished("WorkOrder is not editable.");
    TWorkTypeSelector picker(job_);
    picker.locate(job_["WORKORDER"].text(), "WORKORDER");
    focus(field(picker.choose() ? "JOBCAT" : "WORKTYPE"));
}

void TfrmeJobNoDetails::pickWorkSubType() {
    refuseWhenChecked("Work Sub-Type is not editable.");
    TWorkSubTypeSelector picker(job_);
    picker.locate(job_["WORKSUBTYPE"].text());
    picker.choose();
}

bool TfrmeJobNoDetails::pickResponse() {
    refuseWhenChecked("Response is not editable.");
    refuseWhenFinished("Response is not editable.");
    const bool chosen = TResponseSelector(job_).choose();
    if (chosen)
        focus(field("CONTACTSITE"));
    return chosen;
}

void TfrmeJobNoDetails::confirmsCode(const QString& column, const QString& next,
                                     bool (*locate)(db::DataSet&, const QString&), const Handler& pick) {
    for (const char* key : {"Return", "Right", "Down"})
        onKey(field(column), key, [=, this] {
            if (!isEditable() || job_[column].isEmpty() || locate(job_, job_[column].text()))
                focus(field(next));
            else
                pick();
        });
}
