// A private Firebird server with QVT's database, for one test. It starts from a copy of a cached template.
#pragma once

#include "lib/db/Connection.h"
#include "tests/support/Process.h"

#include <QHash>

namespace test {

/// The logins are SYSDBA, 0Q0OP1, 0Q0OP2, 0Q0AC1, 0Q0AC2, 0Q0ADM and 0Q0MGR. Make it on the main thread.
class Sandbox {
public:
    enum class Data {
        Empty, ///< the reserved rows and the logins with their roles
        Demo,  ///< and the demo data
    };

    explicit Sandbox(Data data = Data::Empty);
    ~Sandbox();

    /// "127.0.0.1/PORT"
    QString server() const;
    QString database() const { return "vqx"; }
    QString password(const QString& login) const;
    db::Login login(const QString& user = "SYSDBA", const QString& role = {}) const {
        return {server(), database(), user, password(user), role};
    }
    /// Goes with the sandbox; tests may keep their own files in it.
    QString dir() const { return m_folder.path(); }

    /// Runs statements through isql and commits. Returns the rows without headings, one a line, with single blanks
    /// between the words. Throws with the server's message at the first error.
    QString sql(const QString& text, const QString& login = "SYSDBA", const QString& role = {}) const;

    /// Ends the server as a power cut would.
    void kill();
    /// Starts it again on the same port, with the data as last committed.
    void restart();

private:
    ScratchFolder m_folder;
    ReservedPort m_port;
    QProcess m_server;
    QHash<QString, QString> m_passwords;
};

} // namespace test
