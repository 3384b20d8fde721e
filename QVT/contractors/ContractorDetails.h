// The full contractor frame: the compact one's pages and the site bans, with the commands on comments, jobs,
// responses and qualifications. It stands beside the main window's contractor list and in "Contractor Details".
#pragma once

#include "QVT/jobs/details/ContractorFrame.h"

class TfrmeContDetails : public TfrmeContSmlDetails {
public:
    explicit TfrmeContDetails(TContractorData& contractor);

    void FaxCommentNow1Click();
    void PrintComment1Click();
    void NewSessionCallout1Click();
    void Save1Click();
    void Close1Click();
    void MenuItem1Click();
    void JobDetails1Click();
    void ExportResponses1Click();
    void Export1Click();
    void ToggleDODEStatus1Click();
    void TogglePrimaryContact1Click();
    /// The wages are compared whenever "Ins Details" comes to the front.
    void TabSheet10Show();

private:
    forms::Item siteBansPage();
    /// The job of the grid that has the focus; 0 for none.
    qint64 focusedJob() const;
    bool commentsShow() const;

    forms::TzorvGrid* bans_ = nullptr;
};

/// Gives "Contractor Details" this frame.
void installContractorFrame();
