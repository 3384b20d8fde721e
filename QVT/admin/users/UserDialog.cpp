#include "QVT/admin/users/UserDialog.h"

#include "QVT/admin/users/UserAdmin.h"
#include "QVT/core/AppException.h"
#include "lib/forms/Guard.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/net/Mail.h"

#include <QRandomGenerator>
#include <QSpinBox>

using namespace forms;

class TIBUserForm : public TDialog {
public:
    TIBUserForm() : TDialog("Add User") {
        Group_ = new QSpinBox;
        Group_->setRange(0, 999);
        // Only the titles are bold.
        const auto bold = [](const QString& title, Item content) {
            Group group(title, std::move(content));
            QFont font = group.widget()->font();
            font.setBold(true);
            group.widget()->setFont(font);
            font.setBold(false);
            for (QWidget* child : group.widget()->findChildren<QWidget*>())
                child->setFont(font);
            return group;
        };
        Column{
            bold("Required Information",
                 Form{
                     edit("User name:").upper().as(UserName),
                     edit("Password:").password().as(Password),
                     edit("Confirm:").password().as(Confirm),
                 }),
            bold("Additonal Information",
                 Form{
                     edit("First name:").as(FirstName),
                     edit("Last Name:").as(LastName),
                     edit("Email:").as(Email),
                     label("DO NOT INCLUDE @" + platform::deployment("Mail/Domain")),
                     labelled("Group ID:", Group_).as(Group_),
                 }),
            Row{stretch(), button("OK", [this] { closeWith(mrOk); }).isDefault(),
                button("Cancel", [this] { closeWith(mrCancel); })},
        }
            .attachTo(this);
        UserName->setMaxLength(OperatorCodeLength);
        for (Edit* box : {Password, Confirm, FirstName, LastName, Email})
            box->setMaxLength(32);
        for (Edit* box : {UserName, Password, Confirm, FirstName, LastName, Email})
            box->setMinimumWidth(240);
        for (Edit* box : {Password, Confirm})
            QObject::connect(box, &QLineEdit::textEdited, [this] { passwordEdited = true; });
        setMinimumWidth(340);
        // A fixed border: the window is as large as what it shows.
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }

    Edit* UserName = nullptr;
    Edit* Password = nullptr;
    Edit* Confirm = nullptr;
    Edit* FirstName = nullptr;
    Edit* LastName = nullptr;
    Edit* Email = nullptr;
    QSpinBox* Group_ = nullptr;
    bool passwordEdited = false;
    /// Where a refused entry takes the user back to when the dialog shows again.
    QWidget* refused = nullptr;
    /// Where the dialog starts when nothing was refused: the first box that can be typed in, unless told otherwise.
    QWidget* start = nullptr;

private:
    void FormShow() override {
        QWidget* back = std::exchange(refused, nullptr);
        (back ? back : start ? start : UserName->isEnabled() ? UserName : FirstName)->setFocus();
    }
};

namespace {

bool isLoss(const db::Error& error) {
    return error.code() == db::code::Unreachable || error.code() == db::code::Shutdown;
}

/// Whether `save` ran to its end. What the server refused is for the user to mend in the dialog, never a reason to
/// end the program; a lost server is told as everywhere else, once.
bool saved(const std::function<void()>& save, const QString& userName) {
    try {
        save();
        return true;
    } catch (const db::Error& error) {
        if (dynamic_cast<const UnfinishedUser*>(&error))
            showError("User Not Finished", {"The login " + userName + " was made, but not its role and names.",
                                            "Add the user again with the same name to finish."});
        if (isLoss(error))
            handleException(error);
        else
            AppShowError("User admininstration error! " + messageOf(error));
    }
    return false;
}

QString nameOf(const Edit* box) {
    const QString text = box->text();
    const qsizetype first = std::ranges::find_if(text, [](QChar c) { return c != ' '; }) - text.begin();
    return first == text.size() ? QString(" ") : text.mid(first);
}

} // namespace

TIB_UserDialog::TIB_UserDialog() : form_(std::make_unique<TIBUserForm>()) {}
TIB_UserDialog::~TIB_UserDialog() = default;

void TIB_UserDialog::setCaption(const QString& caption) {
    form_->setWindowTitle(caption);
}
QString TIB_UserDialog::UserName() const {
    return form_->UserName->text().trimmed().toUpper();
}
void TIB_UserDialog::setUserName(const QString& name) {
    form_->UserName->setText(name);
}
QString TIB_UserDialog::Password() const {
    return form_->Password->text().trimmed();
}
void TIB_UserDialog::setPassword(const QString& password) {
    form_->Password->setText(password);
    form_->Confirm->setText(password);
}
bool TIB_UserDialog::passwordEdited() const {
    return form_->passwordEdited;
}
QString TIB_UserDialog::FirstName() const {
    return nameOf(form_->FirstName);
}
void TIB_UserDialog::setFirstName(const QString& name) {
    form_->FirstName->setText(name.trimmed());
}
QString TIB_UserDialog::Email() const {
    return nameOf(form_->Email);
}
void TIB_UserDialog::setEmail(const QString& email) {
    form_->Email->setText(email.trimmed());
}
QString TIB_UserDialog::LastName() const {
    return nameOf(form_->LastName);
}
void TIB_UserDialog::setLastName(const QString& name) {
    form_->LastName->setText(name.trimmed());
}
int TIB_UserDialog::Group() const {
    return form_->Group_->value();
}
void TIB_UserDialog::setGroup(int group) {
    form_->Group_->setValue(group);
}

void TIB_UserDialog::hideGroup() {
    form_->Group_->hide();
    for (QLabel* label : form_->findChildren<QLabel*>())
        if (label->buddy() == form_->Group_)
            label->hide();
}

void TIB_UserDialog::SetUserNameReadOnly(bool readOnly) {
    form_->UserName->setReadOnly(readOnly);
    form_->UserName->setEnabled(!readOnly);
}

void TIB_UserDialog::startInPassword() {
    form_->start = form_->Password;
}

void TIB_UserDialog::SetPasswordTabStop(bool tabStop) {
    for (Edit* box : {form_->Password, form_->Confirm})
        box->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TIB_UserDialog::Execute(const std::function<void()>& save) {
    form_->passwordEdited = false;
    while (form_->showModal() == mrOk) {
        const QString password = form_->Password->text();
        if (password.contains(' ')) {
            AppShowError("User password can't contain spaces!");
            return false;
        }
        if (password != form_->Confirm->text()) {
            AppShowError("Error password confirmation!");
            continue;
        }
        if (!form_->UserName->isReadOnly() && !isOperatorCode(UserName())) {
            AppShowError("A user name holds only the letters A to Z, the digits and \"_\".");
            continue;
        }
        // The address may be given whole, or without the organisation's domain, as the note under it asks.
        if (const QString email = form_->Email->text().trimmed();
            !email.isEmpty() && !platform::isMailAddress(email) &&
            !platform::isMailAddress(email + '@' + platform::deployment("Mail/Domain"))) {
            AppShowError(platform::notAMailAddress(email));
            form_->refused = form_->Email;
            continue;
        }
        if (save && !saved(save, UserName()))
            continue;
        return true;
    }
    return false;
}

QString MakePassword(int length) {
    static constexpr char digits[] = "0123456789abcdef";
    QString password;
    for (int position = 0; position < length; ++position)
        password += QChar(digits[QRandomGenerator::system()->bounded(16)]);
    return password;
}
