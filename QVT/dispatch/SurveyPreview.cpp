#include "QVT/dispatch/SurveyPreview.h"

#include "QVT/core/Main.h"
#include "QVT/images/Images.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Menu.h"
#include "lib/forms/Message.h"

using namespace forms;

TSurveyPreview::TSurveyPreview()
    : TDialog("Client Survey Preview", {}, Main),
      IB_Transaction1(dmLocalStore->IB_Connection1, "SurveyPreview"),
      IB_QSites(IB_Transaction1, "IB_QSites", R"(
          SELECT J.FKCLIENTSITE, J.NAMESITE, COUNT(*) JOBS
          FROM QVTSURVEYCAST S JOIN QVTRPTJOBMAIN J ON J.ID=S.FKJOB
          WHERE S.BROADCAST='N'
          GROUP BY J.FKCLIENTSITE, J.NAMESITE
          ORDER BY J.NAMESITE)"),
      IB_QSurveys(IB_Transaction1, "IB_QSurveys", R"(
          SELECT S.ID, S.FKJOB, J.NAMESITE, CAST(IIF(J.FKJOB IS NULL, J.ID, J.FKJOB || '-' || J.ID) AS VARCHAR(30)) SJOBNO, SUBSTRING(J.PROBLEM FROM 1 FOR 250) PROBLEM, J.CALLDATE
          FROM QVTSURVEYCAST S JOIN QVTJOBSTATUS J ON J.ID=S.FKJOB
          WHERE S.BROADCAST='N' AND J.FKCLIENTSITE=:FKCLIENTSITE
          ORDER BY S.ID)"),
      zorvGridSites(new TzorvGrid(IB_QSites)),
      zorvGridSurveys(new TzorvGrid(IB_QSurveys)) {
    IB_QSurveys.link(IB_QSites, {}, {{"FKCLIENTSITE", "FKCLIENTSITE"}});
    zorvGridSites->setObjectName("zorvGridSites");
    zorvGridSites->column("NAMESITE", "Site").stretch();
    zorvGridSites->column("JOBS", "Jobs", 50);
    zorvGridSurveys->setObjectName("zorvGridSurveys");
    zorvGridSurveys->setMarking(true);
    zorvGridSurveys->column("ID", "Survey", 60);
    zorvGridSurveys->column("FKJOB", "Job ID", 60);
    zorvGridSurveys->column("NAMESITE", "Site", 140);
    zorvGridSurveys->column("SJOBNO", "Job", 70);
    zorvGridSurveys->column("PROBLEM", "Problem").stretch();
    zorvGridSurveys->column("CALLDATE", "Call Date", 110);
    const auto saveAndClose = [this] { closeWith(mrOk); };
    setPopup(zorvGridSites, {{"Delete All Surveys for this Site", [this] { DeleteAllSurveysforthisSite1Click(); }},
                             {"Save && Close", saveAndClose}});
    setPopup(zorvGridSurveys,
             {{"Delete this Survey", [this] { Deletethissurvey1Click(); }}, {"Save && Close", saveAndClose}});
    Column{zorvGridSites, zorvGridSurveys,
           Row{stretch(), button("Save && Close", saveAndClose).icon(dmImages::icon("save")),
               button("Cancel", [this] { closeWith(mrCancel); }).icon(dmImages::icon("cancel")),
               button("Help", [] {}).icon(dmImages::icon("help"))}}
        .attachTo(this);
    resize(820, 560);
    IB_QSites.open();
    IB_QSurveys.open();
}

void TSurveyPreview::FormClose() {
    IB_Transaction1.commitAndClose();
}

void TSurveyPreview::commitAndRefresh() {
    IB_Transaction1.commit();
    IB_QSites.refresh();
    IB_QSurveys.refresh();
}

void TSurveyPreview::DeleteAllSurveysforthisSite1Click() {
    if (IB_QSites.isEmpty())
        return;
    IB_Transaction1.execute("EXECUTE PROCEDURE QVTDELSITESURVEY(:PFKCLIENTSITE)",
                            {{"PFKCLIENTSITE", IB_QSites["FKCLIENTSITE"]}});
    commitAndRefresh();
}

void TSurveyPreview::Deletethissurvey1Click() {
    if (IB_QSurveys.isEmpty() || IB_QSurveys.state() != db::State::Browse)
        return;
    QList<qint64> surveys;
    for (const db::Row& row : zorvGridSurveys->markedRows())
        surveys << row["ID"].integer();
    if (surveys.isEmpty()) {
        if (!forms::confirm("Confirm", {"Delete survey?"}))
            return;
        surveys << IB_QSurveys.id();
    }
    // All of them or none.
    IB_Transaction1.atomically([&] {
        for (const qint64 survey : surveys)
            if (IB_Transaction1.execute("DELETE FROM QVTSURVEYCAST WHERE ID=:ID AND BROADCAST='N'", {{"ID", survey}}) ==
                0)
                throw db::Error("Failed to locate record.");
    });
    commitAndRefresh();
}

void ViewSurveySummary1Click() {
    TSurveyPreview().showModal();
}
