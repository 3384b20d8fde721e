#include "QVT/core/Session.h"

QString operatorCodeOf(const QString& login) {
    return login == SystemLogin ? login : login.mid(LoginPrefix.size(), 32);
}

TSession::TSession() {
    // No login holds a sequence, which it could step backwards: the database's procedure steps each one forward.
    IB_Connection1.drawIdsThrough("QVTNEXTID");
    IB_Connection1.afterDisconnect.connect([this] {
        if (!ReplacementPassword.isEmpty())
            IB_Connection1.login.password = ReplacementPassword;
    });
}

db::Login TSession::freshLogin() const {
    // The attachment keeps the old password until it is made again.
    db::Login login = IB_Connection1.login;
    if (!ReplacementPassword.isEmpty())
        login.password = ReplacementPassword;
    return login;
}

db::User TSession::GetUserDetails(const QString& userName) const {
    // The service logs in afresh.
    return db::Users(freshLogin()).find(userName.toUpper()).value_or(db::User{});
}

void TSession::applyLogin() {
    IB_Connection1.setReadOnly(roleIs(Role::Manager));
    const db::User user = GetUserDetails(loginName());
    OperatorFirstName = user.firstName;
    OperatorEmail = user.middleName;
    OperatorLastName = user.lastName;
}

void TSession::endProgram() {
    ProgramEnding = ended_ = true;
    onEnd();
}
