// The windows that work in the contract window's transaction: the picker of contractors to register, the wizard that
// loads a contractor's rates in bulk, and the one that copies a contract into its next revision.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"
#include "lib/forms/Grid.h"

class TContractListing;

/// "Select Contractor to Add": the contractors not yet on the contract window's current contract.
class TfrmContractorAdd : public TDialog {
public:
    explicit TfrmContractorAdd(TContractListing& contracts);

    void ToggleContractorOnhold1Click();
    void AddContractor1Click();
    void Save3Click() { closeWith(forms::mrOk); }

    db::DataSet IB_Query1;

private:
    TContractListing& contracts_;
};

/// "Insert Rate Items Wizard". Returns whether it closed with OK.
bool runRateInsertWiz(TContractListing& contracts);
/// "Copy Contract", filled from the current contract.
bool runCopyContractWiz(TContractListing& contracts);
