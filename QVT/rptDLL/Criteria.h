// The filters of the report options dialog as plain values, and what they become: the conditions of a report's query,
// the criteria printed under it, and the lines of a saved report definition.
#pragma once

#include "lib/db/Row.h"

#include <QDate>
#include <QStringList>

namespace rpt {

/// A ticked row of a pick list: its key, and its code and text as the list shows them.
struct Picked {
    qint64 id = 0;
    QString code;
    QString text;
};

/// A pick list under its "All" box.
struct Pick {
    bool all = true;
    std::vector<Picked> ticked;

    bool has(qint64 id) const;
};

enum DateChoice { AllDates, SelectDates, ThisWeek, LastWeek, ThisMonth, LastMonth, TypedDates };

struct Filters {
    int report = 0;
    bool allJobs = true;
    int jobFrom = 9000000;
    int jobTo = 9000000;
    int hours = 0; ///< 0 all, 1 normal, 2 after hours
    QTime start{7, 0};
    QTime finish{16, 0};
    // The items chosen besides the "All" item; none, or the "All" item chosen, means all.
    QStringList trades, categories, workOrders, operators;
    bool allTrades = true, allCategories = true, allWorkOrders = true, allOperators = true;
    int dateSelection = 0;
    int jobStatus = 8;
    int clientType = 0;
    int auditType = 0;
    bool auditAll = true, auditNonConformance = true, auditClosed = true;
    int dates = SelectDates;
    QDate from = QDate::currentDate();
    QDate to = QDate::currentDate().addDays(1);
    Pick portfolios, clients, sites, contractors, vouchers, zones, responses;
    bool allSources = true;
    int callSource = 0;
};

/// One line of the conditions: a condition, or "(", "OR" and ")", which make an OR-group. Values are parameters.
struct WhereItem {
    QString sql;
    db::Params params;
};

struct Criteria {
    std::vector<WhereItem> where;
    QStringList criteria;
    QStringList definition;
    QStringList refusals; ///< the messages of filters that are on with nothing ticked
    bool ok() const { return refusals.isEmpty(); }
};

/// `today` stands for the date of the run.
Criteria buildCriteria(const Filters& filters, QDate today = QDate::currentDate());

/// The items joined with AND, groups with OR, their parameters named W1, W2, ... in order; empty for no items.
struct WhereClause {
    QString sql;
    db::Params params;
};
WhereClause whereClause(const std::vector<WhereItem>& items);

/// A date as the criteria print it: "Mar 5, 2026", in English whatever the machine's language.
QString written(QDate date);

/// The texts of the dialog's choices, in their order.
extern const QStringList dateSelections;
extern const QStringList jobStatuses;
extern const QStringList callSources;

} // namespace rpt
