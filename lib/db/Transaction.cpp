#include "lib/db/Transaction.h"

#include "lib/db/detail/Cursor.h"
#include "lib/db/detail/DataSetCore.h"
#include "lib/db/detail/TableSql.h"
#include "lib/db/detail/TransactionCore.h"

namespace db {

using Outcome = TransactionCore::Outcome;
using Afterwards = TransactionCore::Afterwards;

Transaction::Transaction(Connection& connection, const QString& name, Isolation isolation, Access access)
    : core_(std::make_shared<TransactionCore>(
          *this, std::make_shared<ServerTransaction>(connection.attachment_, isolation, access))) {
    setObjectName(name);
    connection.attachment_->transactions.push_back(this);
}

Transaction::~Transaction() {
    core_->owner = nullptr;
    core_->drop();
    std::erase(core_->server->attachment().transactions, this);
}

Connection& Transaction::connection() const {
    if (Connection* connection = core_->server->attachment().owner)
        return *connection;
    throw Error("The connection no longer exists");
}

bool Transaction::isReadOnly() const {
    return core_->server->isReadOnly();
}

bool Transaction::isActive() const {
    return core_->server->isActive();
}

bool Transaction::hasPendingWork() const {
    return core_->hasPendingWork();
}

void Transaction::start() {
    core()->watched([this] { core_->server->handle(); });
}

int Transaction::execute(const QString& sql, const Params& params) {
    return core()->watched([&] {
        Cursor cursor(core_->server, sql, params);
        // A select does its work, such as locking, only as it is fetched.
        while (cursor.next()) {
        }
        return cursor.changedRows();
    });
}

Row Transaction::row(const QString& sql, const Params& params) {
    return core()->watched([&] { return Cursor(core_->server, sql, params).next(); });
}

Value Transaction::value(const QString& sql, const Params& params) {
    return row(sql, params).at(0);
}

std::vector<Row> Transaction::rows(const QString& sql, const Params& params) {
    return core()->watched([&] {
        std::vector<Row> rows;
        Cursor cursor(core_->server, sql, params);
        while (Row row = cursor.next())
            rows.push_back(std::move(row));
        return rows;
    });
}

void Transaction::forEach(const QString& sql, const Params& params, const std::function<void(const Row&)>& visit) {
    const auto core = core_;
    const auto cursor = core->watched([&] { return std::make_unique<Cursor>(core->server, sql, params); });
    while (const Row row = core->watched([&] { return cursor->next(); }))
        visit(row);
}

qint64 Transaction::nextId(const QString& generator) {
    Connection& owner = connection();
    if (core_->server->isolation() != Isolation::Concurrency || !owner.drawsIdsThroughProcedure())
        return owner.nextId(generator);
    return value(owner.idSql(), {{"GENERATOR", generator}}).integer();
}

qint64 Transaction::insert(const QString& table, const Params& values) {
    const bool hasId = core()->watched([&] { return storedColumns(core_->server, table)->find("ID") >= 0; });
    const BoundSql statement = insertSql(table, values, hasId ? QStringList{"ID"} : QStringList());
    return value(statement.sql, statement.params).integer();
}

bool Transaction::update(const QString& table, qint64 id, const Params& values) {
    const BoundSql statement = values.empty() ? lockSql(table, {{"ID", id}}) : updateSql(table, values, {{"ID", id}});
    return execute(statement.sql, statement.params) > 0;
}

void Transaction::lock(const QString& table, qint64 id) {
    update(table, id, {});
}

void Transaction::commit() {
    core()->end(Outcome::Commit, Afterwards::Reread);
}

void Transaction::commitAndClose() {
    core()->end(Outcome::Commit, Afterwards::Close);
}

void Transaction::commitRetaining() {
    core()->end(Outcome::Commit, Afterwards::CarryOn);
}

void Transaction::rollback() {
    core()->end(Outcome::Rollback, Afterwards::Reread);
}

void Transaction::rollbackAndClose() {
    try {
        core()->end(Outcome::Rollback, Afterwards::Close);
    } catch (const Error&) {
        // It has ended all the same.
    }
}

void Transaction::atomically(const std::function<void()>& work) {
    const auto core = core_;
    try {
        work();
        core->end(Outcome::Commit, Afterwards::Reread);
    } catch (...) {
        try {
            core->end(Outcome::Rollback, Afterwards::Reread);
        } catch (...) {
            // The first failure is the one that says what went wrong.
        }
        throw;
    }
}

std::vector<QPointer<DataSet>> Transaction::dataSets() const {
    std::vector<QPointer<DataSet>> dataSets;
    for (const DataSetCore* dataSet : core_->dataSets)
        dataSets.push_back(dataSet->owner);
    return dataSets;
}

bool Transaction::postAll() {
    return core()->postAll();
}

void Transaction::cancelAll() {
    core()->cancelAll();
}

void Transaction::openAll() {
    for (const auto& dataSet : core_->members())
        if (dataSet->owner && !dataSet->sql.isEmpty())
            dataSet->owner->open();
}

void Transaction::closeAll() {
    core()->closeAll();
}

Savepoint::Savepoint(Transaction& transaction) : core_(transaction.core_) {
    static std::atomic<quint64> count;
    name_ = "SAVEPOINT S" + QString::number(++count);
    core_->watched([this] { core_->server->executeOnce(name_); });
    round_ = core_->server->round();
    hadWritten_ = core_->server->hasWritten;
}

Savepoint::~Savepoint() {
    try {
        if (round_ != core_->server->round())
            return;
        core_->server->executeOnce("ROLLBACK TO " + name_);
        core_->server->executeOnce("RELEASE " + name_);
        core_->server->hasWritten = hadWritten_;
    } catch (const Error&) {
        // Only a lost connection refuses, and that has undone everything.
    }
}

void Savepoint::release() {
    if (std::exchange(round_, -1) == core_->server->round())
        core_->watched([this] { core_->server->executeOnce("RELEASE " + name_ + " ONLY"); });
}

} // namespace db
