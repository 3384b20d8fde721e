// "Contract Administration": the contracts, the contractors registered on each and their rates by zone, with the
// holds on a contract and on a zone of it, and the two lists that it prints.
#pragma once

#include "QVT/core/ModuleWindow.h"
#include "lib/db/DataSet.h"
#include "lib/forms/Grid.h"

#include <QLabel>
#include <QLineEdit>
#include <set>

class TfrmContractorAdd;

class TContractListing : public TModuleWindow {
public:
    TContractListing();
    ~TContractListing() override;

    void FormShow() override;
    void save() override { Save2Click(); }
    bool FormCloseQuery() override { return settleNewRates(); }
    void FormClose() override;

    /// Commits and reads every list again, staying on the current rows. Each commit of the window's transaction
    /// first asks about the new rates that lack an item or zone; when the user goes back to finish one, nothing is
    /// committed and the command ends.
    void Save2Click();
    void Close1Click() { Close(); }

    void NewContract1Click();
    void CopyContractrevision1Click();
    void ShowAll1Click();
    void PrintthisContract1Click();
    void DeleteContract1Click();
    void Edit1Click();
    void ToggleContractorOnholdallContracts1Click();
    void ToggleContractorOnholdthisContract1Click();
    void AddContractor1Click();
    void DeleteContractor1Click();
    void NewRate1Click();
    void AddSCRates1Click();
    void Edit2Click();
    void ToggleNormalAHRate1Click();
    void PrintthisZone1Click();
    void ONHOLDthisZone1Click();
    void DeleteRate1Click();
    void DeletethisZone1Click();
    void zorvGrid3DblClick();

    db::Transaction IB_Transaction1;
    /// Contracts, the current one's contractors, and the current contractor's rates.
    db::DataSet IB_Query1, IB_Query2, IB_Query3;
    /// Schedule items and the active zones, for the rate grid's drop-downs.
    db::DataSet IB_QItems, IB_QZones;

private:
    forms::TzorvGrid* makeContractGrid();
    forms::TzorvGrid* makeRelationGrid();
    forms::TzorvGrid* makeRateGrid();
    void setRateEditing(bool editing);
    void showContractEditing();
    /// A rate made by New Rate is kept only with its item and zone: for each that lacks one the user finishes it, and
    /// then nothing is saved, or deletes it. Returns whether none is left unfinished.
    bool settleNewRates();
    /// Asks about that rate; false when the user goes back to finish it.
    bool settleNewRate(qint64 rate);
    /// A new rate lacks its item or zone, or is being typed: what may not be committed unasked.
    bool holdsUnfinishedRate();
    void askLaterAboutRate();

    forms::TzorvGrid* contracts_ = nullptr;
    forms::TzorvGrid* relations_ = nullptr;
    forms::TzorvGrid* rates_ = nullptr;
    QPointer<TfrmContractorAdd> picker_;
    std::vector<QLineEdit*> contractBoxes_;
    QLabel* contractHint_ = nullptr;
    /// Made by New Rate and not saved yet.
    std::set<qint64> newRates_;
    bool askingAboutRate_ = false;
    bool ratesEditable_ = false;
    bool showAll_ = false;
};

/// Registers the window.
void installContractAdmin();
