#include "lib/db/detail/TransactionCore.h"

#include "lib/db/detail/DataSetCore.h"

#include <QScopedValueRollback>
#include <ranges>

namespace db {
namespace {

/// Lets the remaining steps run, and keeps the first exception for afterwards.
void attempt(std::exception_ptr& failure, const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
}

} // namespace

void TransactionCore::report(const Error& error) {
    if (!owner || error.code() == 0 || reporting_)
        return;
    const QScopedValueRollback reporting(reporting_, true);
    owner->onError(error);
}

void TransactionCore::raise(Signal<> Transaction::*signal) {
    if (owner)
        (owner->*signal)();
}

void TransactionCore::end(Outcome outcome, Afterwards afterwards) {
    if (phase_ == Phase::Announcing)
        return;
    if (outcome == Outcome::Commit && phase_ == Phase::Idle && owner && owner->mayCommit && hasPendingWork()) {
        const QScopedValueRollback asking(phase_, Phase::Announcing);
        if (!owner->mayCommit() || !owner)
            return;
    }
    // A hook of the re-read cannot start another, but what it has written is settled as it asks.
    if (phase_ == Phase::Rereading && afterwards != Afterwards::Close) {
        if (!hasPendingWork())
            return;
        afterwards = Afterwards::CarryOn;
    }

    // Nothing may keep a rollback from happening, nor the data sets from following a commit that has.
    std::exception_ptr failure;
    if (outcome == Outcome::Commit) {
        postAll();
        // What is typed into a row that follows one of these belongs to the work that is being kept.
        if (afterwards == Afterwards::Close)
            for (const auto& dataSet : members())
                dataSet->postDetailsElsewhere();
    } else
        attempt(failure, [this] { cancelAll(); });
    if (server->isActive())
        settle(outcome, afterwards, failure);
    if (afterwards == Afterwards::Close)
        attempt(failure, [this] { closeAll(); });
    if (failure)
        std::rethrow_exception(failure);
}

void TransactionCore::settle(Outcome outcome, Afterwards afterwards, std::exception_ptr& failure) {
    const bool retaining = afterwards == Afterwards::CarryOn;
    const Phase outer = phase_;
    const QScopedValueRollback restoring(phase_, Phase::Announcing);
    if (outcome == Outcome::Commit) {
        raise(&Transaction::beforeCommit);
        phase_ = outer;
        watched([&] { server->commit(retaining); });
    } else {
        attempt(failure, [this] { raise(&Transaction::beforeRollback); });
        attempt(failure, [&] { server->rollback(retaining); });
    }

    phase_ = Phase::Rereading;
    if (!retaining)
        for (DataSetCore* dataSet : dataSets)
            dataSet->loseCursor();
    attempt(failure,
            [&] { raise(outcome == Outcome::Commit ? &Transaction::afterCommit : &Transaction::afterRollback); });
    if (afterwards == Afterwards::Reread)
        for (const auto& dataSet : members())
            attempt(failure, [&] { dataSet->freshen(); });
}

void TransactionCore::drop() {
    for (DataSetCore* dataSet : dataSets)
        dataSet->drop();
    server->abandon();
}

bool TransactionCore::hasPendingWork() const {
    return server->hasWritten || std::ranges::any_of(dataSets, &DataSetCore::isEditing);
}

bool TransactionCore::postAll() {
    bool posted = false;
    for (const auto& dataSet : members()) {
        dataSet->collectEdits();
        posted |= dataSet->isEditing();
        dataSet->postForCommit();
    }
    return posted;
}

void TransactionCore::cancelAll() {
    const auto all = members();
    for (const auto& dataSet : all | std::views::reverse)
        dataSet->cancel();
}

void TransactionCore::closeAll() {
    const auto all = members();
    for (const auto& dataSet : all | std::views::reverse)
        dataSet->close();
}

std::vector<std::shared_ptr<DataSetCore>> TransactionCore::members() const {
    std::vector<std::shared_ptr<DataSetCore>> members;
    for (DataSetCore* dataSet : dataSets)
        members.push_back(dataSet->shared_from_this());
    std::ranges::stable_sort(members, {}, &DataSetCore::depth);
    return members;
}

} // namespace db
