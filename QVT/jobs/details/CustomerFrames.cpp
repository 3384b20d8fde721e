#include "QVT/jobs/details/CustomerFrames.h"

#include "QVT/core/Main.h"
#include "QVT/images/Images.h"
#include "QVT/jobs/details/ListMarks.h"

using namespace forms;

MenuItem newSessionCalloutItem() {
    return MenuItem("New Session Callout", "F6", [] { Main->startSecondCopy({"/n"}); })
        .icon(dmImages::icon("new-callout"));
}

TCustomerFrame::TCustomerFrame(TCustomerData& customer, int detailWidth)
    : sitesGrid_(new TzorvGrid(customer.IB_QCSites)), data_(customer) {
    sitesGrid_->column("ID", "No", 55);
    sitesGrid_->column("FULLNAME", "Site").stretch();
    Tabs{{"Contact", contactPage()}, {"Sites", sitesPage(detailWidth)}}.as(PageControl1).attachTo(this, 0);
}

void TCustomerFrame::showSites() {
    forms::focus(sitesGrid_);
}

MenuItem TCustomerFrame::saveItem() {
    return MenuItem("Save", "Ctrl+S", [] { Main->BtnSaveAsClick(); }).icon(dmImages::icon("save"));
}

Item TCustomerFrame::contactPage() {
    auto* contacts = editableGrid(data_.IB_QCContacts, "contact");
    contacts->column("FULLNAME", "Contact").stretch().readOnly();
    contacts->column("FIRSTNAME", "First Name", 85);
    contacts->column("LASTNAME", "Last Name", 85);
    contacts->column("JOBPOSITION", "Position", 110);
    contacts->column("MAINPHONE", "Phone", 100);
    contacts->column("MOBILE", "Mobile", 100);
    contacts->column("FAX", "Fax", 100);
    return Column{
        Form{
            lookup("Portfolio:", "FKCLIENTTYPE", data_.IB_QClientTypes, "ID", "DESCRIPTION"),
            Row{edit("Client:", "NAME").bold(),
                lookup("Building Type:", "FKBUILDTYPE", data_.IB_QBuildType, "ID", "DESCRIPTION")},
        },
        Row{addressGroup("Street Address:", data_.IB_QCSAddress).grow(), phonesGroup("Phones:", data_.IB_QCSAddress),
            addressGroup("Postal Address:", data_.IB_QCPAddress).grow()},
        Item(contacts).grow(2),
        memo("Note:", "NOTE"),
    }
        .bindTo(data_.IB_QClients);
}

Item TCustomerFrame::sitesPage(int detailWidth) {
    Item site =
        Column{
            Form{
                edit("Site:", "NAME").bold(),
                lookup("Building Type:", "FKBUILDTYPE", data_.IB_QSBuildType, "ID", "DESCRIPTION"),
                lookup("Zone:", "FKZONE", data_.IB_QSZoneType, "ID", "DESCRIPTION"),
                lookup("Area:", "FKAREA", data_.IB_QSAreaType, "ID", "DESCRIPTION"),
            },
            Tabs{
                {"Addresses", Column{Row{addressGroup("Site Address:", data_.IB_QAddress10).grow(),
                                         phonesGroup("Site Phones:", data_.IB_QAddress10)},
                                     addressGroup("Site Postal Address:", data_.IB_QAddress20), stretch()}},
                {"Contacts", siteContacts()},
                {"Notes", memo("", "NOTE")},
            },
        }
            .bindTo(data_.IB_QCSites);
    QSplitter* splitter = nullptr;
    Item page = Split(Qt::Horizontal, {sitesGrid_, site}).as(splitter);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({1, detailWidth});
    return page;
}

Item TCustomerFrame::siteContacts() {
    auto* contacts = editableGrid(data_.IB_QSContacts, "contact");
    contacts->column("CFULLNAME", "Contact").stretch();
    contacts->column("MAINPHONE", "Phone", 110);
    return Column{
        contacts,
        Form{
            Row{edit("Name:", "TITLE").chars(4), edit("", "FIRSTNAME"), edit("", "LASTNAME")},
            edit("Position:", "JOBPOSITION"),
            edit("Email:", "EMAIL").mailAddress(),
            Row{edit("Phone:", "MAINPHONE").chars(14), stretch(), edit("Fax:", "FAX").chars(14)},
            Row{edit("Mobile:", "MOBILE").chars(14), stretch(), edit("Other:", "ALTPHONE").chars(14)},
            edit("Home:", "HOMEPHONE").chars(14),
        },
    }
        .bindTo(data_.IB_QSContacts);
}

TfrmeCustDetails::TfrmeCustDetails(TCustomerData& customer) : TCustomerFrame(customer, 470) {
    setPopup(this, {newSessionCalloutItem(), saveItem()});
}

TfrmeCustSmlDetails::TfrmeCustSmlDetails(TCustomerData& customer) : TCustomerFrame(customer, 380) {
    (*sitesGrid_)["ID"].colour(marks::Navy).bold();
    (*sitesGrid_)["FULLNAME"]
        .bar(Edge::Right, 0, marks::Green, isYes("SACTIVE"))
        .bar(Edge::Right, 1, marks::Maroon, isYes("JDETAILSREQ"))
        .bar(Edge::Right, 2, Qt::black, isYes("TSAREQD"))
        .bar(Edge::Right, 3, marks::Purple, isYes("PHOTOREQD"))
        .bar(Edge::Right, 4, Qt::magenta, isYes("SURVEY"));
    setPopup(this, {saveItem()});
    PageControl1->setCurrentIndex(1);
}
