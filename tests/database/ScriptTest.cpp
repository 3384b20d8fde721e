// Runs the tests that are written in SQL, each case on its own copy of the demo data. A script's comments steer it:
//
//   -- case Name       starts a case, as SYSDBA
//   -- as AC1 ACCOUNTS commits and goes on as that operator and role; "-- as SYSDBA" goes back
//   --> a row          what the statements above returned, one line for each row; they are then committed
//   --! some words     the statement above fails with these words
#include "tests/support/Paths.h"
#include "tests/support/Sandbox.h"

namespace {

struct Script {
    QString file;
    QString name;
    int firstLine;
    QStringList lines;
};

void PrintTo(const Script& script, std::ostream* out) {
    *out << script.file.toStdString() << ':' << script.firstLine;
}

std::vector<Script> scripts() {
    std::vector<Script> found;
    for (const QFileInfo& file : QDir(test::sourcePath("tests/database")).entryInfoList({"*.sql"})) {
        const QStringList lines = QString(test::readFile(file.filePath())).split('\n');
        for (int n = 0; n < lines.size(); ++n) {
            if (lines[n].startsWith("-- case "))
                found.push_back({file.filePath(), file.baseName() + '_' + lines[n].mid(8), n + 2, {}});
            else if (!found.empty() && found.back().file == file.filePath())
                found.back().lines << lines[n];
        }
    }
    return found;
}

/// Gathers statements until a comment asks what they did.
class Runner {
public:
    void read(const QString& line) {
        if (line.startsWith("-->")) {
            m_expected << line.mid(3).simplified();
        } else if (line.startsWith("--!")) {
            expectRefusal(line.mid(3).trimmed());
        } else if (line.startsWith("-- as ")) {
            flush();
            const QString who = line.section(' ', 2, 2);
            m_login = who == "SYSDBA" ? who : "0Q0" + who;
            m_role = line.section(' ', 3, 3);
        } else {
            if (!m_expected.isEmpty())
                flush();
            if (!line.isEmpty() && !line.startsWith("--"))
                m_pending << line;
        }
    }

    void flush() {
        const QString statements = std::exchange(m_pending, {}).join('\n');
        const QString expected = std::exchange(m_expected, {}).join('\n');
        if (statements.isEmpty())
            return;
        EXPECT_EQ(m_sandbox.sql(statements, m_login, m_role), expected) << statements.toStdString();
    }

private:
    /// A statement's further lines are indented.
    void expectRefusal(const QString& words) {
        QString statement;
        do
            statement.prepend(m_pending.takeLast() + '\n');
        while (statement.startsWith(' '));
        flush();
        EXPECT_THAT([&] { m_sandbox.sql(statement, m_login, m_role); },
                    testing::ThrowsMessage<std::exception>(testing::HasSubstr(words.toStdString())))
            << statement.toStdString();
    }

    test::Sandbox m_sandbox{test::Sandbox::Data::Demo};
    QString m_login = "SYSDBA";
    QString m_role;
    QStringList m_pending;
    QStringList m_expected;
};

using Database = testing::TestWithParam<Script>;

TEST_P(Database, Script) {
    Runner runner;
    const QByteArray file = GetParam().file.toLocal8Bit();
    int number = GetParam().firstLine;
    for (const QString& line : GetParam().lines) {
        const testing::ScopedTrace trace(file.constData(), number++, "");
        runner.read(line);
    }
    runner.flush();
}

INSTANTIATE_TEST_SUITE_P(Sql, Database, testing::ValuesIn(scripts()),
                         [](const auto& script) { return script.param.name.toStdString(); });

} // namespace
