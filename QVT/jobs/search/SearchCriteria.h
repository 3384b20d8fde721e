// The criteria of the job search: each is an order of the list and a condition on what was typed.
#pragma once

#include "lib/db/DataSet.h"

struct SearchCriterion {
    enum class Match {
        From, ///< a number: onwards from it, in the list's direction
        Day,
        Start,
        Part,
    };

    QString column;
    Match match;
    QString caption;
    QString laterCaption = caption; ///< on the second and third tab
    bool thenByDate = false;
    bool thenByNumber = false; ///< so that the jobs of one value come in a fixed order, which its index holds
    bool name = false;         ///< sorted as people read names, its small letters before their capitals
};

/// Criterion n is the list's ordering n, counted from 1.
const std::vector<SearchCriterion>& searchCriteria();
std::vector<db::Ordering> searchOrderings();

/// What one tab searches for.
struct SearchTerm {
    int ordering = 1; ///< negative when reversed
    QString text;

    const SearchCriterion& criterion() const { return searchCriteria()[std::abs(ordering) - 1]; }
    /// The text as its criterion takes it. Throws db::BadValue for one that is no number or no date.
    db::Value value() const;
    /// Adds the condition over QVTJOBSEARCH, with the value bound to `parameter`.
    void addTo(db::Conditions& where, const QString& parameter) const;
};
