// database/upgrade on databases that earlier releases' scripts made, kept beside this test as those releases shipped
// their schemas, with the demo data that all of them shipped for rows in every table.
#include "tests/support/Paths.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SideConnection.h"

#include <QRegularExpression>
#include <gmock/gmock.h>

using namespace testing;

namespace {

/// An earlier release, as its own scripts made its databases.
struct Release {
    const char* name;
    QStringList schema;      ///< its folders: the release that it followed first, then the files it changed or added
    int version;             ///< the one that its install wrote, or 0 where it wrote none
    QStringList stepsItHad;  ///< those of its steps that the upgrade must never run on it
    bool surveysSharedAType; ///< it logged survey runs with the AP exports' type
};

const Release Releases[] = {
    {"Release30", {"tests/database/release-30/schema"}, 0, {}, true},
    {"Release30WithSurveyRunsOfTheirOwnType",
     {"tests/database/release-30/schema", "tests/database/release-30-late/schema"},
     0,
     {"31-survey-runs.sql"}},
    {"Release31",
     {"tests/database/release-30/schema", "tests/database/release-30-late/schema", "tests/database/release-31/schema"},
     31,
     {}},
};

const QString Demo = "tests/database/release-30/demo";

/// This release's version and its steps, as the tree holds them.
QStringList steps() {
    return QDir(test::sourcePath("database/upgrades")).entryList({"[0-9]*-*.sql"}, QDir::Files, QDir::Name);
}

int thisRelease() {
    int newest = 0;
    for (const QString& step : steps())
        newest = std::max(newest, step.section('-', 0, 0).toInt());
    return newest;
}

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

QStringList catalogueOf(test::SideConnection& db) {
    QStringList lines;
    for (const auto& [kind, query] : Catalogue)
        for (const QString& line : db.lines(query))
            lines << QString::fromLatin1(kind) + ' ' + line;
    return sorted(lines);
}

/// A site's own objects, with their rights, and a table of its own with a row.
const QStringList SiteObjects{
    "CREATE TABLE SITE_NOTES (ID INTEGER, NOTE VARCHAR(20))",
    "GRANT SELECT ON SITE_NOTES TO ROLE OPERATOR",
    "CREATE VIEW SITE_OPENJOBS AS SELECT ID, CALLERNAME FROM QVTJOB WHERE JOBSTATUS = 'D'",
    "GRANT SELECT ON SITE_OPENJOBS TO ROLE OPERATOR",
    "CREATE PROCEDURE SITE_JOBCOUNT RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM QVTJOB INTO N; SUSPEND; END",
    "GRANT SELECT ON QVTJOB TO PROCEDURE SITE_JOBCOUNT",
    "GRANT EXECUTE ON PROCEDURE SITE_JOBCOUNT TO ROLE MANAGER",
    "CREATE TRIGGER SITE_JOB_AUDIT FOR QVTJOB AFTER UPDATE AS BEGIN END",
    // Which, if it were still there, would note each survey run that a step retypes.
    "CREATE TRIGGER SITE_LOG_AUDIT FOR QVTBATCHESLOG AFTER UPDATE AS "
    "BEGIN INSERT INTO SITE_NOTES (ID, NOTE) VALUES (NEW.ID, 'retyped'); END",
};

class Previous : public Test {
protected:
    /// As that release's install and sandbox loaded it: the schema a file to a transaction and its version, then the
    /// demo logins and data.
    void load(const Release& release, bool withDemo = true) {
        const QString address = sandbox.server() + ':' + path;
        isql(QString("CREATE DATABASE '" + address + "' PAGE_SIZE 8192 DEFAULT CHARACTER SET ISO8859_1;").toUtf8(), {});
        // Each file as the newest folder that has it holds it, in the order of their names.
        std::map<QString, QString> files;
        for (const QString& folder : release.schema)
            for (const QFileInfo& file : QDir(test::sourcePath(folder)).entryInfoList({"*.sql"}))
                files[file.fileName()] = file.filePath();
        QByteArray schema;
        for (const auto& [name, file] : files)
            schema += test::readFile(file) + "\nCOMMIT;\n";
        if (release.version)
            schema +=
                "INSERT INTO QVTSCHEMA (VERSION) VALUES (" + QByteArray::number(release.version) + ");\nCOMMIT;\n";
        isql(schema, {"-noautocommit", "-charset", "ISO8859_1", address});
        QStringList demo{"logins.sql"};
        for (const QString& file : QDir(test::sourcePath(Demo)).entryList({"*.sql"}, QDir::Files))
            if (withDemo && file != "logins.sql")
                demo << file;
        for (const QString& file : demo)
            isql(test::readFile(test::sourcePath(Demo + '/' + file)), {"-charset", "UTF8", address});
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

    /// The upgrade of the earlier release's database; `stop` is where it stops itself hard.
    test::Ended upgrade(const QStringList& flags = {}, const QString& stop = {}) {
        previous.connection().disconnect();
        auto environment = sysdba();
        if (!stop.isEmpty())
            environment.insert("QVT_UPGRADE_STOP_AFTER", stop);
        return test::runToEnd(test::sourcePath("database/upgrade"), flags + QStringList{sandbox.server() + ':' + path},
                              {}, environment);
    }

    bool alone() {
        const bool found = previous
                               .value("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 "
                                      "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION")
                               .integer() == 0;
        previous.connection().disconnect();
        return found;
    }

    test::Sandbox sandbox{test::Sandbox::Data::Empty};
    const QString path = sandbox.dir() + "/previous.fdb";
    test::SideConnection previous{{sandbox.server(), path, "SYSDBA", sandbox.password("SYSDBA"), {}}};
    test::SideConnection fresh{sandbox.login()};
};

std::string said(const test::Ended& ended) {
    return (ended.output + ended.errors).toStdString();
}

/// Where the upgrade is cut off: in the first half of the marking and its steps, in the other half, while it takes
/// the old rights and rules away, or while it makes the rules and notes the version. Each is a test of its own, so
/// that they run side by side.
enum class Cut { InTheFirstSteps, InTheLaterSteps, TakingTheRulesAway, MakingTheRules };

class Upgrade : public Previous, public WithParamInterface<std::tuple<Release, Cut>> {
protected:
    /// The parts of the upgrade that run on this release's database, each a name that the upgrade stops in.
    QStringList parts() const {
        const auto& [release, cut] = GetParam();
        if (cut == Cut::TakingTheRulesAway)
            return {"revoking"};
        if (cut == Cut::MakingTheRules)
            return {"rules", "release"};
        QStringList found;
        if (!release.version)
            found << "marking";
        for (const QString& step : steps())
            if (step.section('-', 0, 0).toInt() > std::max(release.version, 30) && !release.stepsItHad.contains(step))
                found << step;
        const qsizetype half = (found.size() + 1) / 2;
        return cut == Cut::InTheFirstSteps ? found.first(half) : found.sliced(half);
    }
};

} // namespace

TEST_P(Upgrade, EndsAsAFreshInstallKeepingEveryRowAndExportAndTheSitesTableWhereverItIsCutOff) {
    const auto& [release, cut] = GetParam();
    if (parts().isEmpty())
        GTEST_SKIP() << "This release's database has no such steps to have";
    load(release);
    // An AP export halted with only a payment made after its batch's export: neither a total nor batches.
    previous.execute("INSERT INTO QVTBATCHESLOG (ID, BTYPE, BATCHCOUNT, RECCOUNT) VALUES (990020, 4, 1, 1)");
    previous.execute("UPDATE QVTINVOICE SET APEXPORTLOG = 990020 WHERE ID = (SELECT MIN(ID) FROM QVTINVOICE "
                     "WHERE FKBATCH = 5120)");
    ASSERT_EQ(previous.value("SELECT COUNT(*) FROM QVTINVOICE WHERE APEXPORTLOG = 990020").integer(), 1);
    // A survey run as a release that shared the type logged it: neither a total, batches nor an invoice.
    if (release.surveysSharedAType)
        previous.execute("INSERT INTO QVTBATCHESLOG (ID, BTYPE, BATCHCOUNT, RECCOUNT) VALUES (990010, 4, 0, 3)");
    for (const QString& statement : SiteObjects)
        previous.execute(statement);
    previous.execute("INSERT INTO SITE_NOTES (ID, NOTE) VALUES (1, 'kept')");
    const QStringList rows = rowsOf(previous);
    QStringList exports = previous.lines("SELECT ID FROM QVTBATCHESLOG WHERE BTYPE = 4 ORDER BY ID");
    exports.removeOne("990010");
    const QStringList before = catalogueOf(previous);

    {
        // A desk left connected, in the middle of its work.
        test::SideConnection desk{{sandbox.server(), path, "0Q0OP1", sandbox.password("0Q0OP1"), "OPERATOR"}};
        desk.held().row("SELECT COUNT(*) N FROM QVTJOB");
        const test::Ended refused = upgrade();
        EXPECT_EQ(refused.code, 1) << said(refused);
        EXPECT_THAT(said(refused),
                    AllOf(HasSubstr("must have the database to itself"),
                          HasSubstr("login 0Q0OP1 as OPERATOR from 127.0.0.1"), HasSubstr("Nothing was changed")));
    }
    const test::Ended refused = upgrade();
    EXPECT_EQ(refused.code, 1) << said(refused);
    EXPECT_THAT(
        said(refused),
        AllOf(HasSubstr("left alone, with their rights and triggers, as the site's own: table SITE_NOTES"),
              HasSubstr("\n  view SITE_OPENJOBS\n  procedure SITE_JOBCOUNT\n  trigger SITE_JOB_AUDIT\n  trigger "
                        "SITE_LOG_AUDIT\n"),
              HasSubstr("GRANT EXECUTE ON PROCEDURE SITE_JOBCOUNT TO ROLE MANAGER"), HasSubstr("--set-aside FILE"),
              HasSubstr("Nothing was changed")));
    EXPECT_TRUE(catalogueOf(previous) == before) << differences("", before, catalogueOf(previous));

    // Stopped hard at several statements of each part, and run again each time: in a short part at the first, the
    // second, the fourth and so on, and at its last; in a long one at its first, its middle and its last.
    const auto next = [](int statement, int count) {
        if (statement >= count)
            return count + 1;
        return count <= 32 ? std::min(statement * 2, count) : statement == 1 ? count / 2 : count;
    };
    const QStringList aside{"--set-aside", sandbox.dir() + "/site-objects.sql"};
    for (const QString& part : parts())
        for (int statement = 1, count = 1; statement <= count; statement = next(statement, count)) {
            const test::Ended cutOff = upgrade(aside, part + ':' + QString::number(statement));
            ASSERT_TRUE(cutOff.killed) << part.toStdString() << ' ' << statement << said(cutOff);
            const QRegularExpressionMatch stopped =
                QRegularExpression("stopping hard after statement \\d+ of (\\d+)").match(cutOff.errors);
            ASSERT_TRUE(stopped.hasMatch()) << said(cutOff);
            count = stopped.captured(1).toInt();
            // The server ends the killed attachment once it has rolled its work back.
            test::pollUntil([&] { return alone(); }, "The killed upgrade stays attached");
        }
    const test::Ended upgraded = upgrade(aside);
    ASSERT_EQ(upgraded.code, 0) << said(upgraded);
    EXPECT_THAT(said(upgraded), HasSubstr("the database is of version " + std::to_string(thisRelease())));
    // A second run finds nothing left to do but the rules, which it makes the same again.
    const test::Ended again = upgrade();
    EXPECT_THAT(said(again), HasSubstr("as it was"));

    QStringList got = catalogueOf(previous);
    got.removeIf([](const QString& line) { return line.contains("SITE_NOTES"); });
    const QStringList want = catalogueOf(fresh);
    EXPECT_TRUE(want == got) << "The upgraded database differs from a fresh install:" << differences("", want, got);
    EXPECT_EQ(previous.value("SELECT MAX(VERSION) FROM QVTSCHEMA WHERE STEP IS NULL").integer(), thisRelease());
    EXPECT_EQ(previous
                  .value("SELECT COUNT(*) FROM (SELECT VERSION, STEP FROM QVTSCHEMA GROUP BY 1, 2 "
                         "HAVING COUNT(*) > 1)")
                  .integer(),
              0);

    // The tables that the steps add start empty.
    QStringList rowsKept = rowsOf(previous);
    rowsKept.removeIf([&](const QString& row) { return row.endsWith(" 0 rows, keys 0") && !rows.contains(row); });
    EXPECT_EQ(rowsKept, rows);
    EXPECT_EQ(previous.lines("SELECT ID FROM QVTBATCHESLOG WHERE BTYPE = 4 ORDER BY ID"), exports);
    if (release.surveysSharedAType) {
        EXPECT_EQ(previous.value("SELECT BTYPE FROM QVTBATCHESLOG WHERE ID = 990010").integer(), 6);
    }
    EXPECT_EQ(previous
                  .value("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME = 'SITE_NOTES' "
                         "AND RDB$USER = 'OPERATOR' AND RDB$PRIVILEGE = 'S'")
                  .integer(),
              1);
    const QString kept = test::readFile(aside[1]);
    for (const char* definition : {"CREATE VIEW SITE_OPENJOBS", "CREATE TRIGGER SITE_JOB_AUDIT FOR QVTJOB",
                                   "ALTER PROCEDURE SITE_JOBCOUNT", "GRANT SELECT ON SITE_OPENJOBS TO ROLE OPERATOR"})
        EXPECT_THAT(kept.toStdString(), HasSubstr(definition));
}

std::string nameOf(const TestParamInfo<std::tuple<Release, Cut>>& param) {
    const char* const cuts[] = {"CutInTheFirstSteps", "CutInTheLaterSteps", "CutTakingTheRulesAway",
                                "CutMakingTheRules"};
    return std::string(std::get<0>(param.param).name) + cuts[int(std::get<1>(param.param))];
}

INSTANTIATE_TEST_SUITE_P(Releases, Upgrade,
                         Combine(ValuesIn(Releases), Values(Cut::InTheFirstSteps, Cut::InTheLaterSteps,
                                                            Cut::TakingTheRulesAway, Cut::MakingTheRules)),
                         nameOf);

TEST_F(Previous, ADatabaseOfNoReleaseThatItKnowsIsRefusedInWordsAndLeftAsItWas) {
    const std::vector<std::tuple<Release, QString, QString>> cases{
        // Tables of the unmarked release, changed by hand.
        {Releases[0], "ALTER TABLE QVTDIARY ADD PRIVATENOTE VARCHAR(10)", "its tables are not those of release 30"},
        // Its rules, changed by hand: the upgrade cannot tell which of its forms it was.
        {Releases[1], "ALTER PROCEDURE QVTSURVEYINSERT AS BEGIN END", "its rules are not those of release 30"},
        // A later release with its version taken away.
        {Releases[2], "DROP TABLE QVTSCHEMA; DROP SEQUENCE GEN_QVTSCHEMA_ID", "its tables are not those of release 30"},
    };
    for (const auto& [release, change, words] : cases) {
        SCOPED_TRACE(release.name);
        if (QFile::exists(path)) {
            previous.connection().disconnect();
            isql("DROP DATABASE;", {sandbox.server() + ':' + path});
        }
        load(release, false);
        for (const QString& statement : change.split("; "))
            previous.execute(statement);
        const QStringList before = catalogueOf(previous);
        const test::Ended refused = upgrade();
        EXPECT_EQ(refused.code, 1);
        EXPECT_THAT(said(refused), AllOf(HasSubstr(words.toStdString()), HasSubstr("It is left as it is")));
        EXPECT_TRUE(catalogueOf(previous) == before) << differences("", before, catalogueOf(previous));
    }

    fresh.execute("UPDATE QVTSCHEMA SET VERSION = VERSION + 1");
    fresh.connection().disconnect();
    const test::Ended newer =
        test::runToEnd(test::sourcePath("database/upgrade"), {sandbox.server() + ":vqx"}, {}, sysdba());
    EXPECT_THAT(said(newer), HasSubstr("newer than this release's"));
}
