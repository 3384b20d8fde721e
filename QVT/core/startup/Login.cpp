#include "QVT/core/startup/Login.h"

#include "QVT/core/Session.h"
#include "QVT/core/startup/CommandLine.h"
#include "QVT/core/startup/Release.h"
#include "QVT/images/Images.h"
#include "lib/forms/Dialog.h"
#include "lib/forms/Layout.h"
#include "lib/platform/Machine.h"

using namespace forms;

namespace {

constexpr int LoginAttempts = 3;

class TLoginDialog : public Dialog {
public:
    TLoginDialog(const db::Login& login, const QString& caption) : Dialog(caption) {
        std::vector<Option> roles;
        for (const QString& role : RoleNames)
            roles.push_back({role, role});
        auto* picture = new QLabel;
        picture->setPixmap(TdmImages::applicationIcon().pixmap(56));

        Column{
            Row{Column{picture, stretch()},
                Form{
                    labelled("Database:", new QLabel((login.server + ':' + login.database).toHtmlEscaped())),
                    edit("&User Name:").upper().as(user_),
                    edit("&Password:").password().as(password_),
                    lookup("&Role:", {}, roles).as(role_),
                }
                    .grow()},
            paragraph({}).colour(QColor(0xB0, 0, 0)).hidden().as(problem_),
            Row{stretch(), button("OK", [this] { closeWith(mrOk); }).isDefault(),
                button("Cancel", [this] { closeWith(mrCancel); })},
        }
            .attachTo(this);
        setMinimumWidth(380);
        user_->setText(operatorCodeOf(login.user));
        role_->setValue(RoleNames.contains(login.role) ? login.role : RoleNames.first());
    }

    void fill(db::Login& login) const {
        login.user = loginOf(user_->text().trimmed().toUpper());
        login.password = password_->text();
        login.role = role_->value().text();
    }

    void showRejection() {
        problem_->setText(QString("The user name, password or role was not accepted.") +
                          (platform::capsLockOn() ? " Your CAPS LOCK is ON" : ""));
        problem_->show();
        password_->clear();
    }

private:
    void FormShow() override { (user_->text().isEmpty() ? user_ : password_)->setFocus(); }

    Edit* user_ = nullptr;
    Edit* password_ = nullptr;
    Lookup* role_ = nullptr;
    QLabel* problem_ = nullptr;
};

} // namespace

bool connectWithPrompt(db::Connection& connection, QString& refusedRole, const QString& caption) {
    TLoginDialog dialog(connection.login, caption);
    for (int attempt = 1; dialog.showModal() == mrOk; ++attempt) {
        dialog.fill(connection.login);
        try {
            const BusyCursor busy;
            connectAsAllowed(connection, refusedRole);
            return true;
        } catch (const db::Error& error) {
            if (error.code() != db::code::LoginFailed || attempt == LoginAttempts)
                throw;
            dialog.showRejection();
        }
    }
    return false;
}
