// The "New Job" panel, in which an operator records a call.
#pragma once

#include "QVT/core/WorkPanel.h"
#include "lib/forms/Layout.h"

class TCalloutPanel : public TWorkPanel {
public:
    TCalloutPanel();

    /// Starts a blank call-out in place of whatever its transaction holds.
    void start();
    /// Shows the site, its requirements and the incident date of a call-out that has been filled from another job.
    void showCopy(const QString& heading, const db::Row& site);
    /// From a row with a portfolio's ORDNOMANDATORY and EVENTNOMANDATORY.
    void setMandatory(const db::Row& portfolio);
    /// Cancel New Callout.
    void leave() override;

    void FormShow(Panel) override;
    void save() override;
    bool FormCloseQuery() override;

private:
    // CalloutPanel.cpp
    forms::Item callFields();
    forms::Item workFields();
    forms::Item contactFields();
    bool moveByArrow(const QKeyEvent& event);
    void showSiteRules(const db::Row& site);
    bool hasSiteText() const;
    void showIncidentDate();
    bool storeIncidentDate();
    void EditIncidentDateExit();
    bool EditIncidentDateKeyDown(const QKeyEvent& event);

    // CalloutLookups.cpp
    enum class Key { F2, Enter, Down };
    using Lookup = bool (TCalloutPanel::*)(Key);
    /// F2 runs the lookup; Enter, Right and Down do when the field holds text.
    forms::Control<forms::Edit> lookupField(const QString& caption, const QString& column, Lookup lookup);
    void lookUpSite();
    void lookUpCaller();
    void lookUpSiteContact();
    void lookUpWorkOrder();
    // Each returns whether a code was taken.
    bool lookUpTrade(Key key);
    bool lookUpWorkType(Key key);
    bool lookUpSubType(Key key);
    bool lookUpResponse(Key key);
    bool pickSubType(bool SiteFlaggedSubTypes);

    // CalloutSave.cpp
    bool ValidateNewCallout();
    bool drawJobNumber();
    void end();

    db::DataSet& job_;
    QLabel* StaticText1 = nullptr;
    forms::Edit *EditSite = nullptr, *EditIncidentDate = nullptr, *IB_EditCallDate = nullptr;
    forms::Edit *IB_EditCallerName = nullptr, *IB_EditCallerPhone = nullptr;
    forms::Edit *IB_EditDebtorType = nullptr, *IB_EditOrderNumber = nullptr, *IB_EditStatus = nullptr;
    forms::Edit *IB_EditJobType = nullptr, *IB_EditWorkType = nullptr, *IB_EditJobcat = nullptr;
    forms::Edit *IB_EditWorkSubType = nullptr, *IB_EditJobID = nullptr, *IB_EditUrgent = nullptr;
    forms::Edit *IB_EditSiteContact = nullptr, *IB_EditSitePhone = nullptr;
    forms::Edit *IB_EditCustOrdNo = nullptr, *IB_EditEventNo = nullptr;
    forms::Memo *IB_MemoProblem = nullptr, *IB_MemoLocation = nullptr;
    forms::Check *IB_CBTSAReqd = nullptr, *IB_CPhoto = nullptr, *IB_CChemCertReqd = nullptr;
    QPushButton* BitBtnRecentJobs = nullptr;
    bool orderNoMandatory_ = false;
    bool eventNoMandatory_ = false;
};

/// What the site field shows while it is empty.
inline const QString SearchPrompt = QStringLiteral("<Search>");
