// The table of rights in docs/database.md against what the server grants and what it then lets each role do.
#include "lib/db/Transaction.h"
#include "tests/support/Paths.h"
#include "tests/support/Sandbox.h"

#include <QRegularExpression>

namespace {

const QStringList States{"open", "complete", "invoiced", "checked", "paid", "exported", "finalised"};
// One job in each state, in the order above; the test makes the paid job 404010 exported.
const QList<qint64> StateJobs{411000, 409000, 408000, 405000, 404000, 404010, 400000};

const QMap<QString, QString> Logins{
    {"OPERATOR", "0Q0OP1"}, {"ACCOUNTS", "0Q0AC1"}, {"DBADMIN", "0Q0ADM"}, {"MANAGER", "0Q0MGR"}};

/// A line of the table: what the roles may do to the tables, and in which states of the job.
struct Entry {
    QStringList roles;
    QStringList tables;
    QStringList rights;
    bool allColumns = false;
    QStringList columns; ///< listed, or left out when allColumns
    QStringList states;
    int line = 0;

    bool allows(const QString& column) const {
        return column.isEmpty() || (allColumns ? !columns.contains(column) : columns.contains(column));
    }
};

QStringList quoted(const QString& cell) {
    QStringList names;
    for (const auto& match : QRegularExpression("`([^`]+)`").globalMatch(cell))
        names << match.captured(1);
    return names;
}

std::vector<Entry> tableOfRights() {
    const QStringList lines = QString(test::readFile(test::sourcePath("docs/database.md"))).split('\n');
    std::vector<Entry> entries;
    const int heading = int(lines.indexOf("### Rights by role and table"));
    for (int n = heading + 1; heading >= 0 && n < lines.size(); ++n) {
        if (!lines[n].startsWith("| `")) {
            if (!entries.empty())
                break;
            continue;
        }
        const QStringList cells = lines[n].split('|');
        Entry entry{quoted(cells[1]), quoted(cells[2]), cells[3].simplified().split(", "), false, {}, {}, n + 1};
        const QString columns = cells[4].simplified();
        entry.allColumns = columns.startsWith("all");
        entry.columns = quoted(columns);
        const QString states = cells[5].simplified();
        entry.states = states == "any" ? States : states == "none" ? QStringList{} : states.split(", ");
        for (const QString& state : entry.states)
            EXPECT_TRUE(States.contains(state)) << "line " << n + 1 << ": " << state.toStdString();
        entries.push_back(entry);
    }
    return entries;
}

const QMap<QString, QString> RightNames{{"I", "INSERT"}, {"U", "UPDATE"}, {"D", "DELETE"}, {"X", "EXECUTE"}};

struct Grant {
    QString role;
    QString object;
    QString right;
    QString column; ///< of an UPDATE; empty for the others
    bool operator<(const Grant& other) const {
        return std::tie(role, object, right, column) < std::tie(other.role, other.object, other.right, other.column);
    }
};

/// Every right on a table or procedure that a role holds, whole-table updates one column at a time.
std::set<Grant> grants(const test::Sandbox& sandbox) {
    std::set<Grant> found;
    const QString rows = sandbox.sql(R"(
        SELECT TRIM(P.RDB$USER), TRIM(P.RDB$RELATION_NAME), P.RDB$PRIVILEGE, TRIM(COALESCE(P.RDB$FIELD_NAME, C.NAME, '-'))
        FROM RDB$USER_PRIVILEGES P
        LEFT JOIN (SELECT F.RDB$RELATION_NAME TABLENAME, F.RDB$FIELD_NAME NAME FROM RDB$RELATION_FIELDS F
            JOIN RDB$FIELDS D ON D.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE WHERE D.RDB$COMPUTED_BLR IS NULL) C
            ON P.RDB$PRIVILEGE = 'U' AND P.RDB$FIELD_NAME IS NULL AND C.TABLENAME = P.RDB$RELATION_NAME
        WHERE P.RDB$USER_TYPE = 13 AND P.RDB$OBJECT_TYPE IN (0, 5) AND P.RDB$PRIVILEGE <> 'S'
            AND P.RDB$USER IN ('OPERATOR', 'ACCOUNTS', 'DBADMIN', 'MANAGER'))");
    for (const QString& row : rows.split('\n', Qt::SkipEmptyParts)) {
        const QStringList words = row.split(' ');
        found.insert({words[0], words[1], RightNames.value(words[2], words[2]), words[2] == "U" ? words[3] : ""});
    }
    return found;
}

/// The tables whose rows hang on a job, and how a job's rows are found.
QString jobRows(const QString& table) {
    if (table == "QVTJOB")
        return "ID = :JOB";
    if (table == "QVTJOBITEMS")
        return "FKINVOICE IN (SELECT ID FROM QVTINVOICE WHERE FKJOB = :JOB)";
    static const QStringList onJob{"QVTAPPROVALS", "QVTARTRAN",  "QVTAUDIT",       "QVTCONTRACTORRESP",
                                   "QVTDIARY",     "QVTINVOICE", "QVTJOBCOMMENTS", "QVTSURVEYCAST"};
    return onJob.contains(table) ? "FKJOB = :JOB" : QString();
}

/// A role's own rows, where its triggers keep it to them.
QString ownRows(const QString& role, const QString& table) {
    if (table == "USERAUDIT")
        return "USER_NAME = '" + Logins[role] + "'";
    if (role == "MANAGER" && table == "QVTJOBCOMMENTS")
        return "USERCREATE = 'MGR' AND CODE = 'JF'";
    return {};
}

QString insertOnJob(const QString& role, const QString& table) {
    if (table == "QVTJOB")
        return "INSERT INTO QVTJOB (FKJOB) VALUES (:JOB)";
    if (table == "QVTJOBITEMS")
        return "INSERT INTO QVTJOBITEMS (FKINVOICE, ITEM) SELECT ID, 'X' FROM QVTINVOICE WHERE FKJOB = :JOB";
    if (role == "MANAGER" && table == "QVTJOBCOMMENTS")
        return "INSERT INTO QVTJOBCOMMENTS (FKJOB, CODE) VALUES (:JOB, 'JF')";
    return "INSERT INTO " + table + " (FKJOB) VALUES (:JOB)";
}

/// A role at work through its own login.
class Attempts {
public:
    Attempts(const test::Sandbox& sandbox, const QString& role)
        : connection_({sandbox.server(), sandbox.database(), Logins[role], sandbox.password(Logins[role]), role}),
          work_(connection_, "work") {
        connection_.connect();
    }
    ~Attempts() { work_.rollback(); }

    int count(const QString& table, const QString& where, const db::Params& params) {
        return int(work_.value("SELECT COUNT(*) FROM " + table + " WHERE " + where, params).integer());
    }

    /// The server's refusal, or empty when it took the statement. What it did is undone.
    QString attempt(const QString& sql, const db::Params& params) {
        db::Savepoint undo(work_);
        try {
            work_.execute(sql, params);
            return {};
        } catch (const std::exception& error) {
            const QString refusal = QString(error.what()).simplified();
            return refusal.isEmpty() ? "refused" : refusal;
        }
    }

private:
    db::Connection connection_;
    db::Transaction work_;
};

TEST(Rights, EveryGrantIsInTheTableOfRightsAndHoldsInEachState) {
    const std::vector<Entry> table = tableOfRights();
    ASSERT_GT(table.size(), 30u);
    test::Sandbox sandbox(test::Sandbox::Data::Demo);
    sandbox.sql(R"(
        UPDATE QVTINVOICE SET APEXPORTLOG = 5301 WHERE FKJOB = 404010;
        INSERT INTO QVTJOBCOMMENTS (FKJOB, CODE, USERCREATE) SELECT ID, 'JF', 'MGR' FROM QVTJOB
            WHERE ID IN (411000, 409000, 408000, 405000, 404000, 404010, 400000);)");
    const std::set<Grant> granted = grants(sandbox);
    ASSERT_GT(granted.size(), 500u);

    const auto entryOf = [&](const Grant& grant) -> const Entry* {
        for (const Entry& entry : table)
            if (entry.roles.contains(grant.role) && entry.tables.contains(grant.object) &&
                entry.rights.contains(grant.right) && entry.allows(grant.column))
                return &entry;
        return nullptr;
    };
    for (const Grant& grant : granted)
        EXPECT_TRUE(entryOf(grant)) << "not in the table of rights: " << grant.right.toStdString() << ' '
                                    << grant.column.toStdString() << " ON " << grant.object.toStdString() << " TO "
                                    << grant.role.toStdString();
    // And nothing that the table promises is missing.
    for (const Entry& entry : table)
        for (const QString& role : entry.roles)
            for (const QString& object : entry.tables)
                for (const QString& right : entry.rights) {
                    const bool held = std::ranges::any_of(granted, [&](const Grant& grant) {
                        return grant.role == role && grant.object == object && grant.right == right;
                    });
                    EXPECT_TRUE(held) << "line " << entry.line << ": " << right.toStdString() << " ON "
                                      << object.toStdString() << " TO " << role.toStdString() << " is not granted";
                }

    for (const QString& role : Logins.keys()) {
        Attempts as(sandbox, role);
        for (const Grant& grant : granted) {
            const Entry* entry = entryOf(grant);
            if (grant.role != role || !entry || grant.right == "EXECUTE")
                continue;
            const QString what = grant.right + ' ' + grant.column + " ON " + grant.object + " AS " + role;
            const QString own = ownRows(role, grant.object);
            const QString change = grant.column == "LOGINATTEMPTS" ? "LOGINATTEMPTS + 1" : grant.column;
            const QString update = "UPDATE " + grant.object + " SET " + grant.column + " = " + change + " WHERE ";
            const QString onJob = jobRows(grant.object);
            if (onJob.isEmpty()) {
                // A table of its own: a column's update goes through on one of its rows.
                if (grant.right != "UPDATE")
                    continue;
                const QString where = own.isEmpty() ? "1 = 1" : own;
                EXPECT_EQ(as.attempt(update + where + " ROWS 1", {}), "") << what.toStdString();
                continue;
            }
            for (int state = 0; state < States.size(); ++state) {
                const db::Params job{{"JOB", StateJobs[state]}};
                const QString where = onJob + (own.isEmpty() ? "" : " AND " + own);
                const bool mayInsertHere = grant.right == "INSERT" && (grant.object != "QVTJOBITEMS" ||
                                                                       as.count("QVTINVOICE", "FKJOB = :JOB", job));
                if (!mayInsertHere && (grant.right == "INSERT" || as.count(grant.object, where, job) == 0))
                    continue;
                const QString sql = grant.right == "UPDATE"   ? update + where
                                    : grant.right == "DELETE" ? "DELETE FROM " + grant.object + " WHERE " + where
                                                              : insertOnJob(role, grant.object);
                const QString refusal = as.attempt(sql, job);
                if (entry->states.contains(States[state]))
                    EXPECT_EQ(refusal, "") << what.toStdString() << " on a job " << States[state].toStdString();
                else
                    EXPECT_NE(refusal, "") << what.toStdString() << " on a job " << States[state].toStdString()
                                           << " (line " << entry->line << ")";
            }
        }
    }
}

} // namespace
