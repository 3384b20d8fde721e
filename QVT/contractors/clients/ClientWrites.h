// What the portfolio window writes beyond one row of a grid: a client made from a site, bans over all of a client's
// sites, and the words for the server's refusals.
#pragma once

#include "lib/db/Transaction.h"

/// The name of a client made from a site: the client's name, "-" and the site's, cut to 50 characters.
QString clientNameFromSite(const QString& clientName, const QString& siteName);

/// Makes an inactive client under the site's portfolio and an inactive copy of the site under it, with the client's
/// and the site's addresses and contacts (a private contact stays private). All of it or nothing. Returns the client.
qint64 createClientFromSite(db::Transaction& transaction, qint64 client, qint64 site);

/// Where a ban or its removal applies: the site, or every site of its client. A change at every site is committed at
/// once; one at a single site waits for the window's next commit.
struct BanPlace {
    qint64 site;
    qint64 client;
    bool allSites = false;
};
/// Bans the contractor, at every site where he is not banned yet; returns how many rows it added.
int banContractor(db::Transaction& transaction, qint64 contractor, const BanPlace& place);
/// Lifts the contractor's bans; returns how many rows it removed.
int liftBan(db::Transaction& transaction, qint64 contractor, const BanPlace& place);

/// Why the server refused to delete a portfolio, client or site, when it is one of its own reasons; `what` is
/// "portfolio", "client" or "site".
struct Refusal {
    QString caption;
    QStringList lines;
};
std::optional<Refusal> deleteRefusal(db::Connection& connection, const QString& what, const db::Error& error);

/// A work order that the unique key refuses: the client has one with that number already, or a blank one.
std::optional<QString> workOrderRefusal(const db::Error& error);
