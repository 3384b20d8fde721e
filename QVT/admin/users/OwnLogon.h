// Every user's own names, e-mail address and password: "Edit Logon", once per run for the password.
#pragma once

#include <QString>

/// File > User Administration > Edit Logon
void acnEditLogonExecute();
/// True when the dialog ended with OK.
bool EditOwnLogon(const QString& login);
/// `password` is trimmed and whole; an empty one leaves the password as it is.
void ChangeOwnLogon(const QString& login, const QString& password, const QString& lastName, const QString& email,
                    const QString& firstName);
/// Asked with the session's login, and with `password` when one is given.
bool UserExists(const QString& login, const QString& password = {});
