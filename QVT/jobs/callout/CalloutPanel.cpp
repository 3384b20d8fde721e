#include "QVT/jobs/callout/CalloutPanel.h"

#include "QVT/core/Main.h"
#include "QVT/core/Utilities.h"
#include "QVT/images/Images.h"
#include "QVT/jobs/MemoMenu.h"
#include "QVT/jobs/callout/CalloutData.h"
#include "lib/forms/Message.h"

#include <QKeyEvent>

using namespace forms;

namespace {

const QString orderNoCaption = "Customer Ord#:";
const QString eventNoCaption = "Event Number:";

} // namespace

TCalloutPanel::TCalloutPanel() : job_(dmLocalStore->group<TCalloutData>().IB_QNewCallout) {
    Column{
        Heading("New Job", QColor(0xC8, 0xE6, 0xC9),
                {text("No:", "ID").chars(9).bold(), text("Op:", "OPERATOR").chars(8)})
            .as(StaticText1),
        Group("Call", callFields()),
        Row{Group("Work", workFields()).grow(3), Group("On Site", contactFields()).grow(2)},
        Row{memo(" Problem Description:", "PROBLEM").spellChecked().as(IB_MemoProblem).grow(3),
            memo(" Location:", "LOCATION").spellChecked().as(IB_MemoLocation).grow(2)}
            .grow(),
    }
        .bindTo(job_)
        .attachTo(this);

    setMemoMenus(IB_MemoProblem, IB_MemoLocation, WithSpellCheck::Yes);
    onEnter(EditSite, [this] { EditSite->selectAll(); });
    onExit(EditSite, [this] {
        if (!hasSiteText())
            EditSite->setText(SearchPrompt);
    });
    onKeyDown(EditIncidentDate, [this](const QKeyEvent& event) { return EditIncidentDateKeyDown(event); });
    onKeyDown(this, [this](const QKeyEvent& event) { return moveByArrow(event); });
    // Cancel Edits drops the row, which would leave a form that takes no input.
    job_.afterCancel.connect(this, [this] {
        later(this, [this] {
            if (Main->isShowing(Panel::Callout) && !job_.row() && !dmLocalStore->hasEnded())
                start();
        });
    });
}

Item TCalloutPanel::callFields() {
    return Form{
        Row{edit("Site:").chars(22).as(EditSite).picker([this] { lookUpSite(); }), text("NAMESITE").bold(),
            button("Recent Jobs", [] { Main->run(cmd::BitBtnRecentJobsClick); })
                .icon(TdmImages::icon("history"))
                .noTabStop()
                .as(BitBtnRecentJobs),
            edit("Call:", "CALLDATE")
                .format("dd.MM.yyyy HH:mm:ss")
                .chars(18)
                .readOnly()
                .noTabStop()
                .as(IB_EditCallDate)},
        Row{text("Bill To:", "FKCLIENT").chars(7), text("NAMECLIENT").bold()},
        Row{edit("Caller:", "CALLERNAME")
                .as(IB_EditCallerName)
                .picker([this] { lookUpCaller(); })
                .onKey("Ctrl+F2", [] { Main->run(cmd::CustomerDetails1Click); }),
            edit("Ph:", "CALLERPHONE").chars(16).as(IB_EditCallerPhone),
            radios({}, "CALLSOURCE", {{"PH"}, {"FX"}, {"FM"}, {"OT"}}),
            edit("Incident:").chars(18).as(EditIncidentDate).onExit([this] { EditIncidentDateExit(); })},
    };
}

Item TCalloutPanel::workFields() {
    using Self = TCalloutPanel;
    return Form{
        Row{edit("WorkOrder:", "DEBTORTYPE").chars(2).readOnly().noTabStop().as(IB_EditDebtorType),
            edit({}, "WORKORDER").noTabStop().as(IB_EditOrderNumber),
            edit("Status:", "JOBSTATUS").upper().chars(2).noTabStop().as(IB_EditStatus)},
        Row{lookupField("Trade:", "TRADE", &Self::lookUpTrade).as(IB_EditJobType), text("TRADEDESCRIPTION")},
        Row{lookupField("WorkType:", "WORKTYPE", &Self::lookUpWorkType).as(IB_EditWorkType), text("WORKDESCRIPTION"),
            edit("JobCat:", "JOBCAT").upper().chars(3).noTabStop().as(IB_EditJobcat).picker([this] {
                lookUpWorkOrder();
            })},
        Row{lookupField("Work Sub-Type:", "WORKSUBTYPE", &Self::lookUpSubType).as(IB_EditWorkSubType),
            text("WORKSUBDESCRIPTION")},
        Row{edit("Job ID:", "SYSJOBNO").chars(12).as(IB_EditJobID),
            check("RISI Required", "TSAREQD").noTabStop().as(IB_CBTSAReqd),
            check("Photo Required", "PHOTOREQ").colour(Qt::red).noTabStop().as(IB_CPhoto),
            check("ChemCert Qual Required", "CHEMCERTREQD").colour(Qt::red).noTabStop().as(IB_CChemCertReqd),
            stretch()},
    };
}

Item TCalloutPanel::contactFields() {
    return Form{
        lookupField("Response:", "URGENT", &TCalloutPanel::lookUpResponse).as(IB_EditUrgent),
        edit("Contact:", "CONTACTSITE").as(IB_EditSiteContact).picker([this] { lookUpSiteContact(); }),
        edit("Ph:", "CONTACTPHONE").as(IB_EditSitePhone),
        edit(orderNoCaption, "ORDERNO").as(IB_EditCustOrdNo),
        edit(eventNoCaption, "CLIENTORDNO").as(IB_EditEventNo),
    };
}

void TCalloutPanel::FormShow(Panel) {
    StaticText1->setText("New Job");
    focus(EditSite);
}

void TCalloutPanel::start() {
    job_.transaction().rollbackAndClose();
    job_.insert();
    EditSite->setText(SearchPrompt);
    showIncidentDate();
    showSiteRules({});
    FormShow(Panel::Callout);
    EditSite->selectAll();
}

void TCalloutPanel::showCopy(const QString& heading, const db::Row& site) {
    StaticText1->setText(heading);
    IB_CBTSAReqd->setVisible(site["TSAREQD"].isYes());
    IB_CPhoto->setVisible(site["PHOTOREQD"].isYes());
    IB_CChemCertReqd->setVisible(site["CHEMCERTREQD"].isYes());
    EditSite->setText(job_["FKCLIENTSITE"].text());
    EditSite->selectAll();
    showIncidentDate();
}

/// Without a row, the rules of a call-out that has no site yet.
void TCalloutPanel::showSiteRules(const db::Row& site) {
    const auto caption = [&](const char* column, const QString& usual) {
        return site[column].isEmpty() ? usual : site[column].text();
    };
    IB_EditCustOrdNo->setCaption(caption("ORDNODESCRIPTION", orderNoCaption));
    IB_EditEventNo->setCaption(caption("EVENTNODESCRIPTION", eventNoCaption));
    setMandatory(site);
    IB_CBTSAReqd->setVisible(!site || site["TSAREQD"].isYes());
    IB_CPhoto->setVisible(site["PHOTOREQD"].isYes());
    IB_CChemCertReqd->setVisible(site["CHEMCERTREQD"].isYes());
    BitBtnRecentJobs->setVisible(site["RECENTJOBCOUNT"].integer() > 0);
}

void TCalloutPanel::setMandatory(const db::Row& portfolio) {
    orderNoMandatory_ = portfolio["ORDNOMANDATORY"].isYes();
    eventNoMandatory_ = portfolio["EVENTNOMANDATORY"].isYes();
}

bool TCalloutPanel::hasSiteText() const {
    return !EditSite->text().trimmed().isEmpty() && EditSite->text() != SearchPrompt;
}

bool TCalloutPanel::moveByArrow(const QKeyEvent& event) {
    const bool down = event.key() == Qt::Key_Down;
    if ((!down && event.key() != Qt::Key_Up) || event.modifiers() & ~Qt::KeypadModifier)
        return false;
    // A memo keeps the key while it has another line to go to.
    if (const auto* memo = qobject_cast<QPlainTextEdit*>(focusWidget());
        memo && memo->textCursor().movePosition(down ? QTextCursor::Down : QTextCursor::Up))
        return false;
    focusNextPrevChild(down);
    return true;
}

void TCalloutPanel::showIncidentDate() {
    EditIncidentDate->setText(job_["INCDATE"].text());
}

/// False when the field holds no date.
bool TCalloutPanel::storeIncidentDate() {
    QString date;
    if (!ParseTypedDate(EditIncidentDate->text(), date) || date.isEmpty())
        return false;
    job_.set("INCDATE", QDate::fromString(date, ShortDateFormat));
    showIncidentDate();
    return true;
}

void TCalloutPanel::EditIncidentDateExit() {
    if (!job_.row())
        return;
    if (EditIncidentDate->text().trimmed().isEmpty())
        EditIncidentDate->setText(FormatDateDDMMYYYY(QDateTime::currentDateTime()));
    if (!storeIncidentDate())
        warn("Incident Date Error",
             {"This incident date doesn't make sense.", "Unless you change it, today's date will be used instead."});
}

bool TCalloutPanel::EditIncidentDateKeyDown(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        if (QString date; ParseTypedDate(EditIncidentDate->text(), date))
            EditIncidentDate->setText(date);
        return true;
    }
    if (event.key() != Qt::Key_Plus && event.key() != Qt::Key_Minus)
        return false;
    if (event.modifiers() & Qt::KeypadModifier) {
        storeIncidentDate();
        job_.set("INCDATE", job_["INCDATE"].date().addDays(event.key() == Qt::Key_Plus ? 1 : -1));
        showIncidentDate();
    }
    return true;
}
