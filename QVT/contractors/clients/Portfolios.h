// "Portfolio Administration": the portfolios, their clients and the clients' sites, with the clients' and sites'
// addresses, contacts, work orders and contractor bans, and the commands that copy settings, make a client from a site,
// export the sites and print them. Everything runs in the window's own transaction.
#pragma once

#include "QVT/core/ModuleWindow.h"
#include "lib/db/DataSet.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"

class TfrmContractorBan;

class TClientTypes : public TModuleWindow {
public:
    TClientTypes();
    ~TClientTypes() override;

    void FormShow() override;
    /// Opens its lists again when Customer Details or another command has closed its transaction, and reads the
    /// drop-down lists again.
    void FormActivate() override;
    void save() override { BitBtnSaveClick(); }
    void FormClose() override;

    /// Posts every list in edit or insert, commits, and reads them again on their rows.
    void BitBtnSaveClick();

    // The three grids' commands.
    void EditPortfolio1Click();
    void InsertNewPortfolio1Click();
    void DeletePortfolio1Click();
    void InsertNewClient1Click();
    void DeleteClient1Click();
    void InsertNewSite1Click();
    void DeleteSite1Click();
    void FilterActiveClients1Click();
    void FilterActiveSites1Click();
    void OpenContractorlist1Click();

    // Those that work on more than one row or leave the window.
    void Copyselectedsettingstomarkedrecords1Click();
    void CreateClientDebtorfromSite1Click();
    void ExportSiteDetails1Click();
    void ReportSiteDetails1Click();

    db::Transaction IB_Transaction;
    db::DataSet IB_QClientType, IB_QClient, IB_QClientSites;
    db::DataSet IB_QCStreet, IB_QCPostal, IB_QSStreet, IB_QSPostal;
    db::DataSet IB_QContacts, IB_QSiteContacts, IB_QWorkOrders, IB_QBans;
    /// Drop-down lists.
    db::DataSet IB_QBuildTypes, IB_QSBuildTypes, IB_QAreas, IB_QZones, IB_QJobCats, IB_QPClients;

private:
    struct Flag;
    /// Every list of the window, in the order in which they open.
    std::vector<db::DataSet*> dataSets();
    forms::TzorvGrid* makePortfolioGrid();
    forms::TzorvGrid* makeClientGrid();
    forms::TzorvGrid* makeSiteGrid();
    forms::Item clientTabs();
    forms::Item siteTabs();
    forms::Item addressBox(const QString& title, db::DataSet& address, bool phones);

    void confirmedToggle(db::DataSet& rows, const QString& table, const Flag& flag);
    void plainToggle(db::DataSet& rows, const QString& column);
    /// The menu with the toggles of the flags that clients and sites share, between its two parts.
    forms::MenuItems withPlainFlags(forms::MenuItems items, db::DataSet& rows, const forms::MenuItems& rest);
    void debtorTypeToggle(db::DataSet& rows);
    void insertPosted(db::DataSet& rows);
    void typeNameOf(QTabWidget& tabs, QWidget& name);
    void deleteRow(db::DataSet& rows, const QString& what, const QStringList& question);
    void removeBans(bool allSites);

    forms::TzorvGrid* portfolios_ = nullptr;
    forms::TzorvGrid* clients_ = nullptr;
    forms::TzorvGrid* sites_ = nullptr;
    forms::TzorvGrid* bans_ = nullptr;
    QTabWidget* clientTabs_ = nullptr;
    QTabWidget* siteTabs_ = nullptr;
    forms::Edit* clientName_ = nullptr;
    forms::Edit* siteName_ = nullptr;
    QLabel* noCategories_ = nullptr;
    QPointer<TfrmContractorBan> banWindow_;
    bool activeClients_ = true;
    bool activeSites_ = true;
};

/// Registers the window.
void installClientTypes();
