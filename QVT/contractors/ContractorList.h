// The contractor lists: the main window's, beside the full contractor frame, and the accounts staff's. Both show the
// same marks and share the deleted-contractors view.
#pragma once

#include "lib/db/DataSet.h"
#include "lib/forms/Grid.h"

/// The views of the lists; at most one is on. The deleted view is shared by both lists.
struct TContractorViews {
    bool ShowDeletedContractors = false;
    bool ShowOnHoldContractors = false;
    bool ShowCallWaitingContractors = false;
    bool ShowAlertContractors = false;
    bool ShowCurrentWorkContractors = false;
    bool ShowTempOnHoldContractors = false;

    /// Flips one and clears the others.
    void flip(bool TContractorViews::*view);
    /// The conditions of the views that are on.
    void addConditions(db::Conditions& conditions) const;
};

/// The columns of a contractor list and its counts; NAME is ordered by its upper case. `table` is QVTCONTRACTOR,
/// unaliased, so that the views' conditions apply.
QString contractorListSql(const QString& extraColumns = {});
/// ID and name, with the list's marks.
void addContractorColumns(forms::TzorvGrid& grid, bool accountsMarks);
/// The bars 0 to 4 at the right of a contractor's name, in every list of contractors: on hold, alerts, an on-hold
/// response, current jobs, and completed jobs not yet invoiced.
forms::GridColumn& contractorStateBars(forms::GridColumn& name);
/// The operator's reason for placing a hold, or his comment on lifting it; nothing when he cancelled.
std::optional<QString> askHoldReason(bool place);

/// The main window's list, in IB_TransactionAdmin. Moving to another contractor saves what was edited.
struct TContractorListingData {
    TContractorListingData();
    db::DataSet IB_QContractorListing;

private:
    bool posted_ = false;
};

/// Registers the contractor panel and serves its commands.
void installContractorPanel();
