// AC1 at the invoicing window, with the demo data.
#pragma once

#include "tests/desk/Desk.h"

#include <gtest/gtest.h>

struct Invoicing : testing::Test {
    Invoicing() { desk.login("AC1", "ACCOUNTS"); }

    test::GridView jobs() { return desk.grid("IB_QJobsAccounts"); }
    test::GridView invoice() { return desk.grid("IB_QJobInvoices"); }
    test::GridView items() { return desk.grid("IB_QInvDetails"); }
    test::GridView job(qint64 id) { return jobs().select("ID", id); }
    /// The rows' values, joined by '|' and ';'.
    std::string stored(const QString& sql) { return desk.db.lines(sql).join(';').toStdString(); }

    test::Desk desk{test::Sandbox::Data::Demo};
};
