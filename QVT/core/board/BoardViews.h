// Which jobs and diary items the board's lists show, and the conditions that follow from it.
#pragma once

#include "lib/db/DataSet.h"

#include <set>

enum class JobView {
    ViewMasterDockets,
    ViewThisSite,
    ViewThisContractor,
    ViewCancelledJobs,
    ViewAwaitingEstimateQuote,
    ViewAwaitingApproval,
    ViewAwaitingQuote,
    ViewFollowupRequired,
    ViewUnfinalisedROZuz,
    ViewPhotosRequired,
    ViewNoBeforePhotos,
    ViewNoAfterPhotos,
    ViewUnattended30Days,
    ViewDiaryJobs,
};
enum class TodayView { CalledToday, Today72Hours, TodayUnattended };
enum class ListingView {
    Plain,
    ListingCancelled,
    ListingAwaitingEstimate,
    ListingAwaitingApproval,
    ListingAwaitingQuote
};
enum class DiaryView { OwnOpenItems, DiaryAllItems, DiaryAllOperators };

/// Chooses a view, or goes back to the first when it is the chosen one.
template <class View>
void toggle(View& current, View view) {
    current = current == view ? View() : view;
}

struct TBoardViews {
    /// Switches the other views of the all-jobs grid off.
    void toggle(JobView view);
    /// From the unallocated grid: combines with the photo, diary, docket and follow-up views.
    void viewSite(qint64 site);

    void allJobsConditions(db::Conditions& where) const;
    void todayConditions(db::Conditions& where) const;
    void listingConditions(db::Conditions& where) const;
    void diaryConditions(db::Conditions& where, const QString& operatorCode) const;

    std::set<JobView> allJobs;
    bool ShowNonFinalisedOnly = true;
    qint64 FilterSiteId = 0;
    qint64 FilterContractorId = 0;
    TodayView today{};
    ListingView listing{};
    bool ListingAllJobs = false;
    DiaryView diary{};
};

/// 1 for a job of the last 30 days that should have been attended by now.
inline const QString LateSql = "CASE WHEN (CURRENT_TIMESTAMP<CALLDATE+30) AND ATTENDTIME IS NULL THEN "
                               "(SELECT LATE FROM QVTCHECKRESPONSE(ID, CURRENT_TIMESTAMP)) ELSE 0 END";

/// What the search box's text means in a column of the all-jobs grid; NULL for an empty box. Throws db::BadValue.
db::Value searchValue(const QString& column, const QString& typed);
/// Nothing is added for NULL.
void addSearch(db::Conditions& where, const QString& column, bool descending, const db::Value& sought);
/// From how many characters on the search runs while one types; 0 for a column that waits for Enter.
int refinePosition(const QString& column);
