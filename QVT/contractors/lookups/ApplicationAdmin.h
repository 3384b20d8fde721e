// "Application Administration": the lookup tables that the pickers, the portfolio window, the contracts and the
// invoices read, one grid each, in the window's own transaction (read-only for managers).
#pragma once

#include "QVT/core/ModuleWindow.h"
#include "lib/db/DataSet.h"
#include "lib/forms/Grid.h"

#include <QLabel>
#include <memory>

class TApplicationAdmin : public TModuleWindow {
public:
    TApplicationAdmin();
    ~TApplicationAdmin() override;

    void FormShow() override;
    void save() override { Save1Click(); }
    void FormClose() override;

    /// Commits and reads every table again, staying on the current rows.
    void Save1Click();
    void toggleNormalAfterHours1Click();
    void ToggleDirectSubcontract1Click();
    void DeleteZone1Click();

    db::Transaction IB_Transaction;

    /// One table, its data set and its grid.
    struct Lookup;
    Lookup& lookup(const QString& table);

private:
    forms::TzorvGrid* makeGrid(Lookup& lookup);
    void insertNew(Lookup& lookup);
    void edit(Lookup& lookup);
    void toggleActive(Lookup& lookup);

    std::vector<std::unique_ptr<Lookup>> lookups_;
    /// What a new row of the focused grid is.
    QLabel* rule_ = nullptr;
    /// Every job category, for the work types' drop-down.
    std::unique_ptr<db::DataSet> categories_;
};

/// Registers the window.
void installApplicationAdmin();
