// The fields of the call-out panel that are filled from a list, and where the focus goes from each.
#include "QVT/core/Guards.h"
#include "QVT/jobs/callout/CalloutPanel.h"
#include "QVT/jobs/pickers/CallerSelector.h"
#include "QVT/jobs/pickers/CodeSelectors.h"
#include "QVT/jobs/pickers/SiteSelector.h"

#include <QKeyEvent>

using namespace forms;

namespace {

/// The field's text finds a code, which `search` has then written into the job.
bool finds(bool (*search)(db::DataSet&, const QString&), const Edit* field) {
    const QString typed = field->text().trimmed();
    return !typed.isEmpty() && search(*field->dataSet(), typed);
}

bool isNotApplicable(const Edit* field) {
    return field->text().trimmed().compare("N/A", Qt::CaseInsensitive) == 0;
}

} // namespace

Control<Edit> TCalloutPanel::lookupField(const QString& caption, const QString& column, Lookup lookup) {
    auto field = edit(caption, column).upper().chars(7).picker([this, lookup] { (this->*lookup)(Key::F2); });
    onKeyDown(field.get(), [this, lookup, edit = field.get()](const QKeyEvent& event) {
        const int key = event.key();
        const bool asks = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right || key == Qt::Key_Down;
        // A sub-type of "N/A" is as good as none to an operator who only moves on.
        const bool blank =
            edit->text().isEmpty() || (key != Qt::Key_Return && key != Qt::Key_Enter && isNotApplicable(edit));
        if (!asks || event.modifiers() & ~Qt::KeypadModifier || blank)
            return false;
        (this->*lookup)(key == Qt::Key_Down ? Key::Down : Key::Enter);
        return true;
    });
    return field;
}

void TCalloutPanel::lookUpSite() {
    TSiteSelector picker(job_, hasSiteText() ? EditSite->text().trimmed() : QString());
    if (const ModalDetail showing; !picker.choose())
        return focus(EditSite);
    showSiteRules(picker.site());
    EditSite->setText(job_["FKCLIENTSITE"].text());
    if (job_["EURFLAG"].isYes())
        pickSubType(true);
    focus(IB_EditCallerName);
}

void TCalloutPanel::lookUpCaller() {
    TCallerSelector(job_, TCallerSelector::Mode::Caller).choose();
    focus(IB_EditCallerName);
}

void TCalloutPanel::lookUpSiteContact() {
    TCallerSelector(job_, TCallerSelector::Mode::SiteContact).choose();
    focus(IB_EditCustOrdNo);
}

void TCalloutPanel::lookUpWorkOrder() {
    if (!finds(searchWorkOrder, IB_EditJobcat) && TWorkOrderSelector(job_).choose())
        focus(IB_MemoProblem);
}

bool TCalloutPanel::lookUpTrade(Key) {
    const bool taken = finds(searchTrade, IB_EditJobType) || TJobTypeSelector(job_).choose();
    focus(taken ? IB_EditWorkType : IB_EditJobType);
    return taken;
}

bool TCalloutPanel::lookUpWorkType(Key key) {
    const bool found = finds(searchWorkType, IB_EditWorkType);
    const bool taken = found || TWorkTypeSelector(job_).choose();
    if (taken && !(found && key == Key::F2))
        focus(job_["WORKSUBTYPEREQD"].isYes() ? IB_EditWorkSubType : IB_EditJobID);
    return taken;
}

bool TCalloutPanel::lookUpSubType(Key key) {
    const bool isBlank = key == Key::F2 && isNotApplicable(IB_EditWorkSubType);
    if (isBlank || !finds(searchWorkSubType, IB_EditWorkSubType))
        return pickSubType(false);
    if (key == Key::Down)
        focus(IB_EditJobID);
    return true;
}

bool TCalloutPanel::pickSubType(bool SiteFlaggedSubTypes) {
    const bool taken = TWorkSubTypeSelector(job_, SiteFlaggedSubTypes).choose();
    focus(taken ? IB_EditJobID : IB_EditWorkSubType);
    return taken;
}

bool TCalloutPanel::lookUpResponse(Key) {
    const bool taken = finds(searchResponse, IB_EditUrgent) || TResponseSelector(job_).choose();
    focus(taken ? IB_EditSiteContact : IB_EditUrgent);
    return taken;
}
