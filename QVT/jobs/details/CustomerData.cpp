#include "QVT/jobs/details/CustomerData.h"

#include "QVT/core/LocalStore.h"

namespace {

db::DataSet query(const QString& name, const QString& sql) {
    return {dmLocalStore->IB_TransactionAdmin, name, sql};
}

db::DataSet lookupList(const QString& name, const QString& table) {
    return query(name, "SELECT ID, DESCRIPTION FROM " + table + " ORDER BY DESCRIPTION");
}

// A site's addresses name their site in FKCLIENT too.
void holdAddress(db::DataSet& address, const QString& table, int type, db::DataSet& owner) {
    address.setSql(QString("SELECT * FROM %1 WHERE FKATYPE=%2 ORDER BY ID").arg(table).arg(type))
        .writes(table)
        .defaults({{"FKATYPE", type}})
        .link(owner, {{"FKCLIENT", "ID"}});
}

} // namespace

TCustomerData::TCustomerData()
    : IB_QClients(
          query("IB_QClients", "SELECT ID, FKCLIENTTYPE, FKBUILDTYPE, NAME, NOTE FROM QVTCLIENT ORDER BY NAME")),
      IB_QCSAddress(query("IB_QCSAddress", {})),
      IB_QCPAddress(query("IB_QCPAddress", {})),
      IB_QCContacts(query("IB_QCContacts", "SELECT * FROM QVTCONTACT ORDER BY FULLNAME")),
      IB_QCSites(query("IB_QCSites", R"(
          SELECT ID, FKCLIENT, FKBUILDTYPE, FKZONE, FKAREA, NAME, NOTE, SACTIVE, JDETAILSREQ, TSAREQD, PHOTOREQD, SURVEY,
              NAME || COALESCE(' ' || (SELECT DESCRIPTION FROM QVTBUILDTYPE WHERE ID = S.FKBUILDTYPE), '')
                  || COALESCE(' (' || NULLIF(CITY, '') || ')', '') FULLNAME
          FROM QVTCLIENTSITES S ORDER BY NAME)")),
      IB_QAddress10(query("IB_QAddress10", {})),
      IB_QAddress20(query("IB_QAddress20", {})),
      IB_QSContacts(
          query("IB_QSContacts", "SELECT C.*, FULLNAME || '' CFULLNAME FROM QVTCONTACTSITES C ORDER BY FULLNAME")),
      IB_QClientTypes(lookupList("IB_QClientTypes", "QVTCLIENTTYPE")),
      IB_QBuildType(lookupList("IB_QBuildType", "QVTBUILDTYPE")),
      IB_QSBuildType(lookupList("IB_QSBuildType", "QVTBUILDTYPE")),
      IB_QSZoneType(lookupList("IB_QSZoneType", "QVTZONE")),
      IB_QSAreaType(lookupList("IB_QSAreaType", "QVTAREA")) {
    IB_QClients.writes("QVTCLIENT");
    holdAddress(IB_QCSAddress, "QVTADDRESS", 10, IB_QClients);
    holdAddress(IB_QCPAddress, "QVTADDRESS", 20, IB_QClients);
    IB_QCContacts.writes("QVTCONTACT")
        .writesWith({}, {}, "EXECUTE PROCEDURE QVTDELETECONTACT('QVTCONTACT', :ID)")
        .idsFrom("GEN_QVTCONTACT_ID")
        .link(IB_QClients, {{"FKCLIENT", "ID"}});

    IB_QCSites.writes("QVTCLIENTSITES").link(IB_QClients, {{"FKCLIENT", "ID"}});
    holdAddress(IB_QAddress10, "QVTADDRESSSITE", 10, IB_QCSites);
    holdAddress(IB_QAddress20, "QVTADDRESSSITE", 20, IB_QCSites);
    IB_QSContacts.writes("QVTCONTACTSITES")
        .writesWith({}, {}, "EXECUTE PROCEDURE QVTDELETECONTACT('QVTCONTACTSITES', :ID)")
        .idsFrom("GEN_QVTCONTACTSITES_ID")
        .link(IB_QCSites, {{"FKCLIENTSITE", "ID"}});
}

void TCustomerData::openAll() {
    openClients("CACTIVE='Y' AND FKCLIENTTYPE IN (SELECT ID FROM QVTCLIENTTYPE WHERE PACTIVE='Y')", {});
}

void TCustomerData::open(qint64 clientId, qint64 siteId) {
    openClients("ID=:CLIENT", {{"CLIENT", clientId}});
    IB_QCSites.locate("ID", siteId);
}

void TCustomerData::openClients(const QString& condition, const db::Params& params) {
    IB_QClients.conditions([=](db::Conditions& where) { where.add(condition, params); }).refresh();
    for (db::DataSet* each :
         {&IB_QCSAddress, &IB_QCPAddress, &IB_QCContacts, &IB_QClientTypes, &IB_QBuildType, &IB_QCSites,
          &IB_QSBuildType, &IB_QSZoneType, &IB_QSAreaType, &IB_QAddress10, &IB_QAddress20, &IB_QSContacts})
        each->open();
}
