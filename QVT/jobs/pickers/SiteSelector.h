// The site pickers: down from portfolio to client to site, and with Escape up again.
#pragma once

#include "QVT/jobs/pickers/Picker.h"

#include <array>

class QStackedWidget;

/// A choice writes FKCLIENTSITE, FKCLIENT, NAMESITE, NAMECLIENT, DEBTORTYPE, WORKORDER and JOBPERCENT.
class TSitePicker : public TPicker {
protected:
    enum Level { Portfolios, Clients, Sites };

    /// With a `search` text it shows only the sites that the text finds.
    TSitePicker(db::DataSet& job, const QString& search);
    /// The row has the site's columns with those of its client and portfolio. False keeps the picker open.
    virtual bool take(const db::Row& site) = 0;
    void writeSite(const db::Row& site);
    forms::TzorvGrid& grid(Level level) { return *levels_[level]->grid; }

private:
    void addColumns();
    void showLevel(Level level);
    void stepDown(Level level);
    void stepUp(Level level);
    void showSiteHeading();

    db::DataSet IB_QClientType, IB_QClient, IB_QClientSite;
    const std::array<TPickList*, 3> levels_;
    QStackedWidget* const pages_;
    const bool searching_;
};

/// For a new call-out, which also gets the site's flags and its sealed note.
class TSiteSelector : public TSitePicker {
public:
    explicit TSiteSelector(db::DataSet& callout, const QString& search = {});
    /// What was chosen, with RECENTJOBCOUNT and the portfolio's ORDNO… and EVENTNO… columns.
    const db::Row& site() const { return site_; }

private:
    bool take(const db::Row& site) override;
    void FormClose() override;

    db::Row site_;
};

/// Moves an existing job to another site and debtor, after two confirmations. The job is left unposted.
class TSiteSmlSelector : public TSitePicker {
public:
    explicit TSiteSmlSelector(db::DataSet& JobDataset);

private:
    bool take(const db::Row& site) override;
};
