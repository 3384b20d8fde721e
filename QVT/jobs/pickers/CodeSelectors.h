// The pickers of a job's coded fields. The job row needs FKCLIENT and the columns that its picker writes.
#pragma once

#include "QVT/jobs/pickers/Picker.h"

/// One kind of code: how it is listed, how typed text finds one, and what a choice writes into the job.
struct CodeList;

class TCodeSelector : public TPicker {
public:
    /// Starts on the first row with that value, if there is one.
    void locate(const QString& value, const QString& column = "CODE");

protected:
    TCodeSelector(const CodeList& kind, db::DataSet& job);

    db::DataSet list_;
    TPickList* const page_;
};

/// Writes TRADE and TRADEDESCRIPTION.
struct TJobTypeSelector : TCodeSelector {
    explicit TJobTypeSelector(db::DataSet& job);
};
/// Writes FK_WORKTYPE, WORKTYPE, WORKDESCRIPTION, JOBCAT, WORKORDER, WORKSUBTYPEREQD, WORKSUBTYPE, WORKSUBDESCRIPTION.
struct TWorkTypeSelector : TCodeSelector {
    explicit TWorkTypeSelector(db::DataSet& job);
};
/// Reads FKCLIENTSITE and FK_WORKTYPE; writes WORKTYPE, WORKDESCRIPTION, WORKSUBTYPE and WORKSUBDESCRIPTION.
struct TWorkSubTypeSelector : TCodeSelector {
    /// With `SiteFlaggedSubTypes` it lists the work that the site excludes, and any choice means an essential repair.
    explicit TWorkSubTypeSelector(db::DataSet& job, bool SiteFlaggedSubTypes = false);
};
/// Writes URGENT.
struct TResponseSelector : TCodeSelector {
    explicit TResponseSelector(db::DataSet& job);
};
/// Writes WORKORDER, JOBPERCENT and JOBCAT.
struct TWorkOrderSelector : TCodeSelector {
    explicit TWorkOrderSelector(db::DataSet& job);
};
/// The same for the compact job frame, in the colour of its field.
struct TWorkOrderSmlSelector : TCodeSelector {
    explicit TWorkOrderSmlSelector(db::DataSet& job, const QColor& colour = {});
};

// Each writes the first code that the typed text finds, as its picker would, and returns whether there was one.
bool searchTrade(db::DataSet& job, const QString& typed);
bool searchWorkType(db::DataSet& job, const QString& typed);
bool searchWorkSubType(db::DataSet& job, const QString& typed);
bool searchResponse(db::DataSet& job, const QString& typed);
bool searchWorkOrder(db::DataSet& job, const QString& typed);
// The same for a whole code, in any case.
bool locateTrade(db::DataSet& job, const QString& code);
bool locateResponse(db::DataSet& job, const QString& code);
