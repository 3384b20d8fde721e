// "Contract Administration": the contracts, the contractors registered on each and their rates by zone, with the
// holds on a contract and on a zone of it, and the two lists that it prints.
#pragma once

#include "QVT/core/ModuleWindow.h"
#include "lib/db/DataSet.h"
#include "lib/forms/Grid.h"

class TfrmContractorAdd;

class TContractListing : public TModuleWindow {
public:
    TContractListing();
    ~TContractListing() override;

    void FormShow() override;
    void save() override { Save2Click(); }
    void FormClose() override;

    /// Commits and reads every list again, staying on the current rows.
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

    forms::TzorvGrid* contracts_ = nullptr;
    forms::TzorvGrid* relations_ = nullptr;
    forms::TzorvGrid* rates_ = nullptr;
    QPointer<TfrmContractorAdd> picker_;
    bool showAll_ = false;
};

/// Registers the window.
void installContractAdmin();
