// A full call centre: every operator logs calls and allocates whichever job he can get, all at the same time.
#include "QVT/core/board/JobBoard.h"
#include "tests/callout/Calls.h"
#include "tests/desk/Colleague.h"

#include <deque>
#include <gmock/gmock.h>

using namespace test;
using namespace testing;

namespace {

int sizeFrom(const char* variable, int usual) {
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : usual;
}

/// Returns the job number that the operator gives the caller.
QString logCall(Desk& desk, const QString& call) {
    Calls::fillIn(desk.press("F6"));
    Prompt number = desk.fill("LOCATION", call).press("F9").expectDialog("Job Number Creation");
    const QString job = number.lines().filter("Job Number: ").value(0).section(' ', -1);
    number.answer("Close").expectNoDialog();
    return job;
}

void selectAnyJob(Desk& desk) {
    desk.grid("IB_QJobsUnAssigned").focus();
    // In one step, as the list changes between any two.
    desk.run([] {
        db::DataSet& jobs = boardData().IB_QJobsUnAssigned;
        if (const int count = jobs.count())
            jobs.locate("ID", db::Value(jobs.rowAt(QRandomGenerator::global()->bounded(count))["ID"]));
    });
}

/// Notes "allocated JOB|CONTRACTOR", or what stood in the way.
QString tryToAllocate(Desk& desk) {
    selectAnyJob(desk);
    if (desk.press("F8").frontCaption() == "Record Busy") {
        desk.expectDialog().answer().expectWindow("Locks for").closeWindow();
        return "job busy";
    }
    if (desk.hasDialog()) {
        desk.expectDialog("Unallocated Jobs...").answer();
        return "job gone";
    }

    // Of those who may have the job, the one whose turn it is.
    GridView list = desk.grid("IB_QContractorList");
    const QString contractor = list.texts("CID").filter(QRegularExpression("3000|3020|3110")).value(0);
    const QString job = desk.valueOf("No:");
    list.select("CID", contractor).press("F9").expectDialog("Job Allocation").answer("Print");
    if (!desk.hasDialog())
        return "allocated " + job + '|' + contractor;
    desk.expectDialog("Allocation Conflict").says("please try again").answer();
    return "contractor busy";
}

// As each logs a job before he takes one, there is always one left for him.
const QString LogAndAllocate = Colleague::teach("logAndAllocate", [](Desk& desk, const QString& call) {
    QStringList notes{"logged " + logCall(desk, call) + '|' + call};
    while (!notes.last().startsWith("allocated"))
        notes << tryToAllocate(desk);
    return notes;
});

// Twenty screens are more than one machine can paint in good time, so only the first stays on.
const QString DimScreen = Colleague::teach("dimScreen", [](Desk&, const QString&) {
    Main->setUpdatesEnabled(false);
    return QStringList();
});

const QString CountOrders = Colleague::teach(
    "countOrders", [](Desk& desk, const QString&) { return QStringList(desk.printed().size(), "order printed"); });

/// The rest of each note that starts with `word`, in order.
QStringList noted(const QStringList& notes, const QString& word) {
    QStringList found = notes.filter(QRegularExpression('^' + word)).replaceInStrings(word + ' ', "");
    found.sort();
    return found;
}

} // namespace

TEST(Crowd, EachJobGetsOneNumberOneContractorAndOneAllocationRecord) {
    const int operators = sizeFrom("QVT_CROWD_OPERATORS", 20);
    const int jobs = sizeFrom("QVT_CROWD_JOBS", 1000);
    Desk desk(Sandbox::Data::Demo);
    desk.db.execute("UPDATE QVTJOB SET FKCONTRACTOR = 3000 WHERE FKCONTRACTOR IS NULL");
    const db::Params before{{"LAST", desk.db.value("SELECT MAX(ID) FROM QVTJOB")}};

    std::deque<Colleague> crowd;
    for (int seat = 0; seat < operators; ++seat)
        crowd.emplace_back(desk, seat % 2 ? "OP2" : "OP1", "OPERATOR");
    for (int seat = 1; seat < operators; ++seat)
        crowd[seat].work(DimScreen);
    for (int call = 0; call < jobs; ++call)
        crowd[call % operators].async().work(LogAndAllocate, QString::number(call));
    QStringList notes;
    for (Colleague& colleague : crowd)
        notes << colleague.work(CountOrders).notes();
    for (const char* conflict : {"job busy", "job gone", "contractor busy"})
        std::cout << conflict << ": " << notes.count(conflict) << '\n';

    // What the operators were told is what is stored, no more and no less.
    const QStringList logged = noted(notes, "logged"), allocated = noted(notes, "allocated");
    EXPECT_EQ(logged.size(), jobs);
    EXPECT_EQ(desk.db.lines("SELECT ID, LOCATION FROM QVTJOB WHERE ID > :LAST ORDER BY 1", before), logged);
    for (const QString sql : {"SELECT ID, FKCONTRACTOR FROM QVTJOB WHERE ID > :LAST",
                              "SELECT FKJOB, FKCONTRACTOR FROM QVTCONTRACTORRESP WHERE FKJOB > :LAST",
                              "SELECT FKJOB, FKCONTRACTOR FROM QVTJOBCOMMENTS WHERE FKJOB > :LAST"})
        EXPECT_EQ(desk.db.lines(sql + " ORDER BY 1", before), allocated) << sql.toStdString();
    EXPECT_EQ(notes.count("order printed"), jobs);
    EXPECT_THAT(desk.db.lines("SELECT ROWID, USERNAME FROM QVTLOCKTABLE WHERE CONFLICT = 0"), IsEmpty());
}
