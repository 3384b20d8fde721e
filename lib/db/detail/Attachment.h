// What a Connection shares with its transactions and cursors, so that they may outlive it. Internal to lib/db.
#pragma once

#include "lib/db/Connection.h"
#include "lib/db/Row.h"
#include "lib/db/detail/Status.h"

#include <list>

namespace Firebird {
class IAttachment;
}

namespace db {

class Statement;

class Attachment {
public:
    explicit Attachment(Connection& owner);
    ~Attachment();

    void attach(const Login& login);
    /// Never fails; every transaction must have ended.
    void detach();
    bool isAttached() const { return handle_ != 0; }
    bool isUsable() const { return isAttached() && !lost_; }
    /// Throws unless it is usable.
    isc_db_handle* handle();
    /// The same attachment in the library's object interface; throws unless it is usable.
    Firebird::IAttachment* object();
    [[noreturn]] void fail(const Status& status);
    /// Whether that transaction, of whichever user, is still running.
    bool isRunning(qint64 transaction);

    /// A prepared statement that nobody is using, if there is one.
    std::unique_ptr<Statement> take(const QString& key);
    void keep(std::unique_ptr<Statement> statement);
    /// Prepared statements would keep the tables they use from being altered.
    void forgetMetadata();
    /// Changes with each detach, which ends everything that was prepared before.
    int epoch() const { return epoch_; }

    void announce(const QString& sql);

    /// Makes one call of the client library that may keep the server busy, through the waiter of Waiting.h when there
    /// is one. Throws Abort when the user has given the statement up.
    ISC_STATUS await(Status& status, const std::function<ISC_STATUS(ISC_STATUS*)>& call);
    /// A call is under way on the worker, and the caller's thread runs what its waiter lets run.
    bool isWaiting() const { return callsAway_ > 0; }

    Connection* owner; ///< null once it is destroyed
    bool readOnly = false;
    std::vector<QPointer<Transaction>> transactions;
    QHash<QString, std::shared_ptr<const Columns>> tables;
    Signal<> beforeDetach;
    /// Once the last call that was under way has come back.
    Signal<> afterWait;

private:
    isc_db_handle handle_ = 0;
    Firebird::IAttachment* object_ = nullptr; // one reference of our own
    int epoch_ = 0;
    int callsAway_ = 0;
    std::optional<Error> lost_;
    std::list<std::unique_ptr<Statement>> idle_; // the last used first
};

/// The client library does not say which sockets are its own, so this is done to all of them:
/// - A child that inherited one would keep this program's row locks alive after it has died, so they close on exec.
/// - A server whose packets are lost is given up on after some seconds of silence, which fails the call that waits
///   for it as a lost connection. A server that is only busy still acknowledges, and is waited for.
void guardClientSockets();

} // namespace db
