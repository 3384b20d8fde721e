// database/upgrade on a database that the previous release's scripts made, kept beside this test as that release
// shipped them: its schema, and its demo data for rows in every table.
#include "tests/support/Paths.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SideConnection.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

const QString Previous = "tests/database/release-30";

/// What makes a database's rules and shape, one line for each thing, without what the server numbers or names by
/// itself (exception numbers, RDB$ domains and indices, column positions, grantors, sequence values).
const std::vector<std::pair<const char*, QString>> Catalogue = {
    {"trigger",
     "SELECT TRIM(RDB$TRIGGER_NAME) || ' on ' || COALESCE(TRIM(RDB$RELATION_NAME), '-') || ' type ' || "
     "RDB$TRIGGER_TYPE || ' position ' || RDB$TRIGGER_SEQUENCE || ' inactive ' || COALESCE(RDB$TRIGGER_INACTIVE, 0) "
     "|| ' source ' || HASH(RDB$TRIGGER_SOURCE) FROM RDB$TRIGGERS T WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
     "AND NOT EXISTS (SELECT 1 FROM RDB$CHECK_CONSTRAINTS C WHERE C.RDB$TRIGGER_NAME = T.RDB$TRIGGER_NAME)"},
    {"procedure", "SELECT TRIM(RDB$PROCEDURE_NAME) || ' source ' || HASH(RDB$PROCEDURE_SOURCE) || ' parameters ' || "
                  "(SELECT LIST(TRIM(RDB$PARAMETER_NAME) || ':' || RDB$PARAMETER_TYPE || ':' || RDB$PARAMETER_NUMBER) "
                  "FROM RDB$PROCEDURE_PARAMETERS A WHERE A.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME) "
                  "FROM RDB$PROCEDURES P WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
    {"function", "SELECT TRIM(RDB$FUNCTION_NAME) || ' source ' || HASH(RDB$FUNCTION_SOURCE) || ' arguments ' || "
                 "(SELECT LIST(COALESCE(TRIM(RDB$ARGUMENT_NAME), '') || ':' || RDB$ARGUMENT_POSITION) "
                 "FROM RDB$FUNCTION_ARGUMENTS A WHERE A.RDB$FUNCTION_NAME = F.RDB$FUNCTION_NAME) "
                 "FROM RDB$FUNCTIONS F WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
    {"view", "SELECT TRIM(RDB$RELATION_NAME) || ' source ' || HASH(RDB$VIEW_SOURCE) FROM RDB$RELATIONS "
             "WHERE RDB$VIEW_BLR IS NOT NULL AND RDB$SYSTEM_FLAG = 0"},
    {"column",
     "SELECT TRIM(C.RDB$RELATION_NAME) || '.' || TRIM(C.RDB$FIELD_NAME) || ' type ' || F.RDB$FIELD_TYPE || ':' || "
     "COALESCE(F.RDB$FIELD_SUB_TYPE, 0) || ':' || COALESCE(F.RDB$FIELD_LENGTH, 0) || ':' || "
     "COALESCE(F.RDB$FIELD_PRECISION, 0) || ':' || COALESCE(F.RDB$FIELD_SCALE, 0) || ' domain ' || "
     "IIF(C.RDB$FIELD_SOURCE STARTING WITH 'RDB$', '-', TRIM(C.RDB$FIELD_SOURCE)) || ' not null ' || "
     "COALESCE(C.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) || ' collation ' || COALESCE(C.RDB$COLLATION_ID, "
     "F.RDB$COLLATION_ID, 0) || ':' || COALESCE(F.RDB$CHARACTER_SET_ID, 0) || ' default ' || "
     "COALESCE(HASH(C.RDB$DEFAULT_SOURCE), HASH(F.RDB$DEFAULT_SOURCE), 0) || ' computed ' || "
     "COALESCE(HASH(F.RDB$COMPUTED_SOURCE), 0) FROM RDB$RELATION_FIELDS C "
     "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = C.RDB$FIELD_SOURCE "
     "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = C.RDB$RELATION_NAME WHERE R.RDB$SYSTEM_FLAG = 0"},
    {"domain", "SELECT TRIM(RDB$FIELD_NAME) || ' type ' || RDB$FIELD_TYPE || ':' || COALESCE(RDB$FIELD_LENGTH, 0) || "
               "':' || COALESCE(RDB$FIELD_SCALE, 0) || ' check ' || COALESCE(HASH(RDB$VALIDATION_SOURCE), 0) || "
               "' default ' || COALESCE(HASH(RDB$DEFAULT_SOURCE), 0) FROM RDB$FIELDS "
               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$'"},
    {"index", "SELECT IIF(I.RDB$INDEX_NAME STARTING WITH 'RDB$', '-', TRIM(I.RDB$INDEX_NAME)) || ' on ' || "
              "TRIM(I.RDB$RELATION_NAME) || ' (' || COALESCE((SELECT LIST(TRIM(S.RDB$FIELD_NAME)) FROM "
              "(SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = I.RDB$INDEX_NAME "
              "ORDER BY RDB$FIELD_POSITION) S), HASH(I.RDB$EXPRESSION_SOURCE)) || ') unique ' || "
              "COALESCE(I.RDB$UNIQUE_FLAG, 0) || ' descending ' || COALESCE(I.RDB$INDEX_TYPE, 0) || ' inactive ' || "
              "COALESCE(I.RDB$INDEX_INACTIVE, 0) || ' keeps ' || COALESCE(TRIM(I.RDB$FOREIGN_KEY), '-') "
              "FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0"},
    {"constraint", "SELECT TRIM(RDB$CONSTRAINT_NAME) || ' ' || TRIM(RDB$CONSTRAINT_TYPE) || ' on ' || "
                   "TRIM(RDB$RELATION_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME NOT STARTING WITH "
                   "'INTEG_' AND RDB$RELATION_NAME NOT STARTING WITH 'RDB$' AND RDB$RELATION_NAME NOT STARTING "
                   "WITH 'MON$' AND RDB$RELATION_NAME NOT STARTING WITH 'SEC$'"},
    {"right", "SELECT TRIM(RDB$USER) || ' (' || RDB$USER_TYPE || ') ' || RDB$PRIVILEGE || " //
              "IIF(COALESCE(RDB$GRANT_OPTION, 0) = 0, '', ' with grant option') || ' on ' || "
              "TRIM(RDB$RELATION_NAME) || COALESCE('.' || TRIM(RDB$FIELD_NAME), '') || ' (' || RDB$OBJECT_TYPE || "
              "')' FROM RDB$USER_PRIVILEGES WHERE RDB$USER <> 'SYSDBA' AND RDB$RELATION_NAME NOT STARTING WITH "
              "'RDB$' AND RDB$RELATION_NAME NOT STARTING WITH 'MON$' AND RDB$RELATION_NAME NOT STARTING WITH 'SEC$'"},
    {"exception", "SELECT TRIM(RDB$EXCEPTION_NAME) || ' ' || RDB$MESSAGE FROM RDB$EXCEPTIONS "
                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
    {"sequence", "SELECT TRIM(RDB$GENERATOR_NAME) || ' by ' || RDB$GENERATOR_INCREMENT FROM RDB$GENERATORS "
                 "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
    {"role", "SELECT TRIM(RDB$ROLE_NAME) FROM RDB$ROLES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
};

QStringList sorted(QStringList lines) {
    lines.sort();
    return lines;
}

/// Says just what differs, so that a step or a rule that a change to the schema left out is named.
std::string differences(const QString& kind, const QStringList& fresh, const QStringList& upgraded) {
    std::string text;
    for (const QString& line : fresh)
        if (!upgraded.contains(line))
            text += "\n  only a fresh install has " + kind.toStdString() + ' ' + line.toStdString();
    for (const QString& line : upgraded)
        if (!fresh.contains(line))
            text += "\n  only the upgraded database has " + kind.toStdString() + ' ' + line.toStdString();
    return text;
}

/// Every table's rows, by count and key: none may go, none may come.
QStringList rowsOf(test::SideConnection& db) {
    QStringList rows;
    // A session's temporary rows are none of the data.
    for (const QString& table : db.lines("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                         "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$RELATION_TYPE = 0 ORDER BY 1"))
        if (table != "QVTSCHEMA")
            rows << table + ' ' +
                        db.lines("SELECT COUNT(*) || ' rows, keys ' || COALESCE(SUM(ID), 0) FROM " + table)[0];
    return rows;
}

class Upgrade : public Test {
protected:
    void SetUp() override {
        const QString address = sandbox.server() + ':' + path;
        isql(QString("CREATE DATABASE '" + address + "' PAGE_SIZE 8192 DEFAULT CHARACTER SET ISO8859_1;").toUtf8(), {});
        // As that release's install and sandbox loaded it: the schema a file to a transaction, then the demo logins
        // and data.
        QByteArray schema;
        for (const QFileInfo& file : QDir(test::sourcePath(Previous + "/schema")).entryInfoList({"*.sql"}))
            schema += test::readFile(file.filePath()) + "\nCOMMIT;\n";
        isql(schema, {"-noautocommit", "-charset", "ISO8859_1", address});
        QStringList demo{"logins.sql"};
        for (const QString& file : QDir(test::sourcePath(Previous + "/demo")).entryList({"*.sql"}, QDir::Files))
            if (file != "logins.sql")
                demo << file;
        for (const QString& file : demo)
            isql(test::readFile(test::sourcePath(Previous + "/demo/" + file)), {"-charset", "UTF8", address});
    }

    QByteArray isql(const QByteArray& script, QStringList arguments) const {
        return test::run("isql-fb", QStringList{"-bail", "-quiet"} + arguments, script, sysdba());
    }

    QProcessEnvironment sysdba() const {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ISC_USER", "SYSDBA");
        environment.insert("ISC_PASSWORD", sandbox.password("SYSDBA"));
        return environment;
    }

    QByteArray upgrade() const {
        return test::run(test::sourcePath("database/upgrade"), {sandbox.server() + ':' + path}, {}, sysdba());
    }

    test::Sandbox sandbox{test::Sandbox::Data::Empty};
    const QString path = sandbox.dir() + "/previous.fdb";
    test::SideConnection previous{{sandbox.server(), path, "SYSDBA", sandbox.password("SYSDBA"), {}}};
    test::SideConnection fresh{sandbox.login()};
};

} // namespace

TEST_F(Upgrade, MakesTheDatabaseOfThePreviousReleaseOneThatAFreshInstallMakesAndKeepsEveryRow) {
    // That release logged its survey runs with the AP exports' type; an export has a total or batches.
    previous.execute("INSERT INTO QVTBATCHESLOG (ID, BTYPE, BATCHCOUNT, RECCOUNT) VALUES (990010, 4, 0, 3)");
    const QStringList rows = rowsOf(previous);
    const QStringList exports = previous.lines("SELECT ID FROM QVTBATCHESLOG WHERE BTYPE = 4 AND ID <> 990010");
    ASSERT_THAT(exports, Not(IsEmpty()));

    EXPECT_THAT(upgrade().toStdString(), HasSubstr("upgraded from 30"));
    // A second run finds nothing left to do but the rules, which it makes the same again.
    EXPECT_THAT(upgrade().toStdString(), HasSubstr("as it was"));
    previous.connection().disconnect();

    for (const auto& [kind, query] : Catalogue) {
        const QStringList want = sorted(fresh.lines(query));
        const QStringList got = sorted(previous.lines(query));
        EXPECT_TRUE(want == got) << "The upgraded database differs from a fresh install:"
                                 << differences(kind, want, got);
    }
    EXPECT_EQ(previous.value("SELECT MAX(VERSION) FROM QVTSCHEMA WHERE STEP IS NULL").integer(),
              fresh.value("SELECT MAX(VERSION) FROM QVTSCHEMA WHERE STEP IS NULL").integer());

    // The tables that the steps add start empty.
    QStringList kept = rowsOf(previous);
    kept.removeIf([&](const QString& row) { return row.endsWith(" 0 rows, keys 0") && !rows.contains(row); });
    EXPECT_EQ(kept, rows);
    EXPECT_EQ(previous.value("SELECT BTYPE FROM QVTBATCHESLOG WHERE ID = 990010").integer(), 6);
    EXPECT_EQ(previous.lines("SELECT ID FROM QVTBATCHESLOG WHERE BTYPE = 4"), exports);
}

TEST_F(Upgrade, RefusesADatabaseOfAVersionThatItDoesNotKnowAndLeavesItAsItWas) {
    // The unmarked previous release known by its tables: one that is not it is of an older one.
    previous.execute("ALTER TABLE QVTDIARY ADD PRIVATENOTE VARCHAR(10)");
    previous.connection().disconnect();
    EXPECT_THAT([&] { upgrade(); }, ThrowsMessage<std::exception>(HasSubstr("has no schema version, and its tables "
                                                                            "are not those of release 30")));
    EXPECT_EQ(previous.value("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'QVTSCHEMA'").integer(), 0);

    fresh.execute("UPDATE QVTSCHEMA SET VERSION = VERSION + 1");
    fresh.connection().disconnect();
    EXPECT_THAT([&] { test::run(test::sourcePath("database/upgrade"), {sandbox.server() + ":vqx"}, {}, sysdba()); },
                ThrowsMessage<std::exception>(HasSubstr("newer than this release's")));
}
