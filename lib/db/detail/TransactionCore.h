// The state of a Transaction. It is shared, so that a hook may destroy the transaction in the middle of a commit and
// so that data sets may outlive it. Internal to lib/db.
#pragma once

#include "lib/db/detail/ServerTransaction.h"

namespace db {

class DataSetCore;

class TransactionCore {
public:
    enum class Outcome { Commit, Rollback };
    enum class Afterwards { Reread, Close, CarryOn };

    TransactionCore(Transaction& owner, std::shared_ptr<ServerTransaction> server)
        : owner(&owner), server(std::move(server)) {}

    /// Runs calls to the server and shows their error to onError.
    template <class Work>
    auto watched(Work work) {
        if (!owner)
            throw Error("The transaction no longer exists");
        try {
            return work();
        } catch (const Error& error) {
            report(error);
            throw;
        }
    }

    void end(Outcome outcome, Afterwards afterwards);
    /// Rolls back and closes the data sets without raising any hook.
    void drop();
    bool hasPendingWork() const;
    bool postAll();
    void cancelAll();
    void closeAll();
    /// Masters before their details.
    std::vector<std::shared_ptr<DataSetCore>> members() const;

    Transaction* owner; ///< null once it is destroyed
    const std::shared_ptr<ServerTransaction> server;
    std::vector<DataSetCore*> dataSets;

private:
    enum class Phase { Idle, Announcing, Rereading };

    void report(const Error& error);
    void raise(Signal<> Transaction::*signal);
    void settle(Outcome outcome, Afterwards afterwards, std::exception_ptr& failure);

    Phase phase_ = Phase::Idle;
    bool reporting_ = false;
};

} // namespace db
