// The dialog that edits one database user, and the maker of temporary passwords.
#pragma once

#include "QVT/core/Dialog.h"

class QSpinBox;
namespace forms {
class Edit;
}

class TIBUserForm;

/// Fill its properties, Execute() it, and read them back.
class TIB_UserDialog {
public:
    TIB_UserDialog();
    ~TIB_UserDialog();

    void setCaption(const QString& caption);
    QString UserName() const;
    void setUserName(const QString& name);
    /// Trimmed, and whole.
    QString Password() const;
    /// Sets both boxes.
    void setPassword(const QString& password);
    /// Either box has been typed into since the dialog opened.
    bool passwordEdited() const;
    /// The names come back without leading blanks, and as one blank when empty, which the server then keeps.
    QString FirstName() const;
    void setFirstName(const QString& name);
    QString Email() const;
    void setEmail(const QString& email);
    QString LastName() const;
    void setLastName(const QString& name);
    int Group() const;
    void setGroup(int group);

    /// One's own logon has no group to edit.
    void hideGroup();
    void SetUserNameReadOnly(bool readOnly);
    void SetPasswordTabStop(bool tabStop);
    /// The focus starts in the password box, where a login sets its own.
    void startInPassword();
    /// True when it ended with OK, a valid user name and a password that matches its confirmation. `save`, when given,
    /// runs on each such OK; a database error of it is told and shows the dialog again with the entries as they were.
    bool Execute(const std::function<void()>& save = {});

private:
    std::unique_ptr<TIBUserForm> form_;
};

/// Operator codes are what a login of 31 characters leaves after its prefix.
constexpr int OperatorCodeLength = 28;

/// A temporary password of `length` lower-case hexadecimal digits from the system's random source.
QString MakePassword(int length = 8);
