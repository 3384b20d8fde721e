#include "QVT/jobs/actions/ApprovalNumber.h"
#include "QVT/jobs/actions/JobActions.h"
#include "QVT/jobs/allocation/AllocationRules.h"
#include "QVT/jobs/allocation/ContractorContact.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

TEST(AllocationRules, RefusalsComeInOrder) {
    const QDate past = QDate::currentDate().addDays(-1), future = past.addDays(9);
    const db::Row job = db::Row::of({{"ID", 1}, {"TSAREQD", "Y"}, {"CHEMCERTREQD", "Y"}});
    const struct {
        QString holds; // all work, contract, zone
        QDate risi, chemCert;
        bool admin, wildcard;
        QString caption;
    } cases[] = {
        {"YYY", past, past, false, true, "Contractor ONHOLD"},
        {"YYY", past, past, true, false, "Contractor ONHOLD, THIS CONTRACT"},
        {"NNY", past, past, true, true, "Contractor ONHOLD, THIS ZONE"},
        {"NNN", {}, past, true, false, "RISI required"},
        {"NNN", future, past, false, false, "ChemCert Qualification required"},
        {"NNN", past, past, false, true, ""},
        {"YNN", future, future, true, false, ""},
    };
    for (const auto& each : cases) {
        const db::Row contractor = db::Row::of({{"CID", 2},
                                                {"CNAME", "A & B"},
                                                {"FLAG1", each.holds.mid(0, 1)},
                                                {"ONHOLD", each.holds.mid(1, 1)},
                                                {"ZONHOLD", each.holds.mid(2, 1)},
                                                {"TSAEXPIRY", each.risi},
                                                {"CHEMCERTEXPIRY", each.chemCert}});
        EXPECT_EQ(whyNotAllocate(job, contractor, each.admin, each.wildcard).value_or(forms::Message{}).caption,
                  each.caption);
    }
    EXPECT_EQ(whyNotAllocate(job, {}, true, true)->lines.join('|'),
              "Contractor ID missing|Contractor Name missing|Please attempt allocation again.");
}

TEST(AllocationRules, EstimateAndApprovalToggleOnlyAnOpenJob) {
    for (const QString each : {"D:E:A", ":E:A", "E:D:A", "A:E:D", "I:I:I", "P:P:P", "V:V:V"}) {
        const QString current = each.section(':', 0, 0);
        EXPECT_EQ(current + ':' + toggledStatus(current, "E") + ':' + toggledStatus(current, "A"), each);
    }
}

TEST(AllocationRules, AgesAndApprovalNumbers) {
    constexpr int day = 86400;
    const std::pair<int, QString> ages[] = {{750, "12 min"},       {5400, "1.50 hrs"},      {7 * day - 1, "6 days"},
                                            {10 * day, "1.4 wks"}, {45 * day, "1.5 mnths"}, {365 * day, ">1 year"}};
    for (const auto& [seconds, age] : ages)
        EXPECT_EQ(alertAge(seconds), age);
    EXPECT_EQ(approvalNumber("EA", 20), "EA0000020");
    EXPECT_EQ(approvalNumber("WA", 123456780), "WA123456780");
}
