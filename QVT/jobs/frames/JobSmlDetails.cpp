#include "QVT/jobs/frames/JobSmlDetails.h"

#include "QVT/core/Main.h"
#include "QVT/jobs/frames/FramePieces.h"
#include "QVT/jobs/frames/SmlJobFrame.h"

TJobSmlDetails::TJobSmlDetails(TJobData& jobData) : TDialog("Job Account Details") {
    jobData.open();
    auto* frame = new TfrmeSmlJobNoDetails(jobData);
    forms::Column{forms::Item(frame).grow()}.attachTo(this, 4);
    stayOnTop();
    setMaximumHeight(260);
    resize(880, 260);

    forms::setPopup(this, {{"Save && Close", [this] { SaveClose1Click(); }}});
    forms::onKey(this, "Ctrl+S", [] { Main->BtnSaveAsClick(); });
    forms::arrowsMoveFocus(this);
    pageKeysTurn(this, frame->PageControl1);
    // In an ACCOUNTS session Save Edits does not reach the job by itself.
    Main->afterSaveEdits.connect(this, [frame] { frame->Refresh1Click(); });
}

void TJobSmlDetails::SaveClose1Click() {
    Main->BtnSaveAsClick();
    closeWith(forms::mrCancel);
}
