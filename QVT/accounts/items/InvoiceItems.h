// The lines of the selected invoice: their list, their grid and the ways to add one. A member of the window that
// shows them, which gives the list its canModify() rule and hints, and the grid its menu.
#pragma once

#include "lib/forms/Grid.h"

class TInvoiceItems {
public:
    /// The list follows `invoices` (ID, FKJOB) and shares its transaction. `job` has the columns that choose the
    /// rates (`zoneColumn`, TRADE, FKCONTRACTOR, JOBALLOCATE) and FIRSTVISIT; it may be `invoices` itself.
    TInvoiceItems(db::DataSet& invoices, db::DataSet& job, const QString& zoneColumn = "FKZONE");

    /// Adds a line from the contractor's rates, commits, and puts the cursor on its quantity.
    void pickItem();
    /// Adds an empty line and posts it.
    void addLine();
    /// Takes the GST out of the current line's rate, and commits.
    void transformToNett();

    db::DataSet IB_QInvDetails;
    forms::TzorvGrid* const grid; ///< the host's layout takes it over

private:
    /// That of the current line, else `otherwise`, else now.
    db::Value dateForNewLine(const db::Value& otherwise = {}) const;

    db::DataSet& invoices_;
    db::DataSet& job_;
    const QString zoneColumn_;
};
