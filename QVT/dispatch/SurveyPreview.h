// The surveys that wait to be broadcast, per site, so that an operator can drop some before they go.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/db/DataSet.h"
#include "lib/forms/Grid.h"

class TSurveyPreview : public TDialog {
public:
    TSurveyPreview();

private:
    void FormClose() override;
    void DeleteAllSurveysforthisSite1Click();
    void Deletethissurvey1Click();
    void commitAndRefresh();

    db::Transaction IB_Transaction1;
    db::DataSet IB_QSites;
    db::DataSet IB_QSurveys;
    forms::TzorvGrid* zorvGridSites;
    forms::TzorvGrid* zorvGridSurveys;
};

/// Reports > Batch Transmissions > View Survey Summary
void ViewSurveySummary1Click();
