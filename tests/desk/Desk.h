// One person's desk: a private server, a fresh user account, and the real program in the test's own process.
//
//     test::Desk desk(test::Sandbox::Data::Demo);
//     desk.login("OP1", "OPERATOR");
//     desk.press("F6").fill("Caller:", "Ann");
//     EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTJOB"), 1);
//
// While someone is logged in, Main and dmLocalStore are his. A process has one desk at a time; see Colleague.
#pragma once

#include "QVT/core/Main.h"
#include "tests/support/Driver.h"
#include "tests/support/Profile.h"
#include "tests/support/Receivers.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SideConnection.h"

class TProgram;

namespace test {

/// What it takes to reach a server.
struct Site {
    QString server;
    QString database;
    QMap<QString, QString> passwords; ///< by login

    /// `code` is "OP1" or "SYSDBA".
    db::Login login(const QString& code, const QString& role = {}) const;
};

class Desk : public Driver {
    std::unique_ptr<Sandbox> sandbox_;

public:
    explicit Desk(Sandbox::Data data = Sandbox::Data::Empty);
    /// A further desk at another's server.
    explicit Desk(Site site);
    ~Desk() override;

    /// Starts the program and logs in at its prompt; the role of the day, if asked for, is "Operator". The codes are
    /// OP1 and OP2 (OPERATOR), AC1 and AC2 (ACCOUNTS), ADM (DBADMIN, RDB$ADMIN), MGR (MANAGER) and SYSDBA.
    /// Whoever was logged in is logged out first.
    Desk& login(const QString& code, const QString& role, const QStringList& arguments = {});
    /// File > Exit, unless the program has ended already; then frees it.
    Desk& logout();
    /// Only starts the program, and returns at its first window.
    Desk& start(const QStringList& arguments = {});
    /// Fills in the login prompt and presses Return.
    Desk& enterLogin(const QString& code, const QString& role, const std::optional<QString>& password = {});
    /// The program has ended itself, or is not running.
    bool hasEnded() const;

    /// Changes the stored settings, and those of a running program.
    Desk& configure(const std::function<void(Settings&)>& change);
    // Each starts its server on first use and points the settings at it. Test mode (UseTestFax) is on unless
    // configured otherwise.
    /// Also turns crash reports on.
    MailServer& mail();
    /// Also turns faxing on. Open the test with QVT_NEEDS_FAX_SERVER().
    FaxServer& fax();
    FtpServer& ftp();
    AdapterServer& adapter();

    /// A path below the documents folder: document("CallCentre/PO-0000010.pdf").
    QString document(const QString& relative) const;
    /// The paths of the PDF files that have been printed, oldest first.
    QStringList printed() const;
    /// Puts a machine-wide marker file in place.
    void setMarker(const QString& name) const { profile.write("markers/" + name); }

    /// Another connection, under someone's own login and role.
    SideConnection databaseAs(const QString& code, const QString& role) const {
        return SideConnection(site.login(code, role));
    }
    Sandbox& sandbox() const { return *sandbox_; }

    Site site; ///< an administrator may add logins
    /// The home folder, and `launches`: what the program has opened or started.
    Profile profile;
    /// As SYSDBA.
    SideConnection db{site.login("SYSDBA")};
    /// Runs at each start, after the modules have been installed: the place for a test's own panels and commands.
    forms::Handler afterInstall;

private:
    void furnish();
    void discardProgram();

    std::unique_ptr<MailServer> mail_;
    std::unique_ptr<FaxServer> fax_;
    std::unique_ptr<FtpServer> ftp_;
    std::unique_ptr<AdapterServer> adapter_;
    std::unique_ptr<TProgram> program_;
};

} // namespace test
