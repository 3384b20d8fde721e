#include "QVT/jobs/frames/JobDetails.h"

#include "QVT/core/Main.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "QVT/jobs/frames/FramePieces.h"
#include "QVT/jobs/frames/JobFrame.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Message.h"

namespace {

bool connectionIsLost() {
    return !dmLocalStore->IB_Connection1.isConnected();
}

void ViewJobDetails3Click() {
    Main->setHelp(1242, "job_details");
    const auto restoreHelp = qScopeGuard([] { Main->setHelp(1100, "job_status"); });
    const QPointer grid = dynamic_cast<forms::TzorvGrid*>(Main->focusWidget());
    // The help changes also when there is no job, so this one finds it itself.
    if (Main->isShowing(Panel::Board))
        ViewJobDetails(Main->currentJob());
    if (grid && grid->dataSet())
        grid->dataSet()->refreshRow();
}

} // namespace

void installJobFrames() {
    Main->serve(cmd::ViewJobDetails3Click, ViewJobDetails3Click);
    Main->serveOnJob(cmd::MenuItem40Click, ViewJobDetails);
}

void ViewJobDetails(qint64 jobId) {
    if (jobId == 0)
        return forms::showMessage("Select Job first");
    TJobDetails window(jobId);
    window.OpenData();
    showDetailWindow(window);
}

TJobDetails::TJobDetails(qint64 jobId)
    : TDialog("Job Details", "job_details"), JobID(jobId), frmeJobNoDetails1(new TfrmeJobNoDetails) {
    TfrmeJobNoDetails* frame = frmeJobNoDetails1;
    forms::Column{forms::Item(frame).grow()}.attachTo(this, 4);
    setMinimumSize(798, 707);
    resize(860, 707);
    frame->setFocus();

    const QString keys = "\nUse +/- keys on number keypad for quick entry\nBackspace key clears the entry";
    frame->attendedField->setToolTip("Date/time job was reported as attended on site" + keys);
    frame->completedField->setToolTip("Date job was completed" + keys);

    frame->saved.connect(this, [this] { closeUnchecked(); });
    forms::onKey(this, "Esc", [this, frame] {
        frame->CancelEdits1Click();
        closeUnchecked();
    });
    const db::DataSet& job = frame->job();
    forms::onKey(this, "F2", [&job] {
        if (const qint64 contractor = job["FKCONTRACTOR"].integer())
            ViewContractorDetails(contractor, ContractorPage::Comments);
    });
    forms::onKey(this, "Ctrl+F2",
                 [&job] { ViewCustomerDetails(job["FKCLIENT"].integer(), job["FKCLIENTSITE"].integer()); });
    forms::arrowsMoveFocus(this);
    pageKeysTurn(this, frame->memoPages);
}

void TJobDetails::OpenData() {
    frmeJobNoDetails1->open(JobID);
}

bool TJobDetails::FormCloseQuery() {
    return !validates_ || connectionIsLost() || frmeJobNoDetails1->ValidateJob();
}

void TJobDetails::FormClose() {
    // Work that could not be saved keeps the window open, unless there is no server left to save it on.
    if (!forms::guarded([this] { frmeJobNoDetails1->finish(); }) && !connectionIsLost())
        throw db::Abort{};
}

void TJobDetails::closeUnchecked() {
    const QScopedValueRollback unchecked(validates_, false);
    closeWith(forms::mrCancel);
}
