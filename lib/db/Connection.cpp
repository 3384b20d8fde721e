#include "lib/db/Connection.h"

#include "lib/db/SqlText.h"
#include "lib/db/detail/Cursor.h"
#include "lib/db/detail/TransactionCore.h"

namespace db {
namespace {

Value ask(const std::shared_ptr<Attachment>& attachment, const QString& expression) {
    const auto transaction =
        std::make_shared<ServerTransaction>(attachment, Isolation::ReadCommitted, Access::ReadOnly);
    return Cursor(transaction, "SELECT " + expression + " FROM RDB$DATABASE", {}).next().at(0);
}

/// The server attaches a role that was not granted without a word, as NONE.
void checkRole(const std::shared_ptr<Attachment>& attachment, const Login& login) {
    const QString role = login.role.trimmed().toUpper();
    if (!role.isEmpty() && login.user.trimmed().toUpper() != "SYSDBA" && ask(attachment, "CURRENT_ROLE").text() != role)
        throw serverError(code::LoginFailed, "Your user name and password are not defined for the role " + role + '.');
}

} // namespace

Connection::Connection(Login login) : login(std::move(login)), attachment_(std::make_shared<Attachment>(*this)) {}

Connection::~Connection() {
    drop();
    attachment_->owner = nullptr;
}

void Connection::connect() {
    if (isConnected() && login == connectedAs_)
        return;
    disconnect();
    // Another database may number its exceptions otherwise.
    exceptionNumbers_.clear();
    attachment_->attach(login);
    auto refused = qScopeGuard([this] { drop(); });
    checkRole(attachment_, login);
    refused.dismiss();
    connectedAs_ = login;
}

void Connection::disconnect() {
    if (!attachment_->isAttached())
        return;
    {
        const auto dropping = qScopeGuard([this] { drop(); });
        for (const auto& transaction : transactions())
            if (transaction)
                transaction->rollbackAndClose();
    }
    afterDisconnect();
}

void Connection::drop() {
    for (const auto& transaction : transactions())
        transaction->core_->drop();
    attachment_->detach();
}

bool Connection::isConnected() const {
    return attachment_->isUsable();
}

std::vector<QPointer<Transaction>> Connection::transactions() const {
    return attachment_->transactions;
}

void Connection::setReadOnly(bool readOnly) {
    attachment_->readOnly = readOnly;
}

bool Connection::isReadOnly() const {
    return attachment_->readOnly;
}

qint64 Connection::nextId(const QString& generator) {
    if (idProcedure_.isEmpty())
        return ask(attachment_, QString("GEN_ID(%1, 10)").arg(quotedName(generator))).integer();
    const auto transaction =
        std::make_shared<ServerTransaction>(attachment_, Isolation::ReadCommitted, Access::ReadOnly);
    const qint64 id = Cursor(transaction, idSql(), {{"GENERATOR", generator}}).next().at(0).integer();
    // The server keeps what this session drew, for its next row to take; a rollback would forget it.
    transaction->commit(false);
    return id;
}

QString Connection::idSql() const {
    return "SELECT ID FROM " + quotedName(idProcedure_) + "(:GENERATOR)";
}

bool Connection::raised(const std::exception& error, const QString& exception) {
    const auto* refusal = dynamic_cast<const Error*>(&error);
    if (!refusal || refusal->exceptionNumber() == 0)
        return false;
    auto known = exceptionNumbers_.constFind(exception);
    if (known == exceptionNumbers_.cend()) {
        const auto transaction =
            std::make_shared<ServerTransaction>(attachment_, Isolation::ReadCommitted, Access::ReadOnly);
        const Value number = Cursor(transaction,
                                    "SELECT (SELECT RDB$EXCEPTION_NUMBER FROM RDB$EXCEPTIONS "
                                    "WHERE RDB$EXCEPTION_NAME=:NAME) FROM RDB$DATABASE",
                                    {{"NAME", exception}})
                                 .next()
                                 .at(0);
        // A name that the database lacks matches nothing.
        known = exceptionNumbers_.insert(exception, number.isNull() ? -1 : long(number.integer()));
    }
    return *known == refusal->exceptionNumber();
}

} // namespace db
