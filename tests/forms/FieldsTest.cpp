// Bound fields, typed into with real keys, on a real server.
#include "lib/forms/Dialog.h"
#include "lib/forms/Layout.h"
#include "tests/support/Database.h"
#include "tests/support/Driver.h"

#include <QTextDocumentFragment>
#include <QToolTip>

using namespace forms;
using testing::ElementsAre;

namespace {

struct JobWindow : Dialog {
    explicit JobWindow(db::Connection& connection) : Dialog("Job"), transaction(connection, "Jobs") {
        job.writes("SAMPLE").lockOnEdit();
        job.columnChanged.connect([this](const QString& column) { written << column; });
        Form{
            edit("Caller:", "CALLER").as(caller),
            edit("Trade:", "TRADE").upper().picker([this] { job.set("TRADE", "PLB"); }),
            edit("Amount:", "AMOUNT").format("$#,##0.00"),
            dateEdit("Called:", "CALLED").format("dd.MM.yyyy HH:mm"),
            Row{check("Urgent", "URGENT"), radios("Source:", "SOURCE", {{"PH"}, {"FX"}, {"OT"}})},
            lookup("Parent:", "PARENT", parents, "ID", "CALLER"),
            memo("Problem:", "PROBLEM"),
            Row{button("Save", [this] { transaction.commit(); }), button("Other", [this] { written << "clicked"; })},
        }
            .bindTo(job)
            .attachTo(this);
        onKey(this, "F9", [this] { transaction.commit(); });
        onKey(this, "F5", [this] { job.next(); });
        job.open();
        parents.open();
        show();
    }

    db::Transaction transaction;
    db::DataSet job{transaction, "job", "SELECT * FROM SAMPLE ORDER BY ID"};
    db::DataSet parents{transaction, "parents", "SELECT ID, CALLER FROM SAMPLE ORDER BY ID"};
    Edit* caller;
    QStringList written;
};

class Fields : public testing::Test {
protected:
    Fields() {
        database.execute("CREATE TABLE SAMPLE (ID INTEGER PRIMARY KEY, CALLER VARCHAR(8), TRADE VARCHAR(4), "
                         "AMOUNT NUMERIC(9,2), CALLED TIMESTAMP, URGENT CHAR(1), SOURCE SMALLINT, PARENT INTEGER, "
                         "PROBLEM BLOB SUB_TYPE TEXT)");
        database.execute("INSERT INTO SAMPLE VALUES (1, 'Ann', 'el', 12.5, '05.03.2014 10:30:45', NULL, 0, 2, 'Leak')");
        database.execute("INSERT INTO SAMPLE (ID, CALLER) VALUES (2, 'Bob')");
        connection.connect();
        window.emplace(connection);
    }

    QString saved(const QString& column) {
        return database.value("SELECT " + column + " FROM SAMPLE WHERE ID=1").text();
    }

    test::Sandbox sandbox;
    test::Database database{sandbox};
    db::Connection connection{database.connection().login};
    std::optional<JobWindow> window;
    test::Driver user;
};

TEST_F(Fields, EveryKindStoresWhatWasEnteredAndFollowsTheRow) {
    EXPECT_EQ(user.valueOf("Trade"), "el");
    EXPECT_EQ(user.valueOf("Amount"), "$12.50");
    EXPECT_EQ(user.valueOf("Parent"), "Bob");

    user.fill("Caller", "Zoë\tgas\t").type("1,234.5\t").type("060314 2:15 pm\t").press("Space").press("Tab");
    user.press("Right").press("Tab").press("Up").fill("Problem", "a\nb").press("F9");
    EXPECT_EQ(saved("CALLER||'|'||TRADE||'|'||AMOUNT||'|'||CALLED||'|'||URGENT||SOURCE||PARENT"),
              "Zoë|GAS|1234.50|2014-03-06 14:15:00.0000|Y11");
    EXPECT_EQ(saved("PROBLEM"), "a\r\nb");

    user.fill("Amount", "$7").press("F5"); // a move posts what has only been typed
    for (const char* field : {"Amount", "Called", "Source", "Parent", "Problem"})
        EXPECT_EQ(user.valueOf(field), "") << field;
    EXPECT_FALSE(window->job.isEditing());
    user.press("F9");
    EXPECT_EQ(saved("AMOUNT"), "7.00");
}

TEST_F(Fields, TypingSurvivesEchoesButNotACancel) {
    user.focusOn("Caller").press("Home").type("Jo ");
    EXPECT_EQ(window->job["CALLER"], "Jo Ann");
    EXPECT_EQ(window->caller->cursorPosition(), 3);

    user.fill("Amount", "3.").run([&] { window->job.set("CALLER", "Eve"); }).type("5");
    EXPECT_EQ(user.valueOf("Amount"), "3.5");
    EXPECT_EQ(user.valueOf("Caller"), "Eve");

    user.run([&] { window->job.cancel(); }).press("Tab");
    EXPECT_EQ(user.valueOf("Amount"), "$12.50");
    EXPECT_FALSE(window->job.isEditing());
}

TEST_F(Fields, SecondsThatTheFormatHidesAreKept) {
    user.focusOn("Caller").press("Tab", 9);
    EXPECT_FALSE(window->job.isEditing());
    user.fill("Called", "05.03.2014 10:30").press("Tab");
    EXPECT_THAT(window->written, ElementsAre());

    user.focusOn("Called").press("Num++", 3).press("Num+-").press("F9");
    EXPECT_EQ(saved("CALLED"), "07.03.2014 10:30:45");
    user.press("Backspace").press("F9");
    EXPECT_EQ(saved("CALLED"), "");
    user.press("Alt+Down").press("Right").press("Return");
    EXPECT_GT(window->job["CALLED"].date(), QDate::currentDate().addDays(-1));
}

TEST_F(Fields, BadInputIsRefusedAndStaysUntilEscape) {
    const std::array<QString, 4> cases[] = {
        {"Caller", "Bartholomew", "too long", "Tab"}, {"Caller", "€5", "cannot be stored", "F9"},
        {"Amount", "12x", "not a valid", "Return"},   {"Amount", "99999999999", "range", "F5"},
        {"Called", "310214", "Invalid date", "F9"},
    };
    for (const auto& [field, typed, complaint, key] : cases) {
        const QString before = user.valueOf(field);
        user.fill(field, typed).press(key);
        user.expectDialog("Invalid Data").says(field).says(complaint).says("Use escape key").answer();
        EXPECT_TRUE(user.isFocused(field));
        EXPECT_EQ(user.valueOf(field), typed);
        user.press("Esc").expectWindow("Job");
        EXPECT_EQ(user.valueOf(field), before);
    }
    user.press("F9");
    EXPECT_EQ(saved("CALLER"), "Ann");

    window->written.clear();
    user.fill("Amount", "x").click("Other").expectDialog("Invalid Data").answer();
    EXPECT_THAT(window->written, ElementsAre());
    window.reset(); // with the bad text still in it
    user.expectNoDialog();
}

TEST_F(Fields, ControlCharactersAreRefusedAsPastedAndAnInvisibleOneIsNamedByItsCode) {
    const QString refused[] = {
        QString("A") + QChar(0) + "B", "a\r\nb", "a\tb", "b\n", QString("a") + QChar(0x2028) + "b",
        QString("a") + QChar(0x7F)};
    for (const QString field : {"Caller", "Trade"})
        for (const QString& text : refused)
            for (const char* selection : {"Ctrl+A", "End"}) { // over the whole text, and at its end
                user.focusOn(field).press(selection).paste(text);
                EXPECT_EQ(user.valueOf(field), field == "Trade" ? "el" : "Ann") << field.toStdString();
            }
    user.focusOn("Trade").press("Ctrl+A").paste("pl").press("F9");
    EXPECT_EQ(saved("TRADE"), "PL");
    user.focusOn("Caller").press("Ctrl+A").paste(QString("Ann") + QChar(0x200F)).press("F9");
    user.expectDialog("Invalid Data").says("The character U+200F cannot be stored.").answer();
    user.press("Esc").press("F9");
    EXPECT_EQ(saved("CALLER"), "Ann");
}

TEST_F(Fields, ARefusedLockLeavesEveryFieldAsItWas) {
    const auto lock = database.lock("SAMPLE", 1);
    const std::array<QString, 3> cases[] = {{"Caller", "X", "Ann"},
                                            {"Urgent", "Space", "N"},
                                            {"Source", "Right", "PH"},
                                            {"Parent", "Up", "Bob"},
                                            {"Problem", "X", "Leak"}};
    for (const auto& [field, key, value] : cases) {
        user.focusOn(field).expectException("335544345").press(key);
        EXPECT_EQ(user.valueOf(field), value);
    }
    EXPECT_FALSE(window->job.isEditing());
}

TEST_F(Fields, ReadOnlyFollowsTheDataSetAndTheRule) {
    window->caller->setReadOnlyWhen([&] { return window->job.id() == 2; });
    EXPECT_TRUE(user.fieldState("Caller").enabled);
    user.focusOn("Trade").press("F2");
    EXPECT_EQ(user.valueOf("Trade"), "PLB");
    user.press("F5");
    EXPECT_FALSE(user.fieldState("Caller").enabled);

    window->job.setReadOnly(true);
    // The choices look as read-only as the edits, and take no click.
    user.type("x");
    for (const char* field : {"Urgent", "Parent", "Source"}) {
        EXPECT_FALSE(user.fieldState(field).enabled) << field;
        EXPECT_THROW(user.focusOn(field), std::exception) << field;
    }
    for (const char* field : {"Trade", "Parent", "Source"})
        EXPECT_EQ(user.valueOf(field), "") << field;
    EXPECT_EQ(user.valueOf("Urgent"), "N");
    // A box that takes no typing says so, as a read-only list does.
    for (const char* field : {"Caller", "Problem"}) {
        QToolTip::hideText();
        user.focusOn(field).type("x");
        EXPECT_EQ(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(), forms::ReadOnlyFieldTip) << field;
        EXPECT_FALSE(user.valueOf(field).contains('x')) << field;
    }

    rebind(&*window, &window->job, nullptr);
    EXPECT_EQ(user.valueOf("Caller"), "");
}

} // namespace
