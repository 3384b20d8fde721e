// The data sets behind a customer frame: clients, with their addresses, contacts and sites. All are on
// IB_TransactionAdmin.
#pragma once

#include "lib/db/DataSet.h"

struct TCustomerData {
    TCustomerData();

    /// The active clients of the active portfolios.
    void openAll();
    /// That client alone, active or not, on that site.
    void open(qint64 clientId, qint64 siteId);

    db::DataSet IB_QClients, IB_QCSAddress, IB_QCPAddress, IB_QCContacts;
    db::DataSet IB_QCSites, IB_QAddress10, IB_QAddress20, IB_QSContacts;
    db::DataSet IB_QClientTypes, IB_QBuildType, IB_QSBuildType, IB_QSZoneType, IB_QSAreaType;

private:
    void openClients(const QString& condition, const db::Params& params);
};
