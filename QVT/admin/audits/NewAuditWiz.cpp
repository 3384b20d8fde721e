#include "QVT/admin/audits/NewAuditWiz.h"

#include "QVT/admin/audits/AuditEntry.h"
#include "QVT/admin/audits/AuditsData.h"
#include "QVT/admin/audits/Checklists.h"
#include "QVT/core/Main.h"
#include "QVT/core/Utilities.h"

using namespace forms;

namespace {

const std::vector<Option> Positions{{""}, {""}, {""}, {""}, {""}};
constexpr int Middle = 2;

/// Red while the group has the focus.
void markFocus(RadioGroup* group) {
    const auto paint = [group](const QColor& colour) {
        QPalette palette = group->palette();
        palette.setColor(QPalette::WindowText, colour);
        group->setPalette(palette);
    };
    onEnter(group, [paint] { paint(Qt::red); });
    onExit(group, [group, paint] { paint(group->parentWidget()->palette().color(QPalette::WindowText)); });
}

} // namespace

TdlgNewAuditWiz::TdlgNewAuditWiz(TJobAuditsData& audits)
    : Wizard("New Audit Wizard"), data_(audits), jobId_(audits.IB_QJobDetails.id()) {
    Items ratings;
    const auto& characteristics = audits::wizardCharacteristics();
    for (size_t index = 0; index < characteristics.size(); ++index)
        ratings.push_back(
            radios(QString(characteristics[index].text).replace("&&", "&"), {}, Positions).as(ratings_[index]));
    addPage("Description",
            Column{Form{
                       text("Job No:", "ID").bold(),
                       text("Client/Contractor", "NAMECLIENT"),
                       text(" ", "CONTRACTOR"),
                       dateEdit("Audit Date:").as(date_),
                   }
                       .bindTo(audits.IB_QJobDetails),
                   radios("Audit Type", {}, {{"QOS"}, {"WIP"}, {"Comp"}, {"Invce"}, {"SWMS"}}, 5).as(type_),
                   Form(ratings), check("Non-Conformance").as(nonConformance_)});
    addPage("Audit Notes", memo("").as(notes_).spellChecked())
        .subHeading("Notes field is set for live spell check. Use the right mouse button for spelling corrections.")
        .onEnter([this] { notes_->setFocus(); });
    setCaptions({.back = "<< Back", .next = "Next >>", .finish = "OK"});
    allowEarlyFinish();
    onHelp([] { TMain::HelpContextCall(1286, "Audit_Entry"); });
    onFinish([this] { CompleteWizard(); });
    stayOnTop();

    type_->setIndex(0);
    for (size_t index = 0; index < ratings_.size(); ++index) {
        RadioGroup* rating = ratings_[index];
        rating->setIndex(Middle);
        markFocus(rating);
        // The positions have no captions; their names say which rating they give.
        for (int position = 0; position < int(Positions.size()); ++position)
            rating->button(position)->setObjectName(characteristics[index].column + " " + QString::number(position));
    }
    markFocus(type_);
    const QDate last = QDate::fromString(settings.InvDate, ShortDateFormat);
    date_->setDate(last.isValid() ? last : TruncToSeconds(QDateTime::currentDateTime()).date());
}

void TdlgNewAuditWiz::FormShow() {
    RestoreFormPlacement(this);
}

void TdlgNewAuditWiz::FormClose() {
    SaveFormPlacement(this);
}

void TdlgNewAuditWiz::CompleteWizard() {
    AuditEntry entry{.jobId = jobId_,
                     .type = type_->index(),
                     .nonConformance = nonConformance_->isChecked(),
                     .surveyDate = QDateTime(date_->date(), QTime()),
                     .notes = notes_->toPlainText()};
    for (size_t index = 0; index < ratings_.size(); ++index)
        entry.ratings[index] = ratings_[index]->index();
    db::Transaction& transaction = data_.IB_TransactionInvoicing;
    data_.lastAuditId = enterAudit(transaction, entry);
    settings.InvDate = date_->date().toString(ShortDateFormat);
    transaction.commitRetaining();
    data_.jobs.IB_QJobsAccounts.refreshRow();
    data_.IB_QJobInvoices.refresh();
}
