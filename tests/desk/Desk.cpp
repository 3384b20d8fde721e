#include "tests/desk/Desk.h"

#include "QVT/Program.h"
#include "QVT/core/startup/CommandLine.h"

namespace test {
namespace {

Site siteOf(const Sandbox& sandbox) {
    Site site{sandbox.server(), sandbox.database()};
    for (const char* code : {"SYSDBA", "OP1", "OP2", "AC1", "AC2", "ADM", "MGR"})
        site.passwords[loginOf(code)] = sandbox.password(loginOf(code));
    return site;
}

} // namespace

db::Login Site::login(const QString& code, const QString& role) const {
    return {server, database, loginOf(code), passwords.value(loginOf(code)), role};
}

Desk::Desk(Sandbox::Data data) : sandbox_(std::make_unique<Sandbox>(data)), site(siteOf(*sandbox_)) {
    furnish();
    // The sandbox may be the copy of an old one, and its passwords must not have expired.
    db.execute("DELETE FROM USERAUDIT");
    for (const QString& login : site.passwords.keys())
        db.execute("INSERT INTO USERAUDIT (USER_NAME) VALUES (:LOGIN)", {{"LOGIN", login}});
}

Desk::Desk(Site site) : site(std::move(site)) {
    furnish();
}

Desk::~Desk() {
    finish();
    discardProgram();
}

void Desk::furnish() {
    profile.write("deployment.ini",
                  profile.read("deployment.ini") + "[Database]\nServer=" + site.server.toUtf8() + '\n');
    platform::reloadDeployment();
    configure([](Settings& settings) { settings.ZuvideEmail = 0; });
}

void Desk::discardProgram() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    program_.reset();
}

Desk& Desk::start(const QStringList& arguments) {
    logout();
    program_ = std::make_unique<TProgram>(arguments);
    program_->afterInstall = afterInstall;
    run([this] { program_->start(); });
    return *this;
}

Desk& Desk::enterLogin(const QString& code, const QString& role, const std::optional<QString>& password) {
    expectWindow("QVT Login").fill("User Name:", code).choose("Role:", role);
    fill("Password:", password.value_or(site.login(code).password)).press("Return");
    return *this;
}

Desk& Desk::login(const QString& code, const QString& role, const QStringList& arguments) {
    start(arguments).enterLogin(code, role);
    if (frontCaption() == "Role for the Day")
        choose("Phones (Operator)").click("Save & Close");
    if (!dmLocalStore->SessionConnected)
        fail(QString("%1 could not log in as %2.").arg(code, role));
    return *this;
}

Desk& Desk::logout() {
    if (!hasEnded()) {
        run([] { Main->run(cmd::BtnFileExitClick); });
        if (!hasEnded())
            fail("The program did not end.");
    }
    expectNoDialog();
    discardProgram();
    return *this;
}

bool Desk::hasEnded() const {
    return !program_ || dmLocalStore->hasEnded();
}

Desk& Desk::configure(const std::function<void(Settings&)>& change) {
    if (!program_)
        LoadSettings();
    change(settings);
    SaveSettings();
    return *this;
}

MailServer& Desk::mail() {
    if (!mail_) {
        mail_ = std::make_unique<MailServer>();
        configure([this](Settings& settings) {
            settings.SMTPHost = mail_->host();
            settings.ZuvideEmail = 2;
        });
    }
    return *mail_;
}

FaxServer& Desk::fax() {
    if (!fax_) {
        fax_ = std::make_unique<FaxServer>();
        configure([this](Settings& settings) {
            settings.FaxServerName = fax_->host();
            settings.UseFax = true;
        });
    }
    return *fax_;
}

FtpServer& Desk::ftp() {
    if (!ftp_) {
        ftp_ = std::make_unique<FtpServer>();
        configure([this](Settings& settings) { settings.FTPHost = ftp_->host(); });
    }
    return *ftp_;
}

AdapterServer& Desk::adapter() {
    if (!adapter_) {
        adapter_ = std::make_unique<AdapterServer>();
        platform::overrideDeployment("Adapter/Address", adapter_->address());
        // The address is made as the settings are read.
        SaveSettings();
        LoadSettings();
    }
    return *adapter_;
}

QString Desk::document(const QString& relative) const {
    return settings.DataDir + '/' + relative;
}

QStringList Desk::printed() const {
    QStringList paths;
    for (const QFileInfo& file : QDir(profile.path("printer")).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed))
        paths << file.filePath();
    return paths;
}

} // namespace test
