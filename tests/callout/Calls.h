// An operator at the call-out panel, with the demo data.
#pragma once

#include "QVT/jobs/callout/CalloutData.h"
#include "tests/desk/Desk.h"

#include <gtest/gtest.h>

struct Calls : testing::Test {
    static const db::DataSet& callout() { return dmLocalStore->group<TCalloutData>().IB_QNewCallout; }

    /// The call-out's values, joined by '|'.
    static QString values(const QStringList& columns) {
        QStringList texts;
        for (const QString& column : columns)
            texts << callout()[column].text();
        return texts.join('|');
    }

    template <class Person>
    static void pickSite(Person& person, const QString& search) {
        person.fill("Site:", search).press("F2").press("Return");
    }

    /// From the site on, all that a call-out needs.
    template <class Person>
    static void fillIn(Person& person, const QString& site = "Ashford") {
        pickSite(person, site);
        person.press("F2").press("Return");
        person.fill("Trade:", "pl").press("Return").type("rep\n");
        person.fill("Response:", "2h").press("Return").press("F2").press("Return");
        person.fill("PROBLEM", "Burst pipe").fill("LOCATION", "Foyer");
    }

    QString stored(const QString& columns, qint64 job) {
        return desk.db.lines("SELECT " + columns + " FROM QVTJOB WHERE ID = :ID", {{"ID", job}}).value(0);
    }
    qint64 lastNumber() { return desk.db.value("SELECT GEN_ID(GEN_QVTJOB_ID, 0) FROM RDB$DATABASE").integer(); }

    test::Desk desk{test::Sandbox::Data::Demo};
};
