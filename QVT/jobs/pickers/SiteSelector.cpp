#include "QVT/jobs/pickers/SiteSelector.h"

#include "QVT/core/LocalStore.h"
#include "QVT/core/Settings.h"
#include "QVT/dispatch/JobReports.h"
#include "QVT/jobs/pickers/UseCounts.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

#include <QStackedWidget>

using namespace forms;

namespace {

const QString selectSites = R"(
    SELECT S.ID, S.FKCLIENT, S.NAME, S.SACTIVE, S.USECOUNT, S.NOTE,
        S.TSAREQD, S.CHEMCERTREQD, S.PHOTOREQD, S.EURFLAG, S.SEALEDFLAG,
        COALESCE(S.NAME, '') || COALESCE(' ' || (SELECT DESCRIPTION FROM QVTBUILDTYPE WHERE ID = S.FKBUILDTYPE), '')
            || COALESCE(' (' || NULLIF(S.CITY, '') || ')', '') DESCRIPTION,
        (SELECT FIRST 1 TRIM(COALESCE(STREET1, '') || ' ' || COALESCE(SUBURB, '')) FROM QVTADDRESSSITE
            WHERE FKCLIENT = S.ID AND FKATYPE = 10 ORDER BY ID + 0) STREET1,
        (SELECT FIRST 1 WORKORDER FROM QVTWORKORDER WHERE FKCLIENT = S.FKCLIENT ORDER BY ID + 0) WORKORDER,
        (SELECT FIRST 1 MARGIN FROM QVTWORKORDER WHERE FKCLIENT = S.FKCLIENT ORDER BY ID + 0) MARGIN,
        (SELECT COUNT(*) FROM QVTJOB WHERE FKCLIENTSITE = S.ID
            AND CALLDATE > CURRENT_TIMESTAMP - CAST(:PREVIOUSJOBDAYS AS INTEGER)) RECENTJOBCOUNT,
        C.NAME CLIENTNAME, C.DTYPE, P.DESCRIPTION CLIENTTYPE,
        P.ORDNODESCRIPTION, P.ORDNOMANDATORY, P.EVENTNODESCRIPTION, P.EVENTNOMANDATORY
    FROM QVTCLIENTSITES S
    LEFT JOIN QVTCLIENT C ON C.ID = S.FKCLIENT
    LEFT JOIN QVTCLIENTTYPE P ON P.ID = C.FKCLIENTTYPE
    WHERE %1
    ORDER BY S.USECOUNT DESC NULLS LAST, S.NAME)";

constexpr auto sitesFound =
    "S.SACTIVE = 'Y' AND (UPPER(S.NAME) STARTING WITH UPPER(:SPARAM) OR CAST(S.ID AS VARCHAR(20)) CONTAINING :CPARAM)";

std::function<void(db::Conditions&)> activeForOperators(const char* condition) {
    return [condition](db::Conditions& where) { where.addIf(dmLocalStore->roleIs(Role::Operator), condition); };
}

} // namespace

TSitePicker::TSitePicker(db::DataSet& job, const QString& search)
    : TPicker("Site Selection", job, "Site_Selection"),
      IB_QClientType(job.transaction(), "IB_QClientType",
                     "SELECT ID, CODE, DESCRIPTION, PACTIVE FROM QVTCLIENTTYPE ORDER BY CODE"),
      IB_QClient(job.transaction(), "IB_QClient",
                 "SELECT ID, CODE, NAME FROM QVTCLIENT WHERE FKCLIENTTYPE = :ID AND CACTIVE = 'Y' ORDER BY CODE"),
      IB_QClientSite(job.transaction(), search.isEmpty() ? "IB_QClientSite" : "IB_QSiteSearch",
                     selectSites.arg(search.isEmpty() ? "S.FKCLIENT = :ID" : sitesFound)),
      levels_{new TPickList(IB_QClientType, {"CODE", "DESCRIPTION"}), new TPickList(IB_QClient, {"CODE", "NAME"}),
              new TPickList(IB_QClientSite, {"DESCRIPTION", "ID"})},
      pages_(new QStackedWidget),
      searching_(!search.isEmpty()) {
    IB_QClientType.conditions(activeForOperators("PACTIVE = 'Y'"));
    IB_QClientSite.conditions(activeForOperators("S.SACTIVE = 'Y'"));
    IB_QClientSite.setParam("PREVIOUSJOBDAYS", settings.PreviousJobDays);
    IB_QClientSite.afterScroll.connect([this] { showSiteHeading(); });

    addColumns();
    for (const Level level : {Portfolios, Clients, Sites}) {
        pages_->addWidget(levels_[level]);
        takeOnEnter(&grid(level), [this, level] { stepDown(level); });
        onKey(&grid(level), "Esc", [this, level] { stepUp(level); });
    }
    levels_[Portfolios]->setHeading("Client Type/Portfolio");
    Item(pages_).attachTo(this);
    resize(680, 460);

    if (searching_)
        IB_QClientSite.open({{"SPARAM", search}, {"CPARAM", search}});
    else
        IB_QClientType.open();
    showLevel(searching_ ? Sites : Portfolios);
}

void TSitePicker::addColumns() {
    grid(Portfolios).column("CODE", "Code", 110);
    grid(Portfolios).column("DESCRIPTION", "Portfolio").stretch();
    grid(Clients).column("CODE", "Code", 110);
    grid(Clients).column("NAME", "Client").stretch();
    grid(Sites).column("ID", "Site No", 65);
    grid(Sites).column("DESCRIPTION", "Site").stretch();
    grid(Sites).column("STREET1", "Address", 250);
}

void TSitePicker::showLevel(Level level) {
    pages_->setCurrentIndex(level);
    grid(level).setFocus();
}

void TSitePicker::showSiteHeading() {
    levels_[Sites]->setHeading(searching_
                                   ? IB_QClientSite["CLIENTTYPE"].text() + "  >  " + IB_QClientSite["CLIENTNAME"].text()
                                   : IB_QClientType["DESCRIPTION"].text() + "  >  " + IB_QClient["NAME"].text());
}

void TSitePicker::stepDown(Level level) {
    if (level == Portfolios) {
        IB_QClient.open({{"ID", IB_QClientType.id()}});
        levels_[Clients]->setHeading(IB_QClientType["DESCRIPTION"].text());
        showLevel(Clients);
    } else if (level == Clients) {
        IB_QClientSite.open({{"ID", IB_QClient.id()}});
        showSiteHeading();
        levels_[Sites]->showSearchOf(*levels_[Clients]);
        showLevel(Sites);
    } else if (take(db::Row(IB_QClientSite.row()))) {
        closeWith(Chosen);
    }
}

void TSitePicker::stepUp(Level level) {
    if (level == Portfolios || searching_)
        return closeWith(NothingChosen);
    grid(level).dataSet()->close();
    showLevel(Level(level - 1));
}

void TSitePicker::writeSite(const db::Row& site) {
    TargetDataset.set({{"FKCLIENTSITE", site["ID"]},
                       {"FKCLIENT", site["FKCLIENT"]},
                       {"NAMESITE", site["DESCRIPTION"]},
                       {"NAMECLIENT", site["CLIENTNAME"]},
                       {"DEBTORTYPE", site["DTYPE"]},
                       {"WORKORDER", site["WORKORDER"]},
                       {"JOBPERCENT", site["MARGIN"]}});
}

TSiteSelector::TSiteSelector(db::DataSet& callout, const QString& search) : TSitePicker(callout, search) {
    grid(Portfolios).setColumnWidths(settings.GridSite2Cols);
    grid(Clients).setColumnWidths(settings.GridSite3Cols);
    grid(Sites).setColumnWidths(settings.GridSite4Cols);
}

bool TSiteSelector::take(const db::Row& site) {
    dmLocalStore->group<TUseCounts>().IncrementSiteUseCount(site["ID"].integer());
    writeSite(site);
    for (const char* flag : {"TSAREQD", "CHEMCERTREQD", "EURFLAG"})
        TargetDataset.set(flag, db::yesNo(site[flag].isYes()));
    TargetDataset.set("PHOTOREQ", db::yesNo(site["PHOTOREQD"].isYes()));
    if (site["SEALEDFLAG"].isYes())
        TargetDataset.set("PROBLEM", site["NOTE"]);
    site_ = site;
    return true;
}

void TSiteSelector::FormClose() {
    settings.GridSite2Cols = grid(Portfolios).columnWidths();
    settings.GridSite3Cols = grid(Clients).columnWidths();
    settings.GridSite4Cols = grid(Sites).columnWidths();
}

TSiteSmlSelector::TSiteSmlSelector(db::DataSet& JobDataset) : TSitePicker(JobDataset, {}) {
    grid(Portfolios)["DESCRIPTION"].bar(Edge::Right, 0, Qt::red, negated(isYes("PACTIVE")));
    grid(Sites)["DESCRIPTION"].bar(Edge::Right, 0, Qt::red, negated(isYes("SACTIVE")));
}

bool TSiteSmlSelector::take(const db::Row& site) {
    const db::DataSet& job = TargetDataset;
    if (confirm("Print Job Details", {"Print Job Details prior to change?"}))
        PrintJobDetails(job.id());
    if (!confirm("Modify Site/Debtor",
                 {"You are about to modify the site/debtor", "For Job: " + job["ID"].text() + " ?",
                  "Debtor was: " + job["NAMECLIENT"].text(), "Site was: " + job["NAMESITE"].text(), "Change to.....",
                  "Debtor to be: " + site["CLIENTNAME"].text(), "Site to be: " + site["DESCRIPTION"].text(),
                  "There is no undo... Continue?"}))
        return false;
    writeSite(site);
    return true;
}
