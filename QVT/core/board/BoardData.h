// The board's four lists and the job listing of the job-details panel. Reached as boardData().
#pragma once

#include "QVT/core/board/BoardViews.h"

struct TBoardData {
    TBoardData();

    db::DataSet IB_QJobsAll;
    db::DataSet IB_QJobsToday;
    db::DataSet IB_QJobsUnAssigned;
    db::DataSet IB_QDiary;
    db::DataSet IB_QueryJobListing;

    TBoardViews views;
    /// What is searched for in each of the all-jobs grid's ordering columns; only the current column's applies.
    QHash<QString, db::Value> sought;
};

TBoardData& boardData();

/// "1230-1250" for job 1250 of the project 1230, else the job's number alone.
QString shownJobNumber(const db::Value& project, const db::Value& job);

// Hints that other lists of jobs share.
inline const QString JobNumberHint =
    "Job No:\nred bar=Project Job\nblue bar='A' Docket\n'A' Docket Job number prefixed\nwith Project Job number";
inline const QString AllJobsHint = "All jobs are those which are not finalised.\n"
                                   "This filtering can be disabled in order that all jobs are listed and searchable.\n"
                                   "Refer to help file.";
