#include "QVT/core/Settings.h"
#include "tests/desk/Desk.h"
#include "tests/support/Process.h"

#include <gtest/gtest.h>

namespace {

struct PortfolioWindow : testing::Test {
    test::Desk desk{test::Sandbox::Data::Demo};

    /// An administrator's start-up opens the window.
    void open() {
        desk.login("ADM", "DBADMIN");
        ASSERT_TRUE(desk.hasGrid("IB_QClientType"));
    }
    test::GridView portfolios() { return desk.grid("IB_QClientType"); }
    test::GridView clients() { return desk.grid("IB_QClient"); }
    test::GridView sites() { return desk.grid("IB_QClientSites"); }
    db::Value value(const QString& sql) { return desk.db.value(sql); }
    /// Goes to the client, whatever its portfolio.
    void toClient(qint64 client) {
        portfolios().select("ID", value(QString("SELECT FKCLIENTTYPE FROM QVTCLIENT WHERE ID=%1").arg(client)));
        clients().select("ID", client);
    }
};

} // namespace

TEST_F(PortfolioWindow, AReservedClientIsRefusedInWordsAndAnEditMadeBeforeItSurvives) {
    open();
    desk.screenshot("portfolio-administration");
    toClient(1000);
    desk.tab("Notes", 0).fill("NOTE", "Ring the registry first");
    toClient(830);
    clients().popup("Delete Client");
    desk.expectDialog("Confirm").says("Delete Client?").answer("Yes");
    desk.expectDialog("Cannot delete client")
        .says("Client 830 - QVT Write Off is a reserved Client")
        .says("Deletion not possible.")
        .answer("OK");
    EXPECT_EQ(value("SELECT COUNT(*) FROM QVTCLIENT WHERE ID=830"), 1);
    clients().popup("Save");
    EXPECT_EQ(value("SELECT NOTE FROM QVTCLIENT WHERE ID=1000"), "Ring the registry first");
}

TEST_F(PortfolioWindow, ASiteWithAnOpenJobStaysAndAnyOtherRefusalIsShown) {
    const qint64 busy =
        value("SELECT FIRST 1 FKCLIENTSITE FROM QVTJOB WHERE FINALISED IS NULL AND FKCLIENT=1000").integer();
    const qint64 idle = value("SELECT FIRST 1 ID FROM QVTCLIENTSITES S WHERE FKCLIENT=1000 AND NOT EXISTS (SELECT 1 "
                              "FROM QVTJOB WHERE FKCLIENTSITE=S.ID AND FINALISED IS NULL)")
                            .integer();
    desk.db.execute("CREATE EXCEPTION QVTNODELETE 'not today'");
    desk.db.execute(QString("CREATE TRIGGER QVTNODELETE FOR QVTCLIENTSITES BEFORE DELETE AS BEGIN IF (OLD.ID = %1) "
                            "THEN EXCEPTION QVTNODELETE; END")
                        .arg(idle));
    desk.db.execute("GRANT USAGE ON EXCEPTION QVTNODELETE TO TRIGGER QVTNODELETE");
    open();
    toClient(1000);
    for (const qint64 site : {busy, idle}) {
        sites().select("ID", site).popup("Delete Site");
        desk.expectDialog("Confirm").says("There is NO UNDO from this feature").answer("Yes");
        desk.expectDialog("Cannot delete site")
            .says(site == busy ? "There are current (un-finalised) jobs for this site." : "not today")
            .answer("OK");
        EXPECT_EQ(value(QString("SELECT COUNT(*) FROM QVTCLIENTSITES WHERE ID=%1").arg(site)), 1);
        EXPECT_GE(sites().find("ID", site), 0) << "the list still shows it";
    }
}

TEST_F(PortfolioWindow, NewClientsGetAPostalAddressAndNewSitesBoth) {
    open();
    portfolios().select("ID", 200);
    clients().popup("Insert New Client");
    const qint64 client = clients().dataSet().id();
    desk.tab("Miscellaneous", 0).fill("Building Name:", "Kelbo Coroners");
    sites().popup("Insert New Site");
    clients().popup("Save");
    EXPECT_EQ(desk.db.lines(QString("SELECT FKATYPE FROM QVTADDRESS WHERE FKCLIENT=%1").arg(client)),
              QStringList{"20"});
    EXPECT_EQ(value(QString("SELECT NAME FROM QVTCLIENT WHERE ID=%1").arg(client)), "Kelbo Coroners");
    EXPECT_EQ(desk.db.lines(QString("SELECT A.FKATYPE FROM QVTADDRESSSITE A JOIN QVTCLIENTSITES S ON S.ID = A.FKCLIENT "
                                    "WHERE S.FKCLIENT=%1 ORDER BY 1")
                                .arg(client)),
              (QStringList{"10", "20"}));
    EXPECT_EQ(desk.db.lines(QString("SELECT TSAREQD, PHOTOREQD, CHEMCERTREQD FROM QVTCLIENTSITES WHERE FKCLIENT=%1")
                                .arg(client)),
              QStringList{"N|N|N"});
}
