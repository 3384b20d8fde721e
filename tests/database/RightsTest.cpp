// The table of rights in docs/database.md, the server's list of what may change, the grants, and what the server then
// lets each role do: every table that it writes, every column, every state of a job, every procedure that it calls.
#include "lib/db/Transaction.h"
#include "tests/support/Paths.h"
#include "tests/support/Sandbox.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <iostream>

namespace {

const QStringList States{"open", "complete", "invoiced", "checked", "paid", "exported", "finalised"};
// One job in each state, in the order above; the fixture makes the paid job 404010 exported.
const QList<qint64> StateJobs{411000, 409000, 408000, 405000, 404000, 404010, 400000};

// Each role through a login that holds it; "NONE" is a connection without a role.
const QStringList Roles{"OPERATOR", "ACCOUNTS", "DBADMIN", "RDB$ADMIN", "MANAGER", "NONE"};
const QMap<QString, QString> Logins{{"OPERATOR", "0Q0OP1"},  {"ACCOUNTS", "0Q0AC1"}, {"DBADMIN", "0Q0ADM"},
                                    {"RDB$ADMIN", "0Q0ADM"}, {"MANAGER", "0Q0MGR"},  {"NONE", "0Q0OP1"}};

// The runs' procedures, which are told apart in what the test reports when one changes a job outside its states.
const QStringList RunProcedures{"QVTMARKINVPAID",        "QVTMARKINVPAIDLIMITED",        "QVTSETTLEAPBATCH",
                                "QVTMARKVOUCHERABORTED", "QVTMARKVOUCHERABORTEDLIMITED", "QVTINSERTARTRANS",
                                "QVTMARKINVFINAL",       "QVTMARKINVFINALLIMITED",       "QVTSETTLEARBATCH"};

bool isStamp(const QString& column) {
    return QStringList{"ID", "RCDCREATE", "USERCREATE", "RCDUPDATE", "USERUPDATE"}.contains(column);
}

QStringList names(const QString& list) {
    QStringList found;
    for (const QString& name : list.split(',', Qt::SkipEmptyParts))
        found << name.trimmed().remove('`');
    return found;
}

/// A line of what may change: roles, a table (or a procedure), a kind of write, its columns and states.
struct Line {
    QStringList roles;
    QString table;
    QString writes;
    QString columns; ///< "all", "all but A, B", or "A, B"
    QStringList states;
    QString note;

    bool allows(const QString& column) const {
        if (columns == "all")
            return true;
        if (columns.startsWith("all but "))
            return !names(columns.mid(8)).contains(column);
        return names(columns).contains(column);
    }
};

QStringList statesOf(const QString& cell) {
    return cell == "any" ? States : cell == "none" ? QStringList{} : names(cell);
}

/// The columns that a table stores, with their types and defaults.
struct Column {
    QString name;
    int type = 0;
    QString filling;
};

class Catalogue {
public:
    explicit Catalogue(db::Transaction& read) {
        for (const db::Row& row : read.rows(R"(
                SELECT TRIM(C.RDB$RELATION_NAME), TRIM(C.RDB$FIELD_NAME), D.RDB$FIELD_TYPE,
                    TRIM(REPLACE(CAST(COALESCE(C.RDB$DEFAULT_SOURCE, D.RDB$DEFAULT_SOURCE) AS VARCHAR(50)),
                        'DEFAULT ', ''))
                FROM RDB$RELATION_FIELDS C JOIN RDB$FIELDS D ON D.RDB$FIELD_NAME = C.RDB$FIELD_SOURCE
                JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = C.RDB$RELATION_NAME
                WHERE R.RDB$SYSTEM_FLAG = 0 AND R.RDB$VIEW_BLR IS NULL AND D.RDB$COMPUTED_BLR IS NULL
                ORDER BY C.RDB$RELATION_NAME, C.RDB$FIELD_POSITION)"))
            columns[row.at(0).text()].push_back(
                {row.at(1).text(), int(row.at(2).integer()), row.at(3).isNull() ? QString() : row.at(3).text()});
    }
    std::map<QString, std::vector<Column>> columns;
};

/// Every (role, table, kind of write, state) with the columns that it may write, from lines of either home.
using Expanded = std::map<std::tuple<QString, QString, QString, QString>, QStringList>;

Expanded expand(const std::vector<Line>& lines, const Catalogue& catalogue) {
    Expanded found;
    for (const Line& line : lines)
        for (const QString& role : line.roles)
            for (const QString& state : line.states) {
                QStringList& columns = found[{role, line.table, line.writes, state}];
                if (line.writes == "EXECUTE")
                    continue;
                const auto table = catalogue.columns.find(line.table);
                EXPECT_NE(table, catalogue.columns.end()) << "no table " << line.table.toStdString();
                if (table == catalogue.columns.end())
                    continue;
                for (const Column& column : table->second)
                    if (line.allows(column.name) && !columns.contains(column.name))
                        columns << column.name;
                for (const QString& named : names(QString(line.columns).remove(QRegularExpression("^all( but)?"))))
                    EXPECT_TRUE(std::ranges::any_of(table->second, [&](const Column& c) { return c.name == named; }))
                        << line.table.toStdString() << " has no column " << named.toStdString();
            }
    for (auto& entry : found)
        entry.second.sort();
    return found;
}

/// The server's list, as SYSDBA reads it.
std::vector<Line> serversList(db::Transaction& read) {
    std::vector<Line> lines;
    for (const db::Row& row : read.rows("SELECT ROLES, TABLENAME, WRITES, COLUMNS, STATES, NOTE FROM QVTWHATMAYCHANGE"))
        lines.push_back({names(row.at(0).text()), row.at(1).text(), row.at(2).text(), row.at(3).text(),
                         statesOf(row.at(4).text()), row.at(5).text()});
    return lines;
}

QString quotedList(const QStringList& list) {
    QStringList quoted;
    for (const QString& name : list)
        quoted << '`' + name + '`';
    return quoted.join(", ");
}

/// The table's line that the server's list gives.
QString markdown(const Line& line) {
    QString columns = line.columns;
    if (line.writes == "EXECUTE")
        columns = "—";
    else if (columns.startsWith("all but "))
        columns = "all but " + quotedList(names(columns.mid(8)));
    else if (columns != "all")
        columns = quotedList(names(columns));
    const QString states = line.states == States ? "any" : line.states.isEmpty() ? "none" : line.states.join(", ");
    return "| " + quotedList(line.roles) + " | `" + line.table + "` | " + line.writes + " | " + columns + " | " +
           states + " | " + line.note + " |";
}

/// A line of the table of rights in docs/database.md, one for each of its tables and kinds of write.
struct TableLine {
    Line line;
    QStringList rights;
    int number = 0;
};

std::vector<TableLine> tableOfRights() {
    const QStringList lines = QString(test::readFile(test::sourcePath("docs/database.md"))).split('\n');
    std::vector<TableLine> found;
    const int heading = int(lines.indexOf("### Rights by role and table"));
    bool inTable = false;
    for (int n = heading + 1; heading >= 0 && n < lines.size(); ++n) {
        if (!lines[n].startsWith("| `")) {
            if (inTable)
                break;
            continue;
        }
        inTable = true;
        const QStringList cells = lines[n].split(" | ");
        const QStringList rights = cells[2].split(", ");
        for (const QString& table : names(cells[1]))
            for (const QString& right : rights)
                found.push_back({{names(cells[0].mid(2)), table, right, cells[3].simplified().remove('`'),
                                  statesOf(cells[4].simplified()), cells[5].chopped(2)},
                                 rights,
                                 n + 1});
    }
    return found;
}

/// Every right on a table or procedure that a role holds, whole-table updates one column at a time.
struct Grant {
    QString role, object, right, column;
    bool operator<(const Grant& other) const {
        return std::tie(role, object, right, column) < std::tie(other.role, other.object, other.right, other.column);
    }
};

std::set<Grant> grants(db::Transaction& read) {
    static const QMap<QString, QString> rightNames{{"I", "INSERT"}, {"U", "UPDATE"}, {"D", "DELETE"}, {"X", "EXECUTE"}};
    std::set<Grant> found;
    for (const db::Row& row : read.rows(R"(
            SELECT TRIM(P.RDB$USER), TRIM(P.RDB$RELATION_NAME), TRIM(P.RDB$PRIVILEGE),
                TRIM(COALESCE(P.RDB$FIELD_NAME, C.NAME, ''))
            FROM RDB$USER_PRIVILEGES P
            LEFT JOIN (SELECT F.RDB$RELATION_NAME TABLENAME, F.RDB$FIELD_NAME NAME FROM RDB$RELATION_FIELDS F
                JOIN RDB$FIELDS D ON D.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE WHERE D.RDB$COMPUTED_BLR IS NULL) C
                ON P.RDB$PRIVILEGE = 'U' AND P.RDB$FIELD_NAME IS NULL AND C.TABLENAME = P.RDB$RELATION_NAME
            WHERE P.RDB$USER_TYPE = 13 AND P.RDB$OBJECT_TYPE IN (0, 5) AND P.RDB$PRIVILEGE IN ('I', 'U', 'D', 'X')
                AND P.RDB$USER IN ('OPERATOR', 'ACCOUNTS', 'DBADMIN', 'MANAGER', 'PUBLIC'))"))
        found.insert({row.at(0).text(), row.at(1).text(), rightNames[row.at(2).text()],
                      row.at(2).text() == "U" ? row.at(3).text() : QString()});
    return found;
}

QString joined(const QStringList& list) {
    return list.join(", ");
}

TEST(Rights, TheTableOfRightsIsTheServersListAndItsGrants) {
    test::Sandbox sandbox(test::Sandbox::Data::Demo);
    db::Connection connection(sandbox.login());
    connection.connect();
    db::Transaction read(connection, "read", db::Isolation::ReadCommitted, db::Access::ReadOnly);
    const Catalogue catalogue(read);
    const std::vector<Line> list = serversList(read);
    const std::vector<TableLine> table = tableOfRights();
    ASSERT_GT(list.size(), 60u);

    // The table's inserts, updates and procedures are the server's list, line for line.
    std::vector<Line> written;
    for (const TableLine& entry : table)
        if (entry.line.writes != "DELETE")
            written.push_back(entry.line);
    const Expanded inList = expand(list, catalogue), inTable = expand(written, catalogue);
    QStringList lines;
    for (const Line& line : list)
        lines << markdown(line);
    EXPECT_EQ(inTable, inList) << "the table of rights should have these lines of inserts, updates and procedures:\n"
                               << lines.join('\n').toStdString();

    // A grant that the table does not list fails, and so does a right that it lists and the server does not grant.
    const std::set<Grant> granted = grants(read);
    ASSERT_GT(granted.size(), 500u);
    for (const Grant& grant : granted) {
        const bool listed = std::ranges::any_of(table, [&](const TableLine& entry) {
            return entry.line.roles.contains(grant.role) && entry.line.table == grant.object &&
                   entry.line.writes == grant.right &&
                   (grant.column.isEmpty() || isStamp(grant.column) || entry.line.allows(grant.column));
        });
        EXPECT_TRUE(listed) << "not in the table of rights: " << grant.right.toStdString() << ' '
                            << grant.column.toStdString() << " ON " << grant.object.toStdString() << " TO "
                            << grant.role.toStdString();
    }
    for (const TableLine& entry : table)
        for (const QString& role : entry.line.roles) {
            // RDB$ADMIN holds every right of its own; a line "through" procedures and triggers needs no grant.
            if (role == "RDB$ADMIN" || entry.line.note.startsWith("through"))
                continue;
            const bool held = std::ranges::any_of(granted, [&](const Grant& grant) {
                return grant.role == role && grant.object == entry.line.table && grant.right == entry.line.writes;
            });
            EXPECT_TRUE(held) << "line " << entry.number << ": " << entry.line.writes.toStdString() << " ON "
                              << entry.line.table.toStdString() << " TO " << role.toStdString() << " is not granted";
        }
}

/// How the rows of a table that hangs on a job are found, and the column that a new one names its job by.
QString jobRows(const QString& table) {
    if (table == "QVTJOB")
        return "ID = :JOB";
    if (table == "QVTJOBITEMS")
        return "FKINVOICE IN (SELECT ID FROM QVTINVOICE WHERE FKJOB = :JOB)";
    static const QStringList onJob{"QVTAPPROVALS", "QVTARTRAN",  "QVTAUDIT",      "QVTCONTRACTORRESP",
                                   "QVTDIARY",     "QVTINVOICE", "QVTJOBCOMMENTS"};
    return onJob.contains(table) ? "FKJOB = :JOB" : QString();
}

/// A role's own rows, where the rules keep it to them.
QString ownRows(const QString& role, const QString& table) {
    const QString code = Logins[role].mid(3);
    if (table == "USERAUDIT")
        return "USER_NAME = '" + Logins[role] + "'";
    if (table == "QVTJOBCOMMENTS" || table == "QVTDIARY")
        return "USERCREATE = '" + code + "'" +
               (role == "MANAGER" && table == "QVTJOBCOMMENTS" ? " AND CODE = 'JF'" : "");
    return {};
}

/// Another valid value of a column, or, for a new row, one that it does not start with.
QString otherValue(const Column& column) {
    switch (column.type) {
    case 7:
    case 8:
    case 16:
    case 10:
    case 27: return "COALESCE(" + column.name + ", 0) + 1";
    case 12: return "COALESCE(" + column.name + ", CURRENT_DATE) - 1";
    case 35: return "COALESCE(" + column.name + ", CURRENT_TIMESTAMP(0)) - 1";
    case 261: return "'changed'";
    default: return "IIF(COALESCE(" + column.name + ", '') = 'Y', 'N', 'Y')";
    }
}

QString givenValue(const Column& column) {
    switch (column.type) {
    case 7:
    case 8:
    case 16:
    case 10:
    case 27: return column.filling == "1" ? "2" : "1";
    case 12: return "CURRENT_DATE - 1";
    case 35: return "CURRENT_TIMESTAMP(0) - 1";
    case 261: return "'given'";
    default: return column.filling == "'Y'" ? "'N'" : "'Y'";
    }
}

/// A role at work through its own login, each attempt undone.
class Attempts {
public:
    Attempts(const test::Sandbox& sandbox, const QString& role)
        : connection_(sandbox.login(Logins[role], role == "NONE" ? QString() : role)), work_(connection_, "work") {
        connection_.connect();
    }
    ~Attempts() { work_.rollback(); }

    db::Transaction& work() { return work_; }

    /// The server's refusal, or empty when it took the statement.
    QString attempt(const QString& sql, const db::Params& params, const std::function<void()>& after = {}) {
        db::Savepoint undo(work_);
        try {
            work_.execute(sql, params);
            if (after)
                after();
            return {};
        } catch (const std::exception& error) {
            const QString refusal = QString(error.what()).simplified();
            return refusal.isEmpty() ? "refused" : refusal;
        }
    }

    /// The job's own rows, as text: the job, its invoice and lines, what it was billed, its invoice's batch.
    QString jobsRows(qint64 job) {
        QStringList text;
        for (const char* query :
             {"SELECT * FROM QVTJOB WHERE ID = :JOB", "SELECT * FROM QVTINVOICE WHERE FKJOB = :JOB",
              "SELECT * FROM QVTJOBITEMS WHERE FKJOB = :JOB ORDER BY ID", "SELECT * FROM QVTARTRAN WHERE FKJOB = :JOB",
              "SELECT * FROM QVTVOUCHERBATCH WHERE ID IN (SELECT FKBATCH FROM QVTINVOICE WHERE FKJOB = :JOB)"})
            for (const db::Row& row : work_.rows(query, {{"JOB", job}}))
                for (int n = 0; n < row.columns().size(); ++n)
                    text << row.at(n).text();
        return text.join('|');
    }

private:
    db::Connection connection_;
    db::Transaction work_;
};

class WhatMayChange : public testing::TestWithParam<QString> {};

TEST_P(WhatMayChange, EveryColumnStateAndProcedureAsTheListSays) {
    QElapsedTimer clock;
    clock.start();
    const QString role = GetParam();
    test::Sandbox sandbox(test::Sandbox::Data::Demo);
    // The paid job 404010 goes out in an AP export, and each job has a comment, diary entry, approval, audit and
    // contractor's response of the role's login.
    const QString code = Logins[role].mid(3);
    sandbox.sql("UPDATE QVTINVOICE SET APEXPORTLOG = 5301 WHERE FKJOB = 404010;\n"
                "INSERT INTO QVTJOBCOMMENTS (FKJOB, CODE, USERCREATE) SELECT ID, 'JF', '" +
                code +
                "' FROM QVTJOB WHERE ID IN (411000, 409000, 408000, 405000, 404000, 404010, 400000);\n"
                "INSERT INTO QVTDIARY (FKJOB, USERCREATE) SELECT ID, '" +
                code +
                "' FROM QVTJOB WHERE ID IN (411000, 409000, 408000, 405000, 404000, 404010, 400000);\n"
                "INSERT INTO QVTAPPROVALS (FKJOB, CODE) SELECT ID, 'WA' FROM QVTJOB WHERE ID IN (411000, 409000, "
                "408000, 405000, 404000, 404010, 400000);\n"
                "INSERT INTO QVTAUDIT (FKJOB) SELECT ID FROM QVTJOB WHERE ID IN (411000, 409000, 408000, 405000, "
                "404000, 404010, 400000);\n"
                "INSERT INTO QVTCONTRACTORRESP (FKJOB, FKCONTRACTOR) SELECT ID, 3000 FROM QVTJOB WHERE ID IN "
                "(411000, 409000, 408000, 405000, 404000, 404010, 400000);");

    db::Connection owner(sandbox.login());
    owner.connect();
    db::Transaction read(owner, "read", db::Isolation::ReadCommitted, db::Access::ReadOnly);
    const Catalogue catalogue(read);
    const std::vector<Line> list = serversList(read);
    const std::set<Grant> granted = grants(read);
    for (int state = 0; state < States.size(); ++state)
        ASSERT_EQ(read.value("SELECT QVTJOBSTATE(:JOB) FROM RDB$DATABASE", {{"JOB", StateJobs[state]}}).text(),
                  States[state]);

    const auto holds = [&](const QString& right, const QString& object, const QString& column = {}) {
        if (role == "RDB$ADMIN")
            return true;
        return std::ranges::any_of(granted, [&](const Grant& grant) {
            return (grant.role == role || grant.role == "PUBLIC") && grant.object == object && grant.right == right &&
                   (column.isEmpty() || grant.column == column);
        });
    };
    const auto listed = [&](const QString& table, const QString& writes, const QString& state, const QString& column) {
        return std::ranges::any_of(list, [&](const Line& line) {
            return line.roles.contains(role) && line.table == table && line.writes == writes &&
                   line.states.contains(state) && line.allows(column);
        });
    };
    std::set<QString> tables;
    for (const Line& line : list)
        if (line.writes != "EXECUTE")
            tables.insert(line.table);
    for (const Grant& grant : granted)
        if (grant.right == "INSERT" || grant.right == "UPDATE")
            tables.insert(grant.object);

    std::map<QString, QStringList> gaps;
    int attempts = 0;
    Attempts as(sandbox, role);
    for (const QString& table : tables) {
        const QString onJob = jobRows(table);
        const QString own = ownRows(role, table);
        const auto stored = catalogue.columns.find(table);
        ASSERT_NE(stored, catalogue.columns.end()) << table.toStdString();
        for (const Column& column : stored->second) {
            if (isStamp(column.name))
                continue;
            for (int state = 0; state < (onJob.isEmpty() ? 1 : States.size()); ++state) {
                const db::Params job{{"JOB", StateJobs[state]}};
                const QString what = table + '.' + column.name + " on a job " + States[state] + " as " + role;

                // An update of the column to another valid value, on a row of that state.
                const QString where = QStringList{onJob, own}.filter(QRegularExpression(".")).join(" AND ");
                if (const db::Row row =
                        read.row("SELECT FIRST 1 ID FROM " + table + (where.isEmpty() ? "" : " WHERE " + where), job)) {
                    const bool may =
                        holds("UPDATE", table, column.name) && listed(table, "UPDATE", States[state], column.name);
                    const QString refusal = as.attempt("UPDATE " + table + " SET " + column.name + " = " +
                                                           otherValue(column) + " WHERE ID = :ID",
                                                       {{"ID", row.at(0)}});
                    ++attempts;
                    if (may)
                        EXPECT_FALSE(refusal.contains("NOT_TO_CHANGE"))
                            << "UPDATE " << what.toStdString() << ": " << refusal.toStdString();
                    else
                        EXPECT_NE(refusal, "") << "UPDATE " << what.toStdString() << " went through";
                }

                // A new row that gives the column a value of a later state.
                if (table == "QVTJOBITEMS" && !read.row("SELECT ID FROM QVTINVOICE WHERE FKJOB = :JOB", job))
                    continue;
                QStringList columns{column.name}, values{givenValue(column)};
                if (table == "QVTJOBITEMS" && column.name != "FKINVOICE")
                    columns << "FKINVOICE", values << "(SELECT ID FROM QVTINVOICE WHERE FKJOB = :JOB)";
                else if (!onJob.isEmpty() && table != "QVTJOB" && column.name != "FKJOB")
                    columns << "FKJOB", values << ":JOB";
                if (role == "MANAGER" && table == "QVTJOBCOMMENTS" && column.name != "CODE")
                    columns << "CODE", values << "'JF'";
                const bool newJob = table == "QVTJOB";
                if (newJob && state > 0)
                    continue;
                const bool may =
                    holds("INSERT", table) && listed(table, "INSERT", newJob ? "open" : States[state], column.name);
                const QString refusal = as.attempt("INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (" +
                                                       values.join(", ") + ")",
                                                   onJob.isEmpty() || newJob ? db::Params{} : job);
                ++attempts;
                if (may)
                    EXPECT_FALSE(refusal.contains("NOT_TO_CHANGE"))
                        << "INSERT " << what.toStdString() << ": " << refusal.toStdString();
                else if (table == "USERAUDIT" && refusal.isEmpty())
                    gaps["a logon row added by hand"] << column.name + " as " + role;
                else
                    EXPECT_NE(refusal, "") << "INSERT " << what.toStdString() << " went through";
            }
        }

        // A new row with an id of its own choosing is refused, or gets the server's.
        if (holds("INSERT", table)) {
            const qint64 mine = read.value("SELECT COALESCE(MAX(ID), 0) + 1007 FROM " + table).integer();
            qint64 kept = 0;
            const bool withJob = !onJob.isEmpty() && table != "QVTJOB" && table != "QVTJOBITEMS";
            const bool followUp = role == "MANAGER" && table == "QVTJOBCOMMENTS";
            as.attempt("INSERT INTO " + table + " (ID" + (withJob ? ", FKJOB" : "") + (followUp ? ", CODE" : "") +
                           ") VALUES (:MINE" + (withJob ? ", 411000" : "") + (followUp ? ", 'JF'" : "") + ")",
                       {{"MINE", mine}}, [&] {
                           kept = as.work()
                                      .value("SELECT COUNT(*) FROM " + table + " WHERE ID = :MINE", {{"MINE", mine}})
                                      .integer();
                       });
            ++attempts;
            if (kept)
                gaps["an id of the caller's own"] << table;
        }
    }

    // Every procedure that the role may call, on a job of each state: where the list gives it no such state, it runs
    // or is refused, and the job's rows stay as they were.
    for (const Grant& grant : granted) {
        if (grant.right != "EXECUTE" || (grant.role != role && !(role == "RDB$ADMIN" && grant.role == "DBADMIN")))
            continue;
        const auto line = std::ranges::find_if(list, [&](const Line& l) {
            return l.writes == "EXECUTE" && l.table == grant.object && l.roles.contains(role);
        });
        EXPECT_NE(line, list.end()) << "the list does not give " << grant.object.toStdString() << " to "
                                    << role.toStdString();
        if (line == list.end())
            continue;
        QStringList arguments;
        // A number is the job, or its invoice's batch where the procedure asks for a batch; the rest are NULL.
        for (const db::Row& parameter :
             read.rows("SELECT F.RDB$FIELD_TYPE, TRIM(P.RDB$PARAMETER_NAME) FROM RDB$PROCEDURE_PARAMETERS P JOIN "
                       "RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE WHERE P.RDB$PROCEDURE_NAME = :NAME AND "
                       "P.RDB$PARAMETER_TYPE = 0 ORDER BY P.RDB$PARAMETER_NUMBER",
                       {{"NAME", grant.object}}))
            arguments << (!QList<qint64>{7, 8, 16}.contains(parameter.at(0).integer()) ? "NULL"
                          : parameter.at(1).text().contains("BATCH")                   ? ":BATCH"
                                                                                       : ":JOB");
        const bool selectable =
            read.value("SELECT RDB$PROCEDURE_TYPE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :NAME",
                       {{"NAME", grant.object}})
                .integer() == 1;
        const QString call = (selectable ? "SELECT * FROM " : "EXECUTE PROCEDURE ") + grant.object +
                             (arguments.isEmpty() ? "" : "(" + arguments.join(", ") + ")");
        for (int state = 0; state < States.size(); ++state) {
            if (line->states.contains(States[state]))
                continue;
            const qint64 job = StateJobs[state];
            const db::Params row{
                {"JOB", job},
                {"BATCH", read.value("SELECT MAX(FKBATCH) FROM QVTINVOICE WHERE FKJOB = :JOB", {{"JOB", job}})}};
            const QString before = as.jobsRows(job);
            QString after = before;
            if (selectable)
                as.attempt("SELECT 1 FROM RDB$DATABASE", {}, [&] {
                    as.work().rows(call, row);
                    after = as.jobsRows(job);
                });
            else
                as.attempt(call, row, [&] { after = as.jobsRows(job); });
            ++attempts;
            if (after != before && RunProcedures.contains(grant.object))
                gaps["a run's procedure outside its case"] << grant.object + " on a job " + States[state];
            else
                EXPECT_EQ(after, before) << grant.object.toStdString() << " changed a job "
                                         << States[state].toStdString() << " as " << role.toStdString();
        }
    }

    // Each of these the server must refuse: a run's procedure outside its case, an id of the caller's own, a logon row.
    for (const auto& [gap, where] : gaps)
        ADD_FAILURE() << gap.toStdString() << ": " << joined(where).toStdString();
    std::cout << role.toStdString() << ": " << attempts << " attempts in " << clock.elapsed() << " ms\n";
}

INSTANTIATE_TEST_SUITE_P(Role, WhatMayChange, testing::ValuesIn(Roles),
                         [](const auto& role) { return QString(role.param).remove('$').toStdString(); });

} // namespace
