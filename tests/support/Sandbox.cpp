#include "tests/support/Sandbox.h"

#include "tests/support/Paths.h"

#include <csignal>
#include <sys/file.h>

namespace test {
namespace {

/// Changes with anything that goes into a template. The demo data is dated from the day it is loaded.
QString templateKey() {
    QStringList files{sourcePath("scripts/sandbox")};
    for (QDirIterator file(sourcePath("database"), QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        files << file.next();
    files.sort();
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const QString& file : files)
        hash.addData(file.toUtf8() + readFile(file));
    return QDate::currentDate().toString(Qt::ISODate) + '-' + hash.result().toHex().left(12);
}

/// Forced writes only guard against the whole machine failing, and make every commit wait for the disk.
void switchOffForcedWrites(const QString& firebird) {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FIREBIRD_LOCK", firebird + "/tmp");
    for (const char* database : {"/vqx.fdb", "/security.fdb"})
        run("gfix", {"-user", "SYSDBA", "-write", "async", firebird + database}, {}, environment);
}

void copyTemplate(Sandbox::Data data, const QString& target) {
    const bool empty = data == Sandbox::Data::Empty;
    QDir cache(buildPath(empty ? "sandboxes/empty" : "sandboxes/demo"));
    QDir().mkpath(cache.path());
    const QString folder = cache.filePath(templateKey());

    // Any number of tests may copy at once; making a template shuts them all out.
    QFile lock(cache.path() + ".lock");
    lock.open(QIODevice::WriteOnly);
    const auto ready = [&](int mode) { return flock(lock.handle(), mode) == 0 && QFile::exists(folder); };
    // Nobody waits for the exclusive lock: one who did would hold up the copying once the template is there.
    pollUntil(
        [&] {
            if (ready(LOCK_SH))
                return true;
            flock(lock.handle(), LOCK_UN);
            if (flock(lock.handle(), LOCK_EX | LOCK_NB) != 0 || QFile::exists(folder))
                return false;
            cache.removeRecursively();
            const QString draft = cache.filePath("draft");
            run(sourcePath("scripts/sandbox"), QStringList{"create", draft} + QStringList(empty, "--empty"));
            switchOffForcedWrites(draft + "/firebird");
            return QFile::rename(draft, folder);
        },
        "The sandbox template could not be made");
    run("cp", {"-r", "--reflink=auto", folder + "/firebird", folder + "/logins", target});
}

} // namespace

Sandbox::Sandbox(Data data) {
    copyTemplate(data, dir());
    for (const QString& line : QString(readFile(m_folder.filePath("logins"))).split('\n', Qt::SkipEmptyParts))
        m_passwords[line.section(' ', 0, 0)] = line.section(' ', 1);
    writeFile(m_folder.filePath("firebird/port.conf"),
              "RemoteServicePort = " + QByteArray::number(m_port.number()) + '\n');

    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FIREBIRD", m_folder.filePath("firebird"));
    environment.insert("FIREBIRD_LOCK", m_folder.filePath("firebird/tmp"));
    environment.insert("FIREBIRD_TMP", m_folder.filePath("firebird/tmp"));
    m_server.setProcessEnvironment(environment);
    restart();
}

Sandbox::~Sandbox() {
    kill();
}

QString Sandbox::server() const {
    return QString("127.0.0.1/%1").arg(m_port.number());
}

QString Sandbox::password(const QString& login) const {
    if (!m_passwords.contains(login.toUpper()))
        throw std::runtime_error("The sandbox has no login " + login.toStdString());
    return m_passwords[login.toUpper()];
}

QString Sandbox::sql(const QString& text, const QString& login, const QString& role) const {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ISC_USER", login.toUpper());
    environment.insert("ISC_PASSWORD", password(login));
    QStringList arguments{"-bail", "-quiet", "-charset", "UTF8", server() + ':' + database()};
    if (!role.isEmpty())
        arguments << "-role" << role;

    // The extra terminator ends a last statement that lacks one, which isql would drop without a word.
    const QString script = "SET HEADING OFF;\n" + text + "\n;\nCOMMIT;\n";
    QStringList rows;
    for (const QString& line : QString::fromUtf8(run("isql-fb", arguments, script.toUtf8(), environment)).split('\n'))
        rows << line.simplified();
    rows.removeAll("");
    return rows.join('\n');
}

void Sandbox::kill() {
    m_server.kill();
    m_server.waitForFinished(-1);
}

void Sandbox::restart() {
    kill();
    startServer(m_server, "/usr/sbin/firebird", {}, SIGKILL);
    pollUntil([this] { return m_port.listening(); }, "The sandbox's server does not answer");
}

} // namespace test
