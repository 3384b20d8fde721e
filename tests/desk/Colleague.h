// A second person at a desk of his own, in another process, on the same server.
//
//     test::Colleague other(desk, "OP2", "OPERATOR");
//     other.select("IB_QJobsUnAssigned", "ID", job).press("F8");
//     EXPECT_EQ(other.frontCaption(), "Record Busy");
//
// The steps are the Driver's, and one that fails ends the test.
#pragma once

#include "tests/desk/Desk.h"

#include <QProcess>

namespace test {

class Colleague {
public:
    /// Work that needs his own judgement, done at his desk; returns what he notes down.
    using Routine = QStringList (*)(Desk& desk, const QString& argument);
    /// Call it to initialise a global, so that his process learns the routine too. Returns `name`.
    static QString teach(const QString& name, Routine routine);

    /// Returns when he has logged in. He starts with the stock settings.
    Colleague(const Desk& desk, const QString& code, const QString& role);
    ~Colleague();

    Colleague& press(const QString& key) { return step({"press", key}); }
    Colleague& type(const QString& text) { return step({"type", text}); }
    Colleague& menu(const QString& path) { return step({"menu", path}); }
    Colleague& popup(const QString& path) { return step({"popup", path}); }
    Colleague& click(const QString& caption) { return step({"click", caption}); }
    Colleague& tab(const QString& caption) { return step({"tab", caption}); }
    Colleague& fill(const QString& field, const QString& text) { return step({"fill", field, text}); }
    /// Expects the message with that caption and presses a button; without one, the default.
    Colleague& answer(const QString& caption, const QString& button = {}) { return step({"answer", caption, button}); }
    Colleague& select(const QString& grid, const QString& column, const db::Value& value) {
        return step({"select", grid, column, value.text()});
    }
    /// Opens the job's window, as F2 in a list does.
    Colleague& viewJob(qint64 id) { return step({"viewJob", QString::number(id)}); }
    Colleague& expectException(const QString& part) { return step({"expectException", part}); }
    /// Lets his program run until the grid has, or lacks, a row that shows `value`.
    Colleague& waitForRow(const QString& grid, const QString& column, const db::Value& value, bool present = true) {
        return step({"waitForRow", grid, column, value.text(), present ? "Y" : "N"});
    }

    Colleague& work(const QString& routine, const QString& argument = {}) { return step({"work", routine, argument}); }
    /// Waits for his routines, and gives all that they have noted down.
    QStringList notes() { return wait().notes_; }

    /// Gives him that desk's mail server, documents folder, printer and test mode.
    Colleague& shareOutput(Desk& desk);

    QStringList texts(const QString& grid, const QString& column) { return ask({"texts", grid, column}); }
    QString valueOf(const QString& field) { return ask({"valueOf", field}).value(0); }
    QString frontCaption() { return ask({"frontCaption"}).value(0); }
    /// What the labels of the front window or message say, joined by blanks.
    QString frontText() { return ask({"frontText"}).join(' '); }

    /// The steps that follow are only sent, so that both can act at once; wait() or a question waits for them.
    Colleague& async();
    Colleague& wait();
    /// Ends his program as a crash would.
    void kill();
    qint64 processId() const { return process_.processId(); }

private:
    Colleague& step(const QStringList& command);
    QStringList ask(const QStringList& command);
    void send(const QStringList& command);
    QStringList receive();

    QProcess process_;
    QStringList notes_;
    int unanswered_ = 0;
    bool async_ = false;
};

} // namespace test
