#include "QVT/jobs/allocation/AllocationRules.h"

using forms::Kind;
using forms::Message;

namespace {

struct Hold {
    const char* column;
    const char* caption;
    const char* toPhone;
    const char* toAllocate;
    bool adminMayAllocate = false;
};

constexpr Hold Holds[] = {
    {"FLAG1", "Contractor ONHOLD", "is ONHOLD for ALL WORK, cannot proceed.", "is ONHOLD allocation cannot proceed.",
     true},
    {"ONHOLD", "Contractor ONHOLD, THIS CONTRACT", "is ONHOLD for this contract, cannot proceed.",
     "is ONHOLD for this contract allocation, cannot proceed."},
    {"ZONHOLD", "Contractor ONHOLD, THIS ZONE", "is ONHOLD for this zone, cannot proceed.",
     "is ONHOLD for this ZONE, cannot proceed."},
};

QStringList missingDetails(const db::Row& job, const db::Row& contractor) {
    QStringList missing;
    if (contractor["CID"].integer() == 0)
        missing << "Contractor ID missing";
    if (job["ID"].integer() == 0)
        missing << "Job number missing";
    if (contractor["CNAME"].isEmpty())
        missing << "Contractor Name missing";
    return missing;
}

} // namespace

bool hasExpired(const db::Value& expiry, const QDateTime& now) {
    return expiry.isNull() || db::Value(now) > expiry;
}

std::vector<Qualification> lapsedQualifications(const db::Row& job, const db::Row& contractor) {
    std::vector<Qualification> all{{"RISI", "RISI", "TSAREQD", "TSAEXPIRY"},
                                   {"ChemCert", "ChemCert Qualification", "CHEMCERTREQD", "CHEMCERTEXPIRY"}};
    std::erase_if(all, [&](const Qualification& each) {
        return !job[each.requiredColumn].isYes() || !hasExpired(contractor[each.expiryColumn]);
    });
    return all;
}

std::optional<Message> whyNotPhone(const db::Row& contractor) {
    for (const Hold& hold : Holds)
        if (contractor[hold.column].isYes())
            return Message{hold.caption, Kind::Error, {contractor["CNAME"].text(), hold.toPhone}};
    return {};
}

std::optional<Message> whyNotAllocate(const db::Row& job, const db::Row& contractor, bool admin, bool wildcard) {
    if (QStringList missing = missingDetails(job, contractor); !missing.isEmpty())
        return Message{"Details Missing", Kind::Error, missing << "Please attempt allocation again."};
    const QString name = contractor["CNAME"].text();
    for (const Hold& hold : Holds)
        if (contractor[hold.column].isYes() && !(admin && hold.adminMayAllocate))
            return Message{hold.caption, Kind::Error, {name, hold.toAllocate}};
    const auto lapsed = lapsedQualifications(job, contractor);
    if (wildcard || lapsed.empty())
        return {};
    return Message{lapsed[0].name + " required",
                   Kind::Error,
                   {name, lapsed[0].name + " has expired, ", "allocation cannot proceed under shortlist.",
                    "Use wildcard listing and supply a reason for allocation."}};
}

QString allocationComment(const db::Row& job, const AllocationReasons& reasons) {
    QStringList lines;
    if (!reasons.expiry.isEmpty())
        lines << reasons.lapsed + " Expired Allocation Reason: " + reasons.expiry;
    if (reasons.wildcard.isEmpty())
        lines << "Job Allocation:";
    else
        lines << "Wildcard Job Allocation:"
              << "Reason: " + reasons.wildcard;
    return (lines << job["PROBLEM"].text() << job["LOCATION"].text()).join("\r\n");
}
