#include "QVT/jobs/pickers/CallerSelector.h"

#include "QVT/core/LocalStore.h"
#include "QVT/jobs/pickers/UseCounts.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

constexpr auto selectContacts = R"(
    SELECT * FROM (
        SELECT ID, FKCLIENTSITE FKCLIENT, TITLE, FIRSTNAME, LASTNAME, JOBPOSITION, ISPRIMARY, MAINPHONE, FAX, MOBILE,
            'S' SOURCE, USECOUNT
        FROM QVTCONTACTSITES WHERE FKCLIENTSITE = :SITE
        UNION ALL
        SELECT ID, FKCLIENT, TITLE, FIRSTNAME, LASTNAME, JOBPOSITION, ISPRIMARY, MAINPHONE, FAX, MOBILE, 'C', USECOUNT
        FROM QVTCONTACT WHERE FKCLIENT = :CLIENT AND COALESCE(PRIVATE, 'N') = 'N')
    ORDER BY USECOUNT DESC NULLS LAST, SOURCE DESC, LASTNAME)";

QString writeContact(char action) {
    return QString("EXECUTE PROCEDURE INSUPDCONTACT(:ID, :FKCLIENT, '%1', :SOURCE, :TITLE, :FIRSTNAME, :LASTNAME,"
                   " :JOBPOSITION, :MOBILE, :MAINPHONE, :FAX)")
        .arg(action);
}

} // namespace

TCallerSelector::TCallerSelector(db::DataSet& callout, Mode mode)
    : TPicker("Caller", callout, "Caller_Selection"),
      mode_(mode),
      IB_QJobCaller(callout.transaction(), "IB_QJobCaller", selectContacts),
      grid_(new TzorvGrid(IB_QJobCaller)) {
    IB_QJobCaller.key({"SOURCE", "ID"}).writesWith(writeContact('I'), writeContact('U'), writeContact('D'));

    grid_->column("TITLE", "Title", 50);
    grid_->column("FIRSTNAME", "First", 100);
    grid_->column("LASTNAME", "Surname", 120)
        .bar(Edge::Right, 1, Qt::blue, equals("SOURCE", "C"))
        .bar(Edge::Right, 1, Qt::red, equals("SOURCE", "S"))
        .bar(Edge::Right, 0, Qt::darkGreen, isYes("ISPRIMARY"));
    grid_->column("JOBPOSITION", "Position").stretch();
    grid_->column("MAINPHONE", "Phone", 110);
    grid_->column("FAX", "Fax", 110);
    grid_->column("MOBILE", "Mobile", 110);
    grid_->setEditable(true);
    takeOnEnter(grid_, [this] { take(); });
    setPopup(grid_, {{"Insert Site Contact", "Insert",
                      [this] {
                          if (confirm("New Site Contact", {"Add new site contact?"}))
                              insertContact("S", "GEN_QVTCONTACTSITES_ID", "FKCLIENTSITE");
                      }},
                     {"Insert Client Contact", "Ctrl+Insert",
                      [this] {
                          if (confirm("New Client Contact", {"Add new client contact?"}))
                              insertContact("C", "GEN_QVTCONTACT_ID", "FKCLIENT");
                      }},
                     {"Delete Contact", "Ctrl+Delete", [this] {
                          if (IB_QJobCaller.row() && confirm("Delete Contact", {"Confirm delete contact?"}))
                              IB_QJobCaller.remove();
                      }}});
    Item(grid_).attachTo(this);
    resize(800, 340);
    IB_QJobCaller.open({{"SITE", callout["FKCLIENTSITE"]}, {"CLIENT", callout["FKCLIENT"]}});
}

void TCallerSelector::insertContact(const char* source, const char* generator, const char* ownerColumn) {
    // A contact of nobody could never be found again.
    if (TargetDataset[ownerColumn].isNull())
        return showError("Missing Value", {"Site Code is missing....", "Please complete before continuing."});
    IB_QJobCaller.insert();
    IB_QJobCaller.set({{"SOURCE", source},
                       {"ID", IB_QJobCaller.transaction().nextId(generator)},
                       {"FKCLIENT", TargetDataset[ownerColumn]}});
    IB_QJobCaller.post();
    grid_->focusColumn("FIRSTNAME");
}

void TCallerSelector::take() {
    IB_QJobCaller.post();
    const db::Row& contact = IB_QJobCaller.row();
    dmLocalStore->group<TUseCounts>().IncrementCallerUseCount(contact["SOURCE"].text(), contact["ID"].integer());
    const bool isCaller = mode_ == Mode::Caller;
    const QString name = contact["FIRSTNAME"].text() + ' ' + contact["LASTNAME"].text();
    TargetDataset.set(isCaller ? "CALLERNAME" : "CONTACTSITE", name.trimmed());
    TargetDataset.set(isCaller ? "CALLERPHONE" : "CONTACTPHONE",
                      contact[contact["MOBILE"].isEmpty() ? "MAINPHONE" : "MOBILE"]);
    closeWith(Chosen);
}
