// How a call-out ends: numbered, validated and committed, or cancelled.
#include "QVT/core/Main.h"
#include "QVT/jobs/callout/CalloutPanel.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

constexpr auto siteIsMissing = "Site Code is missing....";

/// True when the check is `met`; else it says so and goes to the field.
bool require(bool met, QWidget* field, const QString& complaint) {
    if (!met) {
        showError("Missing Value", {complaint, "Please complete before continuing."});
        focus(field);
    }
    return met;
}

template <class TextField>
bool filled(TextField* field, const QString& complaint) {
    return require(!field->text().trimmed().isEmpty(), field, complaint);
}

} // namespace

bool TCalloutPanel::ValidateNewCallout() {
    return require(hasSiteText(), EditSite, siteIsMissing) &&
           require(!job_["NAMESITE"].isEmpty() && EditSite->text().trimmed() == job_["FKCLIENTSITE"].text(), EditSite,
                   "Site Code appears to be invalid....") &&
           filled(IB_EditCallerName, "Caller Name is missing....") &&
           filled(IB_EditCallerPhone, "Caller Phone Number is missing....") &&
           filled(IB_EditCallDate, "Call Date is missing....") &&
           filled(EditIncidentDate, "Incident Date is missing....") &&
           filled(IB_EditDebtorType, "Client Type is missing....") &&
           filled(IB_EditOrderNumber, "WorkOrder Number is missing....") &&
           filled(IB_EditStatus, "Job Status is missing....") && filled(IB_EditJobType, "Job Type is missing....") &&
           require(lookUpTrade(Key::Enter), IB_EditJobType, "Job Type appears to be invalid....") &&
           filled(IB_EditWorkType, "Work Type is missing....") &&
           filled(IB_EditJobcat, "Job Category is missing....") &&
           filled(IB_MemoProblem, "Job Description is missing....") &&
           filled(IB_MemoLocation, "Job Location is missing....") &&
           filled(IB_EditUrgent, "Response period is missing....") &&
           filled(IB_EditSitePhone, "Site Phone is missing....") &&
           filled(IB_EditSiteContact, "Site Contact is missing....") &&
           (!orderNoMandatory_ || filled(IB_EditCustOrdNo, IB_EditCustOrdNo->caption() + " is missing....")) &&
           (!eventNoMandatory_ || filled(IB_EditEventNo, IB_EditEventNo->caption() + " is missing...."));
}

/// Tells the operator the number, for the caller; true when the call-out is to be saved now.
bool TCalloutPanel::drawJobNumber() {
    if (!require(hasSiteText(), EditSite, siteIsMissing))
        return false;
    job_.set("ID", job_.transaction().nextId("GEN_QVTJOB_ID"));
    QStringList lines{"A Job Number has now been created:",
                      "",
                      "Job Number: " + job_["ID"].text(),
                      "",
                      "'Close' to save and close job creation form.",
                      "or click 'Continue' to make further edits."};
    if (job_["PHOTOREQ"].isYes())
        lines << ""
              << "Photo evidence is required. Please ensure standard text is inserted.";
    if (job_["CHEMCERTREQD"].isYes())
        lines << ""
              << "ChemCert Qualifications required. Standard text may be required.";
    return forms::show({"Job Number Creation", Kind::Information, lines, {{mrYes, "Close"}, {mrCancel, "Continue"}}}) ==
           mrYes;
}

void TCalloutPanel::save() {
    if (!job_.row())
        return;
    job_.updateRecord();
    // A text that is no date gives way to the date that will be saved, so that no warning interrupts the save.
    if (!storeIncidentDate() && !EditIncidentDate->text().isEmpty())
        showIncidentDate();

    const bool wasNumbered = job_.id() != 0;
    if ((!wasNumbered && !drawJobNumber()) || !ValidateNewCallout())
        return;
    job_.transaction().commitAndClose();
    if (wasNumbered)
        forms::show({"Job saved...",
                     Kind::Confirmation,
                     {"Job details have been saved,....    ",
                      dmLocalStore->NewCalloutSession ? "this session will now close." : "returning to Job Status"}});
    end();
}

void TCalloutPanel::leave() {
    if (!job_.row() ||
        !confirm("Cancel Job Creation", {"Job creation is not complete.", "Cancel this job?"}, Kind::Warning))
        return;
    job_.transaction().rollbackAndClose();
    end();
}

bool TCalloutPanel::FormCloseQuery() {
    if (!job_.row())
        return true;
    switch (askAboutPendingWork(
        "Job Callout",
        {"A New Job Callout is pending. Either complete ", "the validation and save or cancel with Shift-F6."},
        "Cancel Job")) {
    case PendingWork::Save:
        // A call that does not validate stays, with the focus on what it lacks.
        save();
        return !job_.row();
    case PendingWork::Drop:
        job_.transaction().rollbackAndClose();
        EditSite->setText(SearchPrompt);
        return true;
    case PendingWork::Stay: return false;
    }
    return false;
}

void TCalloutPanel::end() {
    EditSite->setText(SearchPrompt);
    if (dmLocalStore->NewCalloutSession)
        dmLocalStore->endProgram();
    else
        Main->ShowWorkPanel(Panel::Board);
}
