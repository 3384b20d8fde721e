#include "QVT/jobs/allocation/ContractorContact.h"

#include "QVT/core/Main.h"
#include "QVT/images/Images.h"
#include "QVT/jobs/allocation/ContResponseSelector.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

bool showDiallerMessage(platform::TDialer::Message kind, const QString& text) {
    using enum platform::TDialer::Message;
    if (kind == Question)
        return ask("Confirm", {text});
    kind == Error ? showError("Error", {text}) : inform("Information", {text});
    return true;
}

Item number(const QString& caption, const QString& column) {
    return Column{label(caption).colour(Qt::blue), text(column).bold()}.grow();
}

} // namespace

QString alertAge(qint64 seconds) {
    const double days = seconds / 86400.0;
    if (days < 0.0416)
        return QString::number(seconds / 60) + " min";
    if (days < 1)
        return QString::number(days * 24, 'f', 2) + " hrs";
    if (days < 7)
        return QString::number(int(days)) + " days";
    if (days < 30)
        return QString::number(days / 7, 'f', 1) + " wks";
    return days < 365 ? QString::number(days / 30, 'f', 1) + " mnths" : ">1 year";
}

TContractorContact::TContractorContact(qint64 contractor)
    : TDialog("Contractor"),
      IB_QQuickContNumbers(dmLocalStore->IB_TransactionAllocate, "IB_QQuickContNumbers",
                           "SELECT ID, NAME, MAINPHONE CMAINPHONE, MOBILE CMOBILE, AHPHONE CAHPHONE, FAX CFAX "
                           "FROM QVTCONTRACTOR WHERE ID=:CID"),
      IB_QQuickContContacts(dmLocalStore->IB_TransactionAllocate, "IB_QQuickContContacts",
                            "SELECT ID, FKCONTRACTOR, TITLE, FIRSTNAME, LASTNAME, FULLNAME, JOBPOSITION, EMAIL, "
                            "ISPRIMARY, MAINPHONE, FAX, MOBILE, ALTPHONE, HOMEPHONE, CODE FROM QVTCONTACTCONT "
                            "ORDER BY FULLNAME"),
      IB_QQuickContAlerts(
          dmLocalStore->IB_TransactionAllocate, "IB_QQuickContAlerts",
          "SELECT ID, FKCONTRACTOR, DESCRIPTION, DATEDIFF(SECOND, RCDCREATE, CURRENT_TIMESTAMP) SECONDS "
          "FROM QVTCONTRACTORALERTS WHERE FKCONTRACTOR=:CID ORDER BY ID"),
      Dialer1(showDiallerMessage) {
    IB_QQuickContNumbers.open({{"CID", contractor}});
    IB_QQuickContContacts.writes("QVTCONTACTCONT")
        .writesWith({}, {}, "EXECUTE PROCEDURE QVTDELETECONTACT('QVTCONTACTCONT', :ID)")
        .idsFrom("GEN_QVTCONTACTCONT_ID")
        .link(IB_QQuickContNumbers, {{"FKCONTRACTOR", "ID"}})
        .open();
    IB_QQuickContAlerts.calculated("AGE", [](const db::Row& alert) { return alertAge(alert["SECONDS"].integer()); })
        .open({{"CID", contractor}});

    Column{
        text("NAME").bold(),
        Row{number("Main", "CMAINPHONE"), number("Mobile", "CMOBILE"), number("Fax", "CFAX"),
            number("After Hours", "CAHPHONE")},
        alertsGrid().grow(2),
        contactsGrid().grow(3),
        edit("Response:").as(Edit2).background(settings.EditingColor).picker([this] { pickResponse(); }),
    }
        .bindTo(IB_QQuickContNumbers)
        .attachTo(this);
    Edit2->setMaxLength(1000);
    Edit2->setPlaceholderText("F2 standard responses, F8 dial, Enter save, Esc cancel");
    Edit2->setColourRule([this](const db::Row&) { return onHold_ ? QColor(Qt::darkGreen) : QColor(); });

    setPopup(this, menuItems());
    onKey(this, "Return", [this] { closeWith(mrCancel); });
    onKey(this, "Ins", [this] { NewContact1Click(); });
    onKey(this, "F8", [this] { Dialthisnumber1Click(); });
    onKey(zorvGrid2, "F2", [this] { pickResponse(); });
    onKeyDown(this, [this](const QKeyEvent& event) { return FormKeyDown(event); });
    setEscapeResult(mrOk);
    stayOnTop();
    resize(720, 400);
}

Item TContractorContact::alertsGrid() {
    auto* zorvGrid1 = new TzorvGrid(IB_QQuickContAlerts);
    zorvGrid1->column("DESCRIPTION", "Alert").stretch();
    zorvGrid1->column("AGE", "Age", 90);
    return zorvGrid1;
}

Item TContractorContact::contactsGrid() {
    zorvGrid2 = new TzorvGrid(IB_QQuickContContacts);
    zorvGrid2->column("TITLE", "Title", 45);
    zorvGrid2->column("FULLNAME", "Name").stretch();
    zorvGrid2->column("JOBPOSITION", "Position", 110);
    zorvGrid2->column("MAINPHONE", "Phone", 110).bar(Edge::Right, 0, Qt::blue, isYes("ISPRIMARY"));
    zorvGrid2->column("MOBILE", "Mobile", 110);
    zorvGrid2->column("FAX", "Fax", 110);
    zorvGrid2->setEditable(true);
    return zorvGrid2;
}

MenuItems TContractorContact::menuItems() {
    return {
        MenuItem("New Contact", [this] { NewContact1Click(); }).icon(dmImages::icon("add")),
        MenuItem("Dial this number", [this] { Dialthisnumber1Click(); }).icon(dmImages::icon("phone")),
        {"Toggle Primary Contact", [this] { TogglePrimaryContact1Click(); }},
        {"Contractor Details", "Shift+F2", [this] { ViewContractorDetails(IB_QQuickContNumbers.id()); }},
        MenuItem("Delete this contact", [this] { Deletethiscontact1Click(); }).icon(dmImages::icon("delete")),
        separator(),
        {"Save && Close", [this] { closeWith(mrCancel); }},
        {"Cancel", [this] { closeWith(mrOk); }},
    };
}

void TContractorContact::FormShow() {
    zorvGrid2->focusColumn("FAX");
    Edit2->setFocus();
}

void TContractorContact::FormClose() {
    IB_QQuickContContacts.updateRecord();
    if (modalResult() == mrCancel && IB_QQuickContContacts.isModified())
        IB_QQuickContContacts.post();
    else
        IB_QQuickContContacts.cancel();
}

bool TContractorContact::FormKeyDown(const QKeyEvent& event) {
    if ((event.key() != Qt::Key_Up && event.key() != Qt::Key_Down) || zorvGrid2->isAncestorOf(focusWidget()))
        return false;
    focusNextPrevChild(event.key() == Qt::Key_Down);
    return true;
}

void TContractorContact::pickResponse() {
    if (!Edit2->text().isEmpty())
        return;
    if (const db::Row chosen = TContResponseSelector::pick(TContResponseSelector::Response)) {
        onHold_ = chosen["ONHOLD"].isYes();
        Edit2->setText(chosen["DESCRIPTION"].text());
        Edit2->refresh();
    }
    Edit2->setFocus();
}

void TContractorContact::NewContact1Click() {
    IB_QQuickContContacts.insert();
    zorvGrid2->setFocus();
    zorvGrid2->focusColumn("FULLNAME");
}

void TContractorContact::Dialthisnumber1Click() {
    const QString column = zorvGrid2->focusedColumn();
    QString number = IB_QQuickContContacts[column == "MOBILE" ? "MOBILE" : "MAINPHONE"].text();
    if (number.isEmpty() && column != "MOBILE" && column != "MAINPHONE")
        number = IB_QQuickContNumbers["CMAINPHONE"].text();
    if (number.isEmpty())
        return;
    Dialer1.NumberToDial = number;
    QString status;
    Dialer1.Dial(status);
}

void TContractorContact::TogglePrimaryContact1Click() {
    if (IB_QQuickContContacts.isEmpty())
        return;
    IB_QQuickContContacts.set("ISPRIMARY", db::yesNo(!IB_QQuickContContacts["ISPRIMARY"].isYes()));
    IB_QQuickContContacts.post();
}

void TContractorContact::Deletethiscontact1Click() {
    if (!IB_QQuickContContacts.isEmpty())
        IB_QQuickContContacts.remove();
}
