#include "tests/desk/Desk.h"

#include <gmock/gmock.h>

using namespace test;
using namespace testing;

TEST(GLCodes, OverridesAreAddedEditedAndDeleted) {
    Desk desk(Sandbox::Data::Demo);
    const auto open = [&]() -> Driver& { return desk.menu("File > System Administration > Edit GL Codes"); };
    const auto stored = [&] { return desk.db.lines("SELECT WORKORDER, APGLCODE FROM QVTGLCODE ORDER BY ID"); };
    desk.login("ADM", "DBADMIN");

    open().grid("IB_QWorkOrders").select("WORKORDER", "JUS-UR").doubleClick();
    desk.grid("IB_QOverrides").fill("APGLCODE", "lost");
    desk.screenshot("gl-codes");
    desk.grid("IB_QWorkOrders").popup("Insert WorkOrder").expectDialog("Duplicate Workorder").answer();
    desk.fill("AP Code", "cancelled").click("Cancel");
    EXPECT_THAT(stored(), ElementsAre("|510100", "HLT-UR|510200", "JUS-UR|"));

    open().grid("IB_QOverrides").select("WORKORDER", "HLT-UR").popup("Delete WorkOrder");
    desk.expectDialog("Delete Override").answer("OK").grid("IB_QOverrides").fill("APGLCODE", "77");
    desk.fill("AP Code", "4711").click("Save & Close");
    EXPECT_THAT(stored(), ElementsAre("|4711", "JUS-UR|77"));

    desk.db.execute("ALTER TABLE QVTGLCODE ADD CONSTRAINT NO_SCHOOLS CHECK (WORKORDER<>'EDU-UR')");
    open().expectException("NO_SCHOOLS").grid("IB_QWorkOrders").select("WORKORDER", "EDU-UR").doubleClick();
    desk.expectDialog().answer().click("Cancel");
}
