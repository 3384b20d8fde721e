#include "QVT/jobs/details/ContractorFrame.h"

#include "QVT/core/Main.h"
#include "QVT/dispatch/FaxMemo.h"
#include "QVT/images/Images.h"
#include "QVT/jobs/details/ListMarks.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

const QString Money = "#,##0.00";
const QString DateAndTime = ShortDateFormat + " HH:mm";

TzorvGrid* jobsGrid(db::DataSet& jobs) {
    auto* grid = new TzorvGrid(jobs);
    const RowTest urgent = oneOf("URGENT", {"1H", "2H", "1.5H"});
    marks::docketMarks(grid->column("SJOBNO", "Job No", 110));
    marks::completion(grid->column("CALLDATE", "Call Date")).format(ShortDateFormat).bold(isSet("COMDATE"));
    marks::invoiced(grid->column("DESCRIPTION", "Site")).stretch().bold(nonZero("INVOICES"));
    grid->column("CITY", "City", 100);
    grid->column("TRADE", "Trade", 60);
    grid->column("INCDATE", "Incident").format(ShortDateFormat);
    grid->column("URGENT", "Resp", 60).colour(marks::Navy).colour(Qt::red, urgent).bold(urgent);
    return grid;
}

TzorvGrid* certificatesGrid(db::DataSet& certificates) {
    auto* grid = editableGrid(certificates, "certificate");
    grid->column("CERTNO", "Certificate No", 140);
    grid->column("CERTNAME", "Name").stretch();
    grid->column("EXPIRY", "Expiry").format(ShortDateFormat);
    return grid;
}

/// Whom the comment went to, what kind it is, and whether it is a fax that was only printed.
void markComment(GridColumn& column) {
    const QColor colours[] = {Qt::blue, Qt::red, marks::LateOrange, QColor(0xC0DCC0)};
    for (int code = 0; code < 4; ++code)
        column.bar(Edge::Right, 0, colours[code], equals("DIRECTTO", code));
    for (int code = 0; code < 3; ++code)
        column.bar(Edge::Right, 1, colours[code], equals("FKTYPE", code));
    column.bar(Edge::Right, 2, marks::Green,
               [](const db::Row& row) { return row["PRINTED"].isYes() && row["FKTYPE"] == 2; });
}

} // namespace

TfrmeContSmlDetails::TfrmeContSmlDetails(TContractorData& contractor) : data_(contractor) {
    Tabs{
        {"Con&tact", contactPage()},       {"&Addresses", addressesPage()}, {"Current &Work", workPage()},
        {"Con&tracts", contractsPage()},   {"&Locations", locationsPage()}, {"&Insurance", insurancePage()},
        {"Ins Details", insDetailsPage()}, {"Co&mments", commentsPage()},   {"Re&sponses", responsesPage()},
    }
        .as(PageControl1)
        .bindTo(contractor.IB_QContractorDetails)
        .attachTo(this, 0);
}

void TfrmeContSmlDetails::showPage(ContractorPage page) {
    forms::focus(PageControl1->widget(int(page)));
}

Item TfrmeContSmlDetails::contactPage() {
    auto* alerts = editableGrid(data_.IB_QContAlerts, "alert");
    alerts->column("DESCRIPTION", "Alert").stretch();
    alerts->column("AGE", "Age", 80);

    auto* contacts = contacts_ = editableGrid(data_.IB_QContactContractor, "contact");
    contacts->column("TITLE", "Title", 45);
    contacts->column("FULLNAME", "Name", 140);
    contacts->column("MAINPHONE", "Phone", 100);
    contacts->column("MOBILE", "Mobile", 100);
    contacts->column("FAX", "Fax", 100);
    contacts->column("EMAIL", "Email").stretch().mailAddress();
    contacts->column("IDNO", "ID Card", 70);

    return Column{
        Row{
            Form{
                Row{text("Number", "ID").bold().chars(7), check("In Contract", "CURRENTTENDER"),
                    check("GST Reg", "GSTREG"),
                    check("AP OnHold", "APONHOLD").hint("Prevents AP dockets from being uploaded to SAP")},
                edit("Name", "NAME").bold(),
                edit("Trading As", "TRADINGNAME"),
                Row{edit("MIMS Code", "CRCODE"), edit("SAP Code", "SAPCODE")},
            }
                .grow(),
            Form{
                lookup("Contract Type", "FKCONTRACTTYPE", data_.IB_QContractType, "ID", "NAME"),
                lookup("Company Type", "FKCOMPANYTYPE", data_.IB_QCompanyType, "ID", "NAME"),
                edit("ABN", "ABNNO").chars(18),
            },
        },
        Row{Form{edit("Main", "MAINPHONE").chars(14), edit("Fax", "FAX").chars(14), edit("Mobile", "MOBILE").chars(14),
                 edit("AH", "AHPHONE").chars(14)},
            alerts}
            .grow(1),
        Group("Contacts", contacts).grow(2),
    };
}

Item TfrmeContSmlDetails::workPage() {
    incompleteJobs_ = jobsGrid(data_.IB_QIncompleteJobs);
    completeJobs_ = jobsGrid(data_.IB_QCompleteJobs);
    return Split(Qt::Vertical, {Column{label("Incomplete Jobs").bold(), incompleteJobs_}.grow(),
                                Column{label("Completed Jobs").bold(), completeJobs_}.grow()});
}

Item TfrmeContSmlDetails::addressesPage() {
    return Column{
        Row{addressGroup("Postal Address:", data_.IB_QTPAddress).grow(),
            addressGroup("Street Address:", data_.IB_QTSAddress).grow()},
        Row{edit("Email:", "EMAIL").mailAddress(), check("use Email address for reports", "USEEMAIL")},
        memo("Note", "NOTE"),
    };
}

Item TfrmeContSmlDetails::contractsPage() {
    db::DataSet& contracts = data_.IB_QCurrentContracts;
    auto* grid = new TzorvGrid(contracts);
    grid->column("TNAME", "Contract").stretch();
    grid->column("CODE", "Code", 90);
    grid->column("TRADE", "Trade", 70);
    grid->column("ZNAME", "Zone", 180);
    onKey(grid, "F2", [&contracts] {
        const auto wanted = prompt("Search", "Search for:");
        if (wanted)
            contracts.locate([&](const db::Row& row) {
                return row[contracts.orderingColumn()].text().contains(*wanted, Qt::CaseInsensitive);
            });
    });
    return Column{Row{edit("File No", "PURCHASEORDER").chars(20), edit("ACN", "ACNNO").chars(20), stretch()}, grid};
}

Item TfrmeContSmlDetails::locationsPage() {
    auto* grid = editableGrid(data_.IB_QContLocations, "location");
    grid->column("STREET1", "Street").stretch();
    grid->column("SUBURB", "City", 160)
        .bar(Edge::Right, 0, Qt::blue, equals("FKATYPE", 10))
        .bar(Edge::Right, 0, Qt::red, equals("FKATYPE", 20))
        .bar(Edge::Right, 0, marks::LateOrange, equals("FKATYPE", 30));
    grid->column("POSTCODE", "Postcode", 70);
    grid->column("MAINPHONE", "Phone", 110);
    grid->column("FAX", "Fax", 110);
    return grid;
}

Item TfrmeContSmlDetails::insurancePage() {
    auto* grid = insurances_ = new TzorvGrid(data_.IB_QContractorIns);
    grid->setEditable(true);
    grid->column("DESCRIPTION", "Type", 200).readOnly();
    grid->column("COMPANY", "Company").stretch();
    grid->column("POLICY", "Policy", 130);
    grid->column("EXPIRY", "Expiry").format(ShortDateFormat);
    return Column{
        Row{label("SECURITY OF PAYMENT - Statutory Declaration").bold(), dateEdit("Expiry Date", "SECPAYMENTDEC"),
            stretch(), dateEdit("Daily Check", "DAILYCHECK")},
        grid,
        Tabs{{"RISI", certificatesGrid(data_.IB_QCertificates)},
             {"ChemCert Quals", certificatesGrid(data_.IB_QChemCertificates)}},
    };
}

Item TfrmeContSmlDetails::insDetailsPage() {
    const auto wagesColour = [this](const db::Row&) { return wagesUnderstated_ ? QColor(Qt::red) : QColor(); };
    return Column{
        Group("Workers Compensation",
              Form{
                  Row{edit("Industry:", "INDUSTRY"), edit("WIC:", "WICS").chars(14)},
                  edit("Estimated Wages:", "ESTWAGES").format(Money).alignRight().chars(14),
                  Row{edit("Employees:", "EMPLOYEES").alignRight().chars(14), stretch(),
                      edit("Calculated Wages:", "CALCWAGES")
                          .format(Money)
                          .alignRight()
                          .chars(14)
                          .readOnly()
                          .colour(wagesColour)
                          .as(calculatedWages_),
                      button("Refresh", [this] { BitBtn1Click(); }).icon(dmImages::icon("refresh"))},
                  Row{check("Sole Trader", "SOLETRADER"), check("Certificate of Currency Provided", "CERTCURRENCY"),
                      stretch()},
              })
            .bindTo(data_.IB_QContractorInsWC),
        Group("Public Liability", Row{check("Certificate Provided", "CERTPROVIDED"),
                                      edit("Limit:", "LIMIT").format(Money).alignRight().chars(16),
                                      check("Works Insurance Included", "WORKINSINCL"), stretch()})
            .bindTo(data_.IB_QContractorInsPL),
        stretch(),
    };
}

Item TfrmeContSmlDetails::commentsPage() {
    auto* grid = comments_ = new TzorvGrid(data_.IB_QContComments);
    marks::docketMarks(grid->column("SJOBNO", "Job No", 110), "FKFKJOB");
    grid->column("RCDCREATE", "Date").format(DateAndTime);
    markComment(grid->column("NAMESITE", "Site", 220));
    grid->column("CODE", "Code", 50);
    grid->column("COMMENT", "Comment").stretch();
    setPopup(grid, {MenuItem("Send Fax Now", [this] { SendFaxNow1Click(); }).icon(dmImages::icon("fax")),
                    MenuItem("Print Fax Now", [this] { PrintFaxNow1Click(); }).icon(dmImages::icon("print"))});
    return Column{
        Item(grid).grow(2),
        Row{text("Comment Created / By:", "RCDCREATE").format(DateAndTime).chars(16), text("USERCREATE")},
        memo("", "COMMENT").spellChecked().as(commentText_),
    }
        .bindTo(data_.IB_QContComments);
}

Item TfrmeContSmlDetails::responsesPage() {
    auto* grid = responses_ = new TzorvGrid(data_.IB_QContResponses);
    marks::docketMarks(grid->column("SJOBNO", "Job No", 110), "FKFKJOB");
    grid->column("RCDCREATE", "Date").format(DateAndTime);
    grid->column("NAMESITE", "Site", 200);
    grid->column("URGENT", "Resp", 55);
    grid->column("DESCRIPTION", "Response").stretch();
    grid->column("USERCREATE", "Operator", 70);
    return grid;
}

void TfrmeContSmlDetails::BitBtn1Click() {
    db::DataSet& policy = data_.IB_QContractorInsWC;
    policy.post();
    policy.refreshRow();
    compareWages();
}

void TfrmeContSmlDetails::compareWages() {
    const db::DataSet& policy = data_.IB_QContractorInsWC;
    wagesUnderstated_ = policy["ESTWAGES"].integer() < policy["CALCWAGES"].integer();
    calculatedWages_->refresh();
}

qint64 TfrmeContSmlDetails::currentFax() const {
    const db::DataSet& comment = data_.IB_QContComments;
    if (comment["FKTYPE"] != 2 || comment["FAX"].isEmpty())
        refuse({"No a Fax",
                Kind::Error,
                {"This comment is not a fax and/or has no fax", "number associated with. Faxing is not possible."}});
    return comment.id();
}

void TfrmeContSmlDetails::SendFaxNow1Click() {
    const qint64 comment = currentFax();
    if (!confirm("Send this Fax", {"Send this Job fax to:", data_.IB_QContComments["FAX"].text() + " ?"}))
        return;
    Main->BtnSaveAsClick();
    PrintandFaxMemo(comment);
}

void TfrmeContSmlDetails::PrintFaxNow1Click() {
    const qint64 comment = currentFax();
    Main->BtnSaveAsClick();
    PrintMemo(comment);
}
