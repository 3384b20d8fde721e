// What leaves the portfolio window about a client's sites: the CSV export and the "Site Details" listing.
#pragma once

#include "lib/report/Report.h"

/// Every site of the client :FKCLIENT, active or not, by name, with its bans and its first primary and other contact.
extern const QString SiteExportSql;

/// The addresses, phones and contacts of every site of the client.
report::Report TrptSiteDetails(qint64 client);
