// The data sets of the open allocation, and what it writes about a job and its contractors.
#pragma once

#include "QVT/core/LocalStore.h"
#include "QVT/core/RowLock.h"

enum class ContractorList {
    Standard,  ///< current rates in the job's zone and trade; whose turn it is comes first
    AllTrades, ///< everyone on a current contract
    ThisTrade, ///< current rates in the job's trade, in any zone
};

class TAllocationData {
public:
    TAllocationData();

    void openList(ContractorList kind);
    ContractorList listKind() const { return kind_; }
    bool WildcardAllTrades() const { return kind_ == ContractorList::AllTrades; }
    bool WildcardThisTrade() const { return kind_ == ContractorList::ThisTrade; }

    /// The listed contractor has had his turn in the job's zone and trade, and holds the job or does not. His stamp is
    /// left uncommitted in IB_TransactionAdmin2.
    void recordTurn(bool onHold);

    db::Transaction& transaction = dmLocalStore->IB_TransactionAllocate;
    TRowLock lock{transaction};
    db::DataSet IB_QJobAllocate;
    db::DataSet IB_QContractorList;

private:
    ContractorList kind_ = ContractorList::Standard;
};

inline TAllocationData& allocationData() {
    return dmLocalStore->group<TAllocationData>();
}

// Both write in IB_TransactionAllocate.
void addContractorResponse(qint64 job, qint64 contractor, const QString& text, bool allocates = false);
void addAllocationComment(qint64 job, qint64 contractor, const QString& text, const db::Value& code);
