#include "QVT/jobs/search/SearchCriteria.h"

#include "lib/forms/TypedDate.h"

using enum SearchCriterion::Match;

const std::vector<SearchCriterion>& searchCriteria() {
    static const std::vector<SearchCriterion> criteria{
        {"ID", From, "JobNo"},
        {"CALLDATE", Day, "CallDate"},
        {.column = "CALLERNAME", .match = Part, .caption = "CallerName", .thenByDate = true},
        {"ORDERNO", Start, "Client Order No", "Client Order no"},
        {"CLIENTORDNO", Start, "Event No"},
        {.column = "CNAME", .match = Part, .caption = "Contractor", .thenByDate = true},
        {.column = "NAMESITE", .match = Start, .caption = "Site", .thenByDate = true, .name = true},
        {.column = "OPERATOR", .match = Start, .caption = "Operator", .thenByDate = true},
        {"FMWEBNO", Start, "ROZuzNo"},
        {"SYSCALLNO", From, "CallID", "CallNo"},
        {"SYSJOBNO", From, "JobID", "JobNo"},
        {.column = "CLIENTNAME", .match = Part, .caption = "Client", .thenByDate = true},
        {.column = "CLIENTPORTFOLIO", .match = Part, .caption = "Portfolio", .thenByDate = true},
        {.column = "TRADE", .match = Part, .caption = "Trade", .thenByNumber = true},
    };
    return criteria;
}

std::vector<db::Ordering> searchOrderings() {
    std::vector<db::Ordering> orderings;
    for (const SearchCriterion& each : searchCriteria()) {
        const QString clause = each.column + (each.thenByDate     ? "%1, CALLDATE%1"
                                              : each.thenByNumber ? "%1, ID%1"
                                                                  : "%1");
        orderings.push_back({each.column, clause.arg(""), clause.arg(" DESC")});
    }
    return orderings;
}

db::Value SearchTerm::value() const {
    const QString typed = text.trimmed();
    if (criterion().match == From)
        return typed.isEmpty() ? 0 : db::Value(typed).integer();
    if (typed.isEmpty())
        return {};
    if (criterion().match != Day)
        return text.toUpper();
    const QDate day = forms::parseTypedDate(typed);
    if (!day.isValid())
        throw db::BadValue('\'' + typed + "' is not a valid date");
    return day;
}

void SearchTerm::addTo(db::Conditions& where, const QString& parameter) const {
    const db::Value wanted = value();
    if (wanted.isNull())
        return;
    // The casts let a value be larger than the column that it is compared with.
    const auto condition = [&]() -> QString {
        switch (criterion().match) {
        case From: return ordering > 0 ? "%1 >= CAST(:%2 AS BIGINT)" : "%1 <= CAST(:%2 AS BIGINT)";
        case Day: return "CAST(%1 AS DATE) = :%2";
        case Start: return "UPPER(%1) STARTING WITH CAST(:%2 AS VARCHAR(255))";
        case Part: break;
        }
        return "%1 CONTAINING CAST(:%2 AS VARCHAR(255))";
    };
    where.add(condition().arg(criterion().column, parameter), {{parameter, wanted}});
    // What starts with the capitals sorts after them, so the index of the order can begin there instead of at the
    // first job: by the byte, no character's capital sorts after it; among names, no small letter comes after its
    // capital.
    if (criterion().match == Start && ordering > 0)
        where.add(
            QString(criterion().name ? "%1 >= LOWER(CAST(:%2 AS VARCHAR(255)))" : "%1 >= CAST(:%2 AS VARCHAR(255))")
                .arg(criterion().column, parameter + "FROM"),
            {{parameter + "FROM", wanted}});
}
