#include "QVT/contractors/ContractorDetails.h"
#include "QVT/contractors/CsvExport.h"

#include "QVT/contractors/ContractorReports.h"
#include "QVT/core/Dialog.h"
#include "QVT/core/Main.h"
#include "QVT/core/board/JobMarks.h"
#include "QVT/dispatch/FaxMemo.h"
#include "QVT/images/Images.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "QVT/jobs/frames/JobDetails.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"
#include "lib/platform/Shell.h"
#include "lib/report/Csv.h"

#include <QDir>

using namespace forms;

namespace {

constexpr int CommentsPage = 7;
const QString IB_CNewJR = "UPDATE QVTJOB SET BSEMCLOSED=:BSEMCLOSED WHERE ID=:ID";

const QString IB_CExpResponses = R"(
    SELECT R.FKCONTRACTOR ID, C.NAME, R.FKJOB JOBID,
        F_REPLACE(CAST(SUBSTRING(J.PROBLEM FROM 1 FOR 250) AS VARCHAR(250)), F_CHR(13) || F_CHR(10), ' ') PROBLEM,
        F_REPLACE(R.DESCRIPTION, F_CHR(13) || F_CHR(10), ' ') RESPONSE, R.RESPDATE RDATE, R.USERCREATE OPERATOR,
        R.ALLOCATION, J.FKCLIENTSITE SITEID, J.NAMESITE, J.URGENT RESPTIME, J.TRADE, J.WORKTYPE,
        (SELECT FIRST 1 T.TNAME FROM QVTCONTRATES T WHERE T.CID = R.FKCONTRACTOR AND T.FKZONE = J.FKZONE
            AND T.TRADE = J.TRADE AND T.RTYPE = 'N'
            AND CAST(J.CALLDATE AS DATE) BETWEEN T.DATEFROM AND T.DATETO) TNAME
    FROM QVTCONTRACTORRESP R JOIN QVTCONTRACTOR C ON C.ID = R.FKCONTRACTOR LEFT JOIN QVTJOB J ON J.ID = R.FKJOB
    WHERE R.DESCRIPTION <> '' AND R.FKCONTRACTOR = :FKCONTRACTOR
    ORDER BY R.RESPDATE DESC)";

// A contractor whose deleted flag was never set counts as active.
const QString IB_CExpCerts = R"(
    SELECT C.NAME CONTRACTOR, 'RISI' CERTIFICATION, R.CERTNAME, R.CERTNO, R.EXPIRY
    FROM QVTCONTCERTS R JOIN QVTCONTRACTOR C ON C.ID = R.FKCONTRACTOR WHERE COALESCE(C.FLAG3, 'N') <> 'Y'
    UNION
    SELECT C.NAME, 'CHEMCERT', R.CERTNAME, R.CERTNO, R.EXPIRY
    FROM QVTCONTCHEMCERTS R JOIN QVTCONTRACTOR C ON C.ID = R.FKCONTRACTOR WHERE COALESCE(C.FLAG3, 'N') <> 'Y')";

/// The window that the frame is in, when it is "Contractor Details" rather than the main window.
TDialog* detailWindow(QWidget* frame) {
    return dynamic_cast<TDialog*>(frame->window());
}

} // namespace

TfrmeContDetails::TfrmeContDetails(TContractorData& contractor) : TfrmeContSmlDetails(contractor) {
    auto* bans = new QWidget;
    siteBansPage().attachTo(bans, 0);
    PageControl1->addTab(bans, "Site &Bans");

    const MenuItems commentMenu{
        MenuItem("Fax Comment Now", "F9", [this] { FaxCommentNow1Click(); }).icon(dmImages::icon("fax")),
        MenuItem("Print Fax Now", [this] { PrintComment1Click(); }).icon(dmImages::icon("print")),
        MenuItem("New Session Callout", "F6", [this] { NewSessionCallout1Click(); }).icon(dmImages::icon("session")),
        separator(),
        MenuItem("Save && Close", "Ctrl+S", [this] { Save1Click(); }).icon(dmImages::icon("save")),
        MenuItem("Close", [this] { Close1Click(); }),
    };
    setPopup(comments_, commentMenu);
    setPopup(commentText_, commentMenu);
    const MenuItems jobMenu{
        MenuItem("Fax Current Work Now", [this] { MenuItem1Click(); }).icon(dmImages::icon("fax")),
        MenuItem("Job Details", "F2", [this] { JobDetails1Click(); }).icon(dmImages::icon("job")),
        separator(),
        MenuItem("Export Responses", [this] { ExportResponses1Click(); }),
        MenuItem("Export Qualifications", [this] { Export1Click(); }),
        separator(),
        MenuItem("Toggle DODE Status", [this] { ToggleDODEStatus1Click(); }),
        MenuItem("Save", "Ctrl+S", [this] { Save1Click(); }).icon(dmImages::icon("save")),
    };
    for (TzorvGrid* grid : {incompleteJobs_, completeJobs_, responses_})
        setPopup(grid, jobMenu);
    setPopup(contacts_, {MenuItem("Toggle Primary Contact", [this] { TogglePrimaryContact1Click(); })});
    // Elsewhere in the frame the key asks for a job all the same, and says when there is none.
    onKey(this, "F2", [this] { JobDetails1Click(); });
    (*contacts_)["MAINPHONE"].bar(Edge::Right, 0, Qt::blue, isYes("ISPRIMARY"));
    forms::on(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentIndex() == int(ContractorPage::InsDetails))
            TabSheet10Show();
    });
    (*incompleteJobs_)["DESCRIPTION"]
        .bar(Edge::Right, 0, marks::Fuchsia, equals("JOBSTATUS", "A"))
        .bar(Edge::Right, 1, marks::Aqua, equals("JOBSTATUS", "E"))
        .bar(Edge::Right, 2, Qt::yellow, isYes("QUOTEREQ"));
    (*responses_)["URGENT"].colour(Qt::red, oneOf("URGENT", {"1H", "2H", "1.5H", "2GH", "4HSCA"}));
    (*insurances_)["DESCRIPTION"].colour(marks::LateOrange);
    (*insurances_)["EXPIRY"].colour(Qt::red, [](const db::Row& row) {
        return !row["EXPIRY"].isNull() && row["EXPIRY"].date().startOfDay() < QDateTime::currentDateTime();
    });
    (*completeJobs_)["DESCRIPTION"]
        .bar(Edge::Right, 5, Qt::black, isYes("CANCELLED"))
        .bar(Edge::Right, 6, QColor(128, 128, 0), isYes("BSEMCLOSED"))
        .bar(Edge::Right, 7, Qt::blue, isYes("COMP14"))
        .bar(Edge::Right, 8, Qt::red, isYes("COMP30"));
}

Item TfrmeContDetails::siteBansPage() {
    bans_ = new TzorvGrid(data_.IB_QContBans);
    bans_->column("CLIENTNAME", "Client", 200);
    bans_->column("SITENAME", "Site").stretch();
    bans_->column("RCDCREATE", "Date").format(ShortDateFormat);
    bans_->column("USERCREATE", "Operator", 70);
    return bans_;
}

void TfrmeContDetails::TabSheet10Show() {
    compareWages();
}

bool TfrmeContDetails::commentsShow() const {
    return PageControl1->currentIndex() == CommentsPage;
}

void TfrmeContDetails::FaxCommentNow1Click() {
    if (!commentsShow())
        return;
    const qint64 id = currentFax();
    if (!confirm("Send this Fax", {"Send this Job fax to:", data_.IB_QContComments["FAX"].text() + " ?"}))
        return;
    Main->BtnSaveAsClick();
    PrintandFaxMemo(id);
}

void TfrmeContDetails::PrintComment1Click() {
    if (!commentsShow())
        return;
    const qint64 id = currentFax();
    Main->BtnSaveAsClick();
    // The cover sheet is printed, not faxed, whatever the settings say.
    PrintMemo(id);
}

void TfrmeContDetails::NewSessionCallout1Click() {
    // The second copy is handed the password through its pipe, never on its command line.
    Main->startSecondCopy({"/n"});
}

void TfrmeContDetails::Save1Click() {
    Main->BtnSaveAsClick();
    Close1Click();
}

void TfrmeContDetails::Close1Click() {
    if (TDialog* window = detailWindow(this))
        window->closeWith(mrOk);
}

void TfrmeContDetails::MenuItem1Click() {
    if (!PrintandFaxCurrentWork(true, false, 0, data_.IB_QContractorDetails.id()))
        showError("Fax Current Work Error", {"No fax Transport available....", "Print and fax this report manually."});
}

qint64 TfrmeContDetails::focusedJob() const {
    if (forms::hasFocus(responses_))
        return data_.IB_QContResponses["FKJOB"].integer();
    if (forms::hasFocus(incompleteJobs_))
        return data_.IB_QIncompleteJobs.id();
    if (forms::hasFocus(completeJobs_))
        return data_.IB_QCompleteJobs.id();
    return 0;
}

void TfrmeContDetails::JobDetails1Click() {
    TzorvGrid* from = forms::hasFocus(responses_)        ? responses_
                      : forms::hasFocus(incompleteJobs_) ? incompleteJobs_
                                                         : completeJobs_;
    const qint64 job = focusedJob();
    if (job == 0)
        return showMessage("Select Job first");
    ViewJobDetails(job);
    forms::focus(from);
}

void TfrmeContDetails::ExportResponses1Click() {
    exportToCsv("Exporting Contractor Responses",
                "Responses for " + data_.IB_QContractorDetails["NAME"].text() + ".csv", "IB_CExport", IB_CExpResponses,
                {{"FKCONTRACTOR", data_.IB_QContractorDetails.id()}});
}

void TfrmeContDetails::Export1Click() {
    exportToCsv("Exporting Contractor Qualifications", "Certificates for Active Contractors.csv", "IB_CExport",
                IB_CExpCerts, {});
}

void TfrmeContDetails::ToggleDODEStatus1Click() {
    refuseWhileSaving();
    const AutoSaveSuspended noAutoSave;
    db::DataSet& jobs = data_.IB_QCompleteJobs;
    const auto reread = qScopeGuard([&jobs] { jobs.transaction().commit(); });
    if (!jobs.id() || !confirm("Confirm Job DODE Toggle",
                               {"This action applies to completed jobs only.", "Toggle Job Closed status?"}))
        return;
    jobs.transaction().execute(IB_CNewJR, {{"BSEMCLOSED", jobs["BSEMCLOSED"].isYes() ? "N" : "Y"}, {"ID", jobs.id()}});
    Main->BtnSaveAsClick();
}

void TfrmeContDetails::TogglePrimaryContact1Click() {
    db::DataSet& contact = data_.IB_QContactContractor;
    if (!contact.id())
        return;
    contact.set("ISPRIMARY", contact["ISPRIMARY"].isYes() ? "N" : "Y");
    contact.post();
}

void installContractorFrame() {
    setFullContractorFrame([](TContractorData& data) { return new TfrmeContDetails(data); });
}
