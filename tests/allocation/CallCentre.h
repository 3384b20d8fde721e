// An operator's desk on the demo data, with the steps that every allocation takes.
#pragma once

#include "QVT/core/board/JobBoard.h"
#include "lib/forms/Layout.h"
#include "tests/desk/Desk.h"

#include <gmock/gmock.h>

namespace test {

struct CallCentre : Desk {
    CallCentre() : Desk(Sandbox::Data::Demo) {}

    Driver& pick(qint64 job) { return pickIn(Panel::Board, "IB_QJobsUnAssigned", job); }
    Driver& pickAllocated(qint64 job) { return pickIn(Panel::AllJobs, "IB_QJobsAll", job); }
    GridView list() { return grid("IB_QContractorList"); }
    /// Presses F8 on the job and selects the contractor.
    Driver& offer(qint64 job, qint64 contractor) {
        pick(job).press("F8");
        list().select("CID", contractor);
        return *this;
    }
    Driver& command(Cmd name) {
        return run([name] { Main->run(name); });
    }
    /// Those columns of a job, joined by '|'.
    QString job(qint64 id, const QString& columns) {
        return db.lines("SELECT " + columns + " FROM QVTJOB WHERE ID=:ID", {{"ID", id}}).value(0);
    }
    QStringList rowsOf(qint64 job, const QString& table, const QString& columns) {
        return db.lines("SELECT " + columns + " FROM " + table + " WHERE FKJOB=:ID AND RCDCREATE >= :START ORDER BY ID",
                        {{"ID", job}, {"START", started_}});
    }

private:
    Driver& pickIn(Panel panel, const QString& list, qint64 job) {
        run([panel] { Main->ShowWorkPanel(panel); });
        grid(list).select("ID", job);
        return *this;
    }

    db::Value started_ = db.value("SELECT CURRENT_TIMESTAMP(0) FROM RDB$DATABASE"); // as the stamps are
};

} // namespace test
