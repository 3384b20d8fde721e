// One attachment to a Firebird database (dialect 3, ISO8859_1), which carries any number of transactions.
#pragma once

#include "lib/db/Error.h"
#include "lib/db/Signal.h"

#include <QHash>

namespace db {

class Attachment;
class Transaction;

struct Login {
    QString server; ///< "host" or "host/port"
    QString database;
    QString user;
    QString password;
    QString role;

    bool operator==(const Login&) const = default;
};

/// For a module loaded into a program whose client library is started already: it keeps the program's signal handlers
/// and shutdown callback, and leaves no callback of its own behind in the client when it is unloaded.
void useStartedClient();

/// How every connection names this program to the server, which shows it in MON$ATTACHMENTS and may refuse it; set
/// once at start-up. Unset, the client library gives the program's path.
void nameProgram(const QString& name);

class Connection {
public:
    explicit Connection(Login login = {});
    /// Rolls back what is pending and raises no hook.
    ~Connection();
    Q_DISABLE_COPY_MOVE(Connection)

    /// Used by the next connect().
    Login login;

    /// A role that was not granted fails like a wrong password; SYSDBA may ask for any role.
    /// Does nothing when already connected with this login; any other connection, also a lost one, is ended first.
    void connect();
    /// Rolls back what is pending and closes every data set. Works on a lost connection too.
    void disconnect();
    /// False too once a call has found the connection lost.
    bool isConnected() const;

    /// In the order they were made. A copy: a transaction in it may be destroyed by what is done to another.
    std::vector<QPointer<Transaction>> transactions() const;
    /// Makes every transaction, also later ones, read-only, except those made with Access::AlwaysWrite.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    /// Advances a generator by 10 and returns its new value: through the selectable procedure given, which takes the
    /// generator's name and returns ID, where the database keeps its sequences from its logins.
    /// The server takes a given id only from the session that drew it, once that draw is visible to the inserting
    /// transaction: a snapshot that began before the draw draws through Transaction::nextId instead.
    qint64 nextId(const QString& generator);
    void drawIdsThrough(const QString& procedure) { idProcedure_ = procedure; }
    bool drawsIdsThroughProcedure() const { return !idProcedure_.isEmpty(); }
    /// The select that draws an id through the procedure, with the generator as :GENERATOR.
    QString idSql() const;
    /// Whether the error is a refusal by the database's own exception of that name. Each name's number is read once.
    bool raised(const std::exception& error, const QString& exception);

    Signal<> afterDisconnect;
    /// Each statement as it runs, without its parameters' values: what a monitor shows.
    Signal<const QString&> onStatement;

private:
    friend class Events;
    friend class Transaction;

    void drop();

    std::shared_ptr<Attachment> attachment_;
    Login connectedAs_;
    QHash<QString, long> exceptionNumbers_;
    QString idProcedure_;
};

} // namespace db
