#include "QVT/core/board/BoardGrids.h"

#include "QVT/core/Main.h"
#include "QVT/core/board/BoardData.h"
#include "QVT/core/board/DiaryItem.h"
#include "QVT/core/board/JobBoard.h"
#include "QVT/core/board/JobMarks.h"
#include "lib/forms/Menu.h"

using namespace forms;
using namespace marks;

namespace {

const QColor PaleYellow(255, 255, 236);

TBoardViews& views() {
    return boardData().views;
}

/// With letters as large as leave room for all columns on this screen.
TzorvGrid* newGrid(db::DataSet& list, const QColor& currentRow) {
    auto* grid = new TzorvGrid(list);
    QFont large = grid->font();
    large.setPixelSize(std::clamp(grid->screen()->size().width() / 100, 14, 19));
    grid->setFont(large);
    grid->setRowHeight(25);
    grid->setCurrentRowColour(currentRow);
    grid->setIncrementalSearch(true, [](const QString& text) { Main->setStatus(0, text); });
    if (&list != &boardData().IB_QueryJobListing)
        grid->OnDblClick = [] { Main->run(cmd::ViewJobDetails3Click); };
    return grid;
}

GridColumn& addJobNumber(TzorvGrid* grid, int width) {
    return docketMarks(grid->column("SJOBNO", "No", width).align(Qt::AlignRight));
}

GridColumn& markLate(GridColumn& column) {
    return column.colour(Qt::blue, LateOrange, positive("LATE"));
}

MenuItem command(const QString& caption, Cmd name, const QString& key = {}) {
    return {caption, key, Main->action(name)};
}

MenuItem newCallout() {
    return Main->action(cmd::acnNewCalloutExecute);
}

MenuItem newDiaryItem(db::DataSet& jobs) {
    return {"New Diary Item", [&jobs] { NewDiaryItem(jobs.id()); }};
}

MenuItem copyJob(Cmd asParent, Cmd asDocket) {
    return submenu("Copy Job", {command("As Parent", asParent), command("As A Docket for this Job", asDocket)});
}

MenuItem newDocket() {
    return command("New Docket", cmd::NewDocket1Click, "Shift+F6");
}

MenuItem viewDockets(Cmd name = cmd::ViewADockets1Click) {
    return command("View A Dockets", name, "Ctrl+A");
}

MenuItem viewJob() {
    return command("View Job Details", cmd::ViewJobDetails3Click, "F2");
}

MenuItem viewCustomer(Cmd name = cmd::ViewCustomerDetails1Click) {
    return command("View Customer Details", name, "Ctrl+F2");
}

MenuItem reviewComments() {
    return command("Review Comments", cmd::ReviewComments1Click, "F4");
}

/// Changes the views, and has the lists of that transaction read again.
Handler changing(db::DataSet& list, Handler change) {
    return [&list, change] {
        const BusyCursor busy;
        change();
        list.transaction().commit();
    };
}

template <class View>
MenuItem view(const QString& caption, db::DataSet& list, View& current, View which) {
    return MenuItem(caption, changing(list, [&current, which] { toggle(current, which); }))
        .checkedWhen([&current, which] { return current == which; });
}

MenuItem view(const QString& caption, JobView which) {
    db::DataSet& jobs = boardData().IB_QJobsAll;
    const auto flip = [&jobs, which] {
        views().FilterSiteId = jobs["FKCLIENTSITE"].integer();
        views().FilterContractorId = jobs["FKCONTRACTOR"].integer();
        views().toggle(which);
    };
    return MenuItem(caption, changing(jobs, flip)).checkedWhen([which] { return views().allJobs.contains(which); });
}

/// Its caption says what it will do next.
MenuItem allOrNonFinalised(db::DataSet& list, bool& flag, bool valueForAll) {
    return MenuItem("View All Jobs", changing(list, [&flag] { flag = !flag; })).captionFrom([&flag, valueForAll] {
        return flag == valueForAll ? "View Non-Finalised Jobs" : "View All Jobs";
    });
}

MenuItems allJobsMenu(db::DataSet& jobs) {
    using enum JobView;
    return {newCallout(),
            command("Re-Allocate Job", cmd::acnRecallJobExecute),
            command("Toggle Job Complete Status", cmd::acnToggleJobCompleteExecute),
            command("Cancel Job", cmd::CancelJob1Click),
            newDiaryItem(jobs),
            {"Locate Diary Note", [] { jobBoard().LocateDiaryNote(); }},
            separator(),
            command("Print Job Details", cmd::PrintJobDetails1Click),
            command("Print Purchase Order", cmd::PrintPurchaseOrder1Click),
            command("Fax Order to Contractor", cmd::FaxOrderToContractorClick),
            command("Email Order to Contractor", cmd::EmailOrdertoContractor1Click),
            separator(),
            copyJob(cmd::CopyJob1Click, cmd::AsADocket1Click),
            newDocket(),
            viewDockets(),
            separator(),
            view("View Master Dockets", ViewMasterDockets),
            allOrNonFinalised(jobs, views().ShowNonFinalisedOnly, false),
            view("View all this Site", ViewThisSite),
            view("View all this Contractor", ViewThisContractor),
            view("View Cancelled Jobs", ViewCancelledJobs),
            view("View awaiting Estimate && Quote", ViewAwaitingEstimateQuote),
            view("View awaiting Approval", ViewAwaitingApproval),
            view("View awaiting Quote", ViewAwaitingQuote),
            view("View Followup Required", ViewFollowupRequired),
            view("View Unfinalised ROZuz Jobs", ViewUnfinalisedROZuz),
            view("View Photos Required", ViewPhotosRequired).visible(false),
            view("View No Before Photos", ViewNoBeforePhotos),
            view("View No After Photos", ViewNoAfterPhotos),
            view("View Unattended (last 30 days)", ViewUnattended30Days),
            view("View Diary Items", ViewDiaryJobs),
            separator(),
            submenu("Toggle Flags   ---->",
                    {command("Estimate", cmd::Estimate1Click), command("Approval", cmd::Approval1Click),
                     command("Quote", cmd::Quote1Click), command("ROZuz Final", cmd::ROZuzFinal1Click),
                     MenuItem("Photo Required", [] { Main->run(cmd::PhotoRequired1Click); }).visible(false),
                     command("5 day no response", cmd::N5daynoresponse1Click),
                     command("Mark Job Complete", cmd::Complete1Click),
                     command("Mark Job Attended", cmd::MarkJobAttended1Click),
                     command("un-Cancel a Job", cmd::UNCancelJob1Click)}),
            command("Alert Contractor of Invoice Terms", cmd::AlertContractorofInvoiceTerms1Click)
                .hint("Sends an email to the contractor to alert on invoice terms for the contract"),
            separator(),
            command("View Contractor Details", cmd::ViewContactorDetailsClick, "Shift+F2"),
            reviewComments(),
            viewJob(),
            viewCustomer()};
}

} // namespace

TzorvGrid* makeUnallocatedGrid() {
    db::DataSet& jobs = boardData().IB_QJobsUnAssigned;
    TzorvGrid* grid = newGrid(jobs, QColor(240, 248, 255));
    const RowTest onHold = equals("CODE", "ONHOLD");
    addJobNumber(grid, 65);
    grid->column("TRADE", "Trade", 70);
    grid->column("URGENT", "Resp", 66).colour(Qt::red, isUrgent());
    grid->column("OPERATOR", "OP", 50).colour(Qt::white, Green, onHold).bar(Edge::Right, 0, Green, onHold);
    grid->column("NAMESITE", "Site", 87)
        .background(HoldAmber, isYes("COMREPFAXED"))
        .bar(Edge::Right, 0, Purple, isYes("PHOTOREQ"))
        .bar(Edge::Right, 1, Qt::black, isYes("TSAREQD"))
        .bar(Edge::Right, 2, CertificatePink, isYes("CHEMCERTREQD"));

    const Handler viewSite =
        changing(boardData().IB_QJobsAll, [&jobs] { views().viewSite(jobs["FKCLIENTSITE"].integer()); });
    setPopup(grid, {newCallout(),
                    Main->action(cmd::acnAllocateJobExecute),
                    newDiaryItem(jobs),
                    command("Delete Job", cmd::DeleteActionExecute).hint("Delete the unassigned Job"),
                    command("Cancel Job", cmd::CancelJob2Click),
                    command("Clear ONHOLD status", cmd::ClearONHOLDstatus1Click),
                    command("Toggle Temp OnHold", cmd::oggleTempOnHold1Click),
                    {"Refresh", [] { jobBoard().Refresh1Click(); }},
                    separator(),
                    copyJob(cmd::AsParent2Click, cmd::MenuItem11Click),
                    newDocket(),
                    viewDockets(),
                    separator(),
                    MenuItem("View all this Site", viewSite).checkedWhen([] {
                        return views().allJobs.contains(JobView::ViewThisSite);
                    }),
                    command("Print Job Details", cmd::PrintJobDetails1Click),
                    separator(),
                    viewJob(),
                    viewCustomer()});
    return grid;
}

TzorvGrid* makeTodayGrid() {
    db::DataSet& jobs = boardData().IB_QJobsToday;
    TzorvGrid* grid = newGrid(jobs, PaleYellow);
    addJobNumber(grid, 55);
    grid->column("CALLDATE", "Time", 46).format("HH:mm");
    grid->column("URGENT", "Resp", 66).colour(Qt::red, isUrgent());
    grid->column("OPERATOR", "OP", 35);
    markLate(grid->column("NAMESITE", "Site", 80));
    markLate(grid->column("CNAME", "Contractor", 49)).stretch().bar(Edge::Right, 0, Green, isYes("JOBPRINTED"));

    setPopup(grid,
             {newCallout(), newDiaryItem(jobs), command("Fax Order to Contractor", cmd::FaxOrderToContractorClick),
              command("Print Job Details", cmd::PrintJobDetails1Click),
              command("Toggle Fax Status", cmd::ToggleFaxStatus1Click), separator(),
              view("View 72 Hrs+Printed Jobs", jobs, views().today, TodayView::Today72Hours),
              view("View Unattended", jobs, views().today, TodayView::TodayUnattended), separator(),
              copyJob(cmd::AsParent3Click, cmd::AsADocketofthisJob1Click), newDocket(), viewDockets(), separator(),
              viewJob(), reviewComments(), viewCustomer()});
    return grid;
}

TzorvGrid* makeAllJobsGrid() {
    db::DataSet& jobs = boardData().IB_QJobsAll;
    TzorvGrid* grid = newGrid(jobs, QColor(248, 233, 234));
    grid->setIncrementalSearch(false);
    docketMarks(grid->column("FKJOB", "Parent", 35));
    docketColours(grid->column("ID", "No", 65));
    grid->column("CALLDATE", "Date", 72)
        .format("dd.MM.yyyy HH:mm")
        .colour(LateOrange, isSet("COMDATE"))
        .bar(Edge::Right, 0, Green, isYes("JOBPRINTED"))
        .bar(Edge::Right, 1, Qt::red, positive("OPENDIARY"));
    // Lateness comes last, so that orange is never written on orange.
    markLate(grid->column("SYSJOBNO", "Job ID", 53).colour(LateOrange, isYes("FMWEBCOMP")));
    markLate(grid->column("SYSCALLNO", "Call ID", 55).colour(LateOrange, isYes("FMWEBCOMP")));
    grid->column("NAMESITE", "Site", 105).colour(Qt::red, isUrgent());
    grid->column("PROBLEM", "Problem", 25).stretch();
    stateBars(grid->column("CNAME", "Contractor", 120))
        .background(InvoicePurple, nonZero("INVOICES"))
        .bar(Edge::Right, 5, PhotoBrown, isYes("BPHOTOS"))
        .bar(Edge::Right, 6, Maroon, isYes("APHOTOS"))
        .bar(Edge::Right, 7, Green, isYes("NORESPONSE"));
    grid->column("OPERATOR", "OP", 50);
    setPopup(grid, allJobsMenu(jobs));
    return grid;
}

TzorvGrid* makeDiaryGrid() {
    db::DataSet& diary = boardData().IB_QDiary;
    TzorvGrid* grid = newGrid(diary, PaleYellow);
    grid->setIncrementalSearch(true);
    const RowTest isDue = [](const db::Row& item) { return item["REMINDER"].date() <= QDate::currentDate(); };
    docketMarks(grid->column("FKJOB", "No", 67).colour(Qt::blue, DocketBlue, nonZero("FKJOB")), "PARENT");
    grid->column("COMMENT", "Reminder", 167)
        .stretch()
        .background(HoldAmber, isDue)
        .bar(Edge::Right, 0, Green, isYes("STATUS"));
    grid->column("REMINDER", "Due", 74).colour(Qt::red, isUrgent());
    grid->column("USERCREATE", "OP", 52).colour(Qt::white, Green, equals("CODE", "ONHOLD"));

    setPopup(grid, {newCallout(),
                    {"Edit Diary Item", [&diary] { EditDiaryItem(diary.row()); }},
                    {"Clear Diary Item", [&diary] { ClearDiaryItem(diary.id()); }},
                    viewJob(),
                    separator(),
                    view("View All Items", diary, views().diary, DiaryView::DiaryAllItems),
                    view("View All Operators", diary, views().diary, DiaryView::DiaryAllOperators)});
    return grid;
}

TzorvGrid* makeJobListingGrid() {
    using enum ListingView;
    db::DataSet& jobs = boardData().IB_QueryJobListing;
    TzorvGrid* grid = newGrid(jobs, QColor(255, 234, 234));
    grid->setIndicator(true);
    addJobNumber(grid, 105);
    grid->column("CALLDATE", "Call", 73)
        .format(ShortDateFormat)
        .colour(LateOrange, isSet("COMDATE"))
        .bar(Edge::Right, 0, Green, isYes("JOBPRINTED"));
    grid->column("TRADE", "Trade", 70);
    stateBars(grid->column("NAMESITE", "Site", 56)).background(InvoicePurple, isSet("COMDATE"));

    setPopup(grid, {command("Toggle Job Complete Status", cmd::acnToggleJobCompleteExecute),
                    MenuItem("Fax Order to Contractor", [] {}).enabled(false), viewDockets(cmd::ViewADockets4Click),
                    separator(), allOrNonFinalised(jobs, views().ListingAllJobs, true),
                    view("View Cancelled Jobs", jobs, views().listing, ListingCancelled),
                    view("View awaiting Estimate", jobs, views().listing, ListingAwaitingEstimate),
                    view("View awaiting Approval", jobs, views().listing, ListingAwaitingApproval),
                    view("View awaiting Quote", jobs, views().listing, ListingAwaitingQuote), separator(),
                    command("View Contractor Details", cmd::ViewContractorDetails1Click, "Shift+F2"),
                    viewCustomer(cmd::ViewCustomerDetails4Click)});
    return grid;
}
