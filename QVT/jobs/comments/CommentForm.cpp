#include "QVT/jobs/comments/CommentForm.h"

#include "QVT/core/Main.h"
#include "QVT/images/Images.h"
#include "QVT/jobs/actions/ApprovalNumber.h"
#include "lib/forms/Message.h"

#include <QFontDatabase>

using namespace forms;

namespace {

QString contactsSql(const QString& table, const QString& owner, const QString& name) {
    return "SELECT ID, FULLNAME, FAX, ISPRIMARY, " + name + " DISPLAYNAME FROM " + table + " WHERE " + owner +
           "=:OWNER ORDER BY ISPRIMARY DESC, ID";
}
const QString firstAndLastName = "TRIM(COALESCE(FIRSTNAME, '') || ' ' || COALESCE(LASTNAME, ''))";

/// A contractor or a client is read in the shape of a job, so that one header shows all three.
QString subjectSql(CommentSubject::Kind kind, Department department) {
    if (kind == CommentSubject::Job)
        return QString("SELECT ID, NAMESITE, %1 OPERATOR, FKCONTRACTOR, FKCLIENT, FKCLIENTSITE, NAMECLIENT, CALLDATE, "
                       "PROBLEM, LOCATION FROM QVTJOB WHERE ID=:ID")
            .arg(department == Department::Accounts ? "INVOPR" : "OPERATOR");
    const QString party = "SELECT ID, %1 NAMESITE, CAST(:OPERATOR AS VARCHAR(32)) OPERATOR, %2, 0 FKCLIENTSITE, "
                          "'' NAMECLIENT, CAST(NULL AS TIMESTAMP) CALLDATE, '' PROBLEM, '' LOCATION "
                          "FROM %3 WHERE ID=:ID";
    return kind == CommentSubject::Contractor ? party.arg("NAME", "ID FKCONTRACTOR, 0 FKCLIENT", "QVTCONTRACTOR")
                                              : party.arg("BDESCRIPTION", "0 FKCONTRACTOR, ID FKCLIENT", "QVTCLIENT");
}

Control<Memo> typewritten(Control<Memo> memo) {
    QFont font = memo.get()->font();
    font.setFamilies({"Lucida Console", "Liberation Mono"});
    font.setStyleHint(QFont::Monospace);
    font.setBold(true);
    memo.get()->document()->setDefaultFont(font);
    memo.get()->setFont(font);
    return memo;
}

} // namespace

TCommentForm::TCommentForm(Department department, db::Transaction& lookups, db::Transaction& writes)
    : department_(department),
      writes_(writes),
      IB_QJobDetails(lookups, "IB_QJobDetails"),
      IB_QFaxMemoType(lookups, "IB_QFaxMemoType",
                      "SELECT ID, CODE, COMMENT, PROMPTS, CTYPE, COMPLETE, DEPARTMENT FROM QVTCOMMENTTYPE"),
      IB_QFMContactCont(lookups, "IB_QFMContactCont", contactsSql("QVTCONTACTCONT", "FKCONTRACTOR", "FULLNAME")),
      IB_QFMContact(lookups, "IB_QFMContact", contactsSql("QVTCONTACT", "FKCLIENT", firstAndLastName)),
      IB_QFMContactSites(lookups, "IB_QFMContactSites",
                         contactsSql("QVTCONTACTSITES", "FKCLIENTSITE", firstAndLastName)) {
    setUpGrids();
    Column{
        header(),
        Split(Qt::Horizontal, {typewritten(memo("Problem Description:", "PROBLEM")).readOnly().noTabStop(),
                               typewritten(memo(" Location:", "LOCATION")).readOnly().noTabStop()})
            .grow(1)
            .Item::as(jobMemos_),
        Split(Qt::Horizontal,
              {Split(Qt::Vertical, {Item(zorvGrid9).grow(3), Column{label("Fax/Memo Type").bold(), zorvGrid8}.grow(7)})
                   .grow(1),
               Column{typewritten(memo(" Comment/Message:")).spellChecked().as(Memo1).onEnter([this] {
                          MemoEdited = true;
                      }),
                      Row{edit("Fax:").chars(20).as(faxNumber_), stretch(),
                          button("Generate Approval No", [this] { BitBtnGenApprovalClick(); })
                              .icon(TdmImages::icon("check"))
                              .as(BitBtnGenApproval)}}
                   .grow(2)})
            .grow(4),
    }
        .bindTo(IB_QJobDetails)
        .attachTo(this);
    RadioGroup1->setIndex(0);
    RadioGroup2->setIndex(0);
    Memo1->edited.connect([this] { MemoEdited = true; });

    IB_QFaxMemoType.orderings({{"CODE", "CODE"}}, 1).conditions([this](db::Conditions& where) {
        where.add("CTYPE=:CTYPE", {{"CTYPE", isFax() ? 2 : 1}})
            .addIf(!dmLocalStore->isAdmin(), "DEPARTMENT=:DEPARTMENT",
                   {{"DEPARTMENT", dmLocalStore->roleIs(Role::Accounts) ? 1 : 0}});
    });
    IB_QFaxMemoType.afterScroll.connect([this] { IB_QFaxMemoTypeAfterScroll(); });
    for (db::DataSet* list : {&IB_QFMContactCont, &IB_QFMContact, &IB_QFMContactSites})
        list->afterScroll.connect([this] {
            if (followsLists_)
                RadioGroup2Click();
        });
    // Save Edits and Close All Transactions close every data set, also under a draft.
    IB_QFaxMemoType.rowsReset.connect([this] {
        if (composing_ && !IB_QFaxMemoType.isOpen())
            later(this, [this] { reopenLists(); });
    });
}

Item TCommentForm::header() {
    return Column{
        Heading("", QColor(0xFF, 0xE0, 0xB2), {text("No:", "ID").chars(9).bold(), text("Op:", "OPERATOR").chars(8)})
            .as(StaticText9),
        Row{
            Form{Row{text("Client:", "NAMECLIENT").as(IB_Text27),
                     text("Call:", "CALLDATE").format(ShortDateFormat + " HH:mm").chars(16).as(IB_Edit17)},
                 text("Site:", "NAMESITE").bold().as(IB_Text28)}
                .grow(),
            Group("Comment Type:", radios("", "", {{"Job Memo"}, {"Fax && Email"}}).as(RadioGroup1).onChange([this] {
                RadioGroup1Click();
            })).as(typeChoice_),
            Group("Direct to:",
                  radios("", "", {{"Contractor"}, {"Client"}, {"Job Site"}}).as(RadioGroup2).onChange([this] {
                      RadioGroup2Click();
                  }))
                .as(directionChoice_),
        },
    };
}

void TCommentForm::setUpGrids() {
    zorvGrid8->column("CODE", "Code", department_ == Department::Accounts ? 55 : 63).hint("Comment/Memo code");
    zorvGrid8->column("COMMENT", "Description", 195)
        .stretch()
        .hint("Comment/Memo Description;\nblue bar=memo;\nred bar=fax\npurple bar=accounts")
        .bar(Edge::Right, 0, Qt::blue, equals("CTYPE", 1))
        .bar(Edge::Right, 0, Qt::red, equals("CTYPE", 2))
        .bar(Edge::Right, 1, Qt::darkGreen, isYes("COMPLETE"))
        .bar(Edge::Right, 2, Qt::darkMagenta, equals("DEPARTMENT", 1));
    zorvGrid9->column("DISPLAYNAME", "Contact")
        .stretch()
        .hint("Contact Name;\nblue bar=primary contact")
        .bar(Edge::Right, 0, Qt::blue, isYes("ISPRIMARY"));
}

void TCommentForm::OpenData(CommentSubject subject, std::optional<DirectTo> directTo) {
    subject_ = subject;
    if (directTo)
        RadioGroup2->setIndex(int(*directTo) - 1);
    openLists();
    arrangeForSubject();
    RadioGroup2Click();
    MemoEdited = false;
    IB_QFaxMemoTypeAfterScroll();
    composing_ = true;
}

void TCommentForm::openLists() {
    const QScopedValueRollback quiet(followsLists_, false);
    IB_QJobDetails.setSql(subjectSql(subject_.kind, department_))
        .open({{"ID", subject_.id}, {"OPERATOR", dmLocalStore->operatorCode()}});
    IB_QFMContactCont.open({{"OWNER", IB_QJobDetails["FKCONTRACTOR"]}});
    IB_QFMContact.open({{"OWNER", IB_QJobDetails["FKCLIENT"]}});
    IB_QFMContactSites.open({{"OWNER", IB_QJobDetails["FKCLIENTSITE"]}});
    IB_QFaxMemoType.open({});
}

void TCommentForm::reopenLists() {
    if (!composing_ || !isVisible() || IB_QFaxMemoType.isOpen())
        return;
    openLists();
    const QScopedValueRollback quiet(followsLists_, false);
    IB_QFaxMemoType.locate("ID", chosenType_);
    contacts().locate("ID", chosenContact_);
}

void TCommentForm::arrangeForSubject() {
    const bool aboutJob = subject_.kind == CommentSubject::Job;
    const char* const headings[] = {"New Job Fax/Comment/Memo", "New Contractor Fax/Comment/Memo", "New Customer Fax"};
    StaticText9->setText(headings[subject_.kind]);
    IB_Text28->setCaption(aboutJob ? "Site:" : "Name:");
    for (QWidget* each : QWidgetList{IB_Text27, IB_Edit17, jobMemos_, directionChoice_, BitBtnGenApproval})
        each->setVisible(aboutJob);
    typeChoice_->setVisible(subject_.kind != CommentSubject::Client);
    faxNumber_->setVisible(isFax());
}

bool TCommentForm::isFax() const {
    return subject_.kind == CommentSubject::Client || RadioGroup1->index() == 1;
}

db::DataSet& TCommentForm::contacts() {
    return *std::array{&IB_QFMContactCont, &IB_QFMContact, &IB_QFMContactSites}[RadioGroup2->index()];
}

void TCommentForm::RadioGroup1Click() {
    faxNumber_->setVisible(isFax());
    IB_QFaxMemoType.open({});
}

void TCommentForm::RadioGroup2Click() {
    if (zorvGrid9->dataSet() != &contacts())
        zorvGrid9->bindTo(&contacts());
    chosenContact_ = contacts().id();
    faxNumber_->setText(contacts()["FAX"].text());
}

void TCommentForm::IB_QFaxMemoTypeAfterScroll() {
    if (!followsLists_)
        return;
    chosenType_ = IB_QFaxMemoType.id();
    if (MemoEdited &&
        !confirm("Comment changed", {"You have edited the comment.", "Do you wish to discard your edits?"}))
        return;
    Memo1->setText(IB_QFaxMemoType["PROMPTS"].text());
    MemoEdited = false;
}

void TCommentForm::BitBtnGenApprovalClick() {
    ::BitBtnGenApprovalClick(*Memo1, jobId(), writes_, department_ == Department::Accounts ? 6 : 7);
}

void TCommentForm::save() {
    reopenLists();
    const CommentDraft draft{.job = jobId(),
                             .contractor = IB_QJobDetails["FKCONTRACTOR"].integer(),
                             .commentType = IB_QFaxMemoType.row(),
                             .directTo = DirectTo(RadioGroup2->index() + 1),
                             .contact = contacts()["FULLNAME"].text(),
                             .fax = isFax() ? std::optional(faxNumber_->text()) : std::nullopt,
                             .text = Memo1->text()};
    // The windows stay alive while a fax goes out, and a second F9 must not save it again.
    if (!std::exchange(composing_, false))
        throw db::Abort();
    auto carryOn = qScopeGuard([this] {
        composing_ = true;
        later(this, [this] { reopenLists(); });
    });
    saveComment(writes_, draft, department_);
    carryOn.dismiss();
}

void TCommentForm::cancel() {
    composing_ = false;
    writes_.rollbackAndClose();
}
