#include "QVT/core/board/BoardViews.h"

#include "lib/forms/TypedDate.h"

namespace {

using enum JobView;

// The first half lets the server go by the index of call dates.
const QString IsLate = "CALLDATE>CURRENT_TIMESTAMP-30 AND " + LateSql + " = 1";

QString conditionOf(JobView view) {
    switch (view) {
    case ViewMasterDockets: return "ALLAPPROVALS='Y' AND FKJOB IS NULL";
    case ViewThisSite: return "FKCLIENTSITE=:FILTERSITE";
    case ViewThisContractor: return "FKCONTRACTOR=:FILTERCONTRACTOR";
    case ViewCancelledJobs: return "CANCELLED='Y'";
    case ViewAwaitingEstimateQuote: return "JOBSTATUS='E' OR QUOTEREQ='Y'";
    case ViewAwaitingApproval: return "JOBSTATUS='A'";
    case ViewAwaitingQuote: return "QUOTEREQ='Y'";
    case ViewFollowupRequired:
        return R"((JOBSTATUS IN ('E', 'A') OR QUOTEREQ='Y')
            AND EXISTS (SELECT 1 FROM QVTJOBCOMMENTS C WHERE C.FKJOB=QVTJOBSTATUS.ID AND C.CODE IN ('EA', 'QA'))
            AND NOT EXISTS (SELECT 1 FROM QVTJOBCOMMENTS C
                WHERE C.FKJOB=QVTJOBSTATUS.ID AND C.CODE='JF' AND C.RCDCREATE>CURRENT_TIMESTAMP-2))";
    case ViewUnfinalisedROZuz: return "FMWEBNO<>'' AND COALESCE(FMWEBCOMP, 'N')='N'";
    case ViewPhotosRequired: return "PHOTOREQ='Y'";
    case ViewNoBeforePhotos: return "COALESCE(BPHOTOS, 'N')='N'";
    case ViewNoAfterPhotos: return "COALESCE(APHOTOS, 'N')='N'";
    case ViewUnattended30Days: return IsLate + " AND CANCELLED<>'Y'";
    case ViewDiaryJobs: return "OPENDIARY>0";
    }
    return {};
}

// Nearly every job has a contractor, so its index is kept out of the plan.
const QString IsAllocated = "FKCONTRACTOR+0 IS NOT NULL";

} // namespace

void TBoardViews::toggle(JobView view) {
    const bool on = !allJobs.contains(view);
    allJobs = on ? std::set{view} : std::set<JobView>();
    if (view == ViewCancelledJobs)
        ShowNonFinalisedOnly = !on;
}

void TBoardViews::viewSite(qint64 site) {
    for (const JobView view : {ViewCancelledJobs, ViewAwaitingEstimateQuote, ViewAwaitingQuote, ViewAwaitingApproval,
                               ViewThisContractor, ViewUnfinalisedROZuz, ViewPhotosRequired})
        allJobs.erase(view);
    allJobs.insert(ViewThisSite);
    FilterSiteId = site;
}

void TBoardViews::allJobsConditions(db::Conditions& where) const {
    where.add(IsAllocated);
    // With ='N' in place of <>'Y', the index of open jobs gives them in the order of their calls.
    where.addIf(ShowNonFinalisedOnly, "FINALISED IS NULL AND COMDATE IS NULL AND CANCELLED='N' AND FINALDATE IS NULL");
    for (const JobView view : allJobs)
        where.add(conditionOf(view), {{"FILTERSITE", FilterSiteId}, {"FILTERCONTRACTOR", FilterContractorId}});
}

void TBoardViews::todayConditions(db::Conditions& where) const {
    where.add(IsAllocated).addIf(today == TodayView::TodayUnattended, IsLate);
    where.add(today == TodayView::Today72Hours ? "CALLDATE>CURRENT_TIMESTAMP-1 OR COMMDATE>CURRENT_TIMESTAMP-3"
                                               : "CALLDATE>=CURRENT_DATE AND CALLDATE<CURRENT_DATE+1");
}

void TBoardViews::listingConditions(db::Conditions& where) const {
    using enum ListingView;
    where.add(IsAllocated)
        .add(listing == ListingCancelled ? "CANCELLED='Y'" : "CANCELLED='N'")
        .addIf(!ListingAllJobs, "FINALISED IS NULL AND COMDATE IS NULL")
        .addIf(listing == ListingAwaitingEstimate, "JOBSTATUS='E'")
        .addIf(listing == ListingAwaitingQuote, "QUOTEREQ='Y'")
        .addIf(listing == ListingAwaitingApproval, "JOBSTATUS='A'")
        .addIf(allJobs.contains(ViewThisSite), conditionOf(ViewThisSite), {{"FILTERSITE", FilterSiteId}})
        .addIf(allJobs.contains(ViewThisContractor), conditionOf(ViewThisContractor),
               {{"FILTERCONTRACTOR", FilterContractorId}});
}

void TBoardViews::diaryConditions(db::Conditions& where, const QString& operatorCode) const {
    where.addIf(diary != DiaryView::DiaryAllItems, "STATUS='N'")
        .addIf(diary != DiaryView::DiaryAllOperators, "USERCREATE=:OPERATOR", {{"OPERATOR", operatorCode}});
}

db::Value searchValue(const QString& column, const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    if (column == "CALLDATE") {
        if (const QDate date = forms::parseTypedDate(text); date.isValid())
            return date;
        throw db::BadValue("'" + text + "' is not a date.");
    }
    if (refinePosition(column) > 0)
        return db::Column{column}.accept(text);
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (!isNumber)
        throw db::BadValue("'" + text + "' is not a job number.");
    return number;
}

void addSearch(db::Conditions& where, const QString& column, bool descending, const db::Value& sought) {
    if (sought.isNull())
        return;
    const QString onwards = descending ? "<=" : ">=";
    QString condition = column + onwards + ":SOUGHT";
    if (column == "CALLDATE")
        condition = "CAST(CALLDATE AS DATE)=:SOUGHT";
    else if (column == "OPERATOR")
        condition = "UPPER(OPERATOR) STARTING WITH :SOUGHT";
    else if (column == "CNAME" || column == "NAMESITE")
        condition = column + " CONTAINING :SOUGHT";
    else if (column == "ID")
        condition += " AND CALLDATE" + onwards + "(SELECT CALLDATE FROM QVTJOB WHERE ID=:SOUGHT)";
    where.add(condition, {{"SOUGHT", sought}});
}

int refinePosition(const QString& column) {
    return column == "CNAME" ? 4 : column == "NAMESITE" ? 6 : column == "OPERATOR" ? 7 : 0;
}
