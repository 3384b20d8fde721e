// The data sets behind a contractor frame: one contractor and all that hangs on him. All are on IB_TransactionAdmin.
#pragma once

#include "lib/db/DataSet.h"

struct TContractorData {
    TContractorData();

    void open(qint64 contractorId);
    /// Opens on the contractor whose id is in that column of the list's current row, and moves with the list.
    void follow(db::DataSet& list, const QString& column = "ID");

    db::DataSet IB_QContractorDetails, IB_QCompanyType, IB_QContractType;
    db::DataSet IB_QContactContractor, IB_QContAlerts, IB_QTPAddress, IB_QTSAddress, IB_QContLocations;
    /// All active insurances; workers' compensation; public liability.
    db::DataSet IB_QContractorIns, IB_QContractorInsWC, IB_QContractorInsPL;
    db::DataSet IB_QCertificates, IB_QChemCertificates, IB_QCurrentContracts;
    db::DataSet IB_QIncompleteJobs, IB_QCompleteJobs, IB_QContComments, IB_QContResponses, IB_QContBans;

private:
    void describeRecord();
    void describeInsurances();
    void describeJobs();
    void describeHistory();
    /// Makes it a detail of the contractor, opened with him.
    db::DataSet& detail(db::DataSet& dataSet, const QString& sql, const QString& link = "FKCONTRACTOR");
    /// A detail that is kept by those who keep the master data.
    db::DataSet& masterDetail(db::DataSet& dataSet, const QString& table, const QString& sql);
    void openDetails();

    std::vector<db::DataSet*> details_;
};
