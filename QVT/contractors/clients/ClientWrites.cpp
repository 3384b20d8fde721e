#include "QVT/contractors/clients/ClientWrites.h"

QString clientNameFromSite(const QString& clientName, const QString& siteName) {
    return (clientName + "-" + siteName).left(50);
}

qint64 createClientFromSite(db::Transaction& transaction, qint64 client, qint64 site) {
    // Only this command's rows go when one statement fails; the window's other edits stay.
    db::Savepoint undo(transaction);
    {
        const db::Row names = transaction.row(
            "SELECT C.NAME CNAME, S.NAME SNAME FROM QVTCLIENTSITES S JOIN QVTCLIENT C ON C.ID = S.FKCLIENT "
            "WHERE S.ID=:SITE AND C.ID=:CLIENT",
            {{"SITE", site}, {"CLIENT", client}});
        const qint64 newClient = transaction.nextId("GEN_QVTCLIENT_ID");
        const qint64 newSite = transaction.nextId("GEN_QVTCLIENTSITES_ID");
        const QString note = "Created for direct billing from site: " + names["SNAME"].text();
        transaction.execute(
            "INSERT INTO QVTCLIENT(ID, FKCLIENTTYPE, FKBUILDTYPE, CACTIVE, NAME, DTYPE, DIRECT, JDETAILSREQ, "
            "CONSARINVOICE, CONSARLIMIT, DRCODE, SAPCODE, EMAIL, USEEMAIL, NOTE) SELECT :NEWID, FKCLIENTTYPE, "
            "FKBUILDTYPE, 'N', :NAME, DTYPE, DIRECT, JDETAILSREQ, CONSARINVOICE, CONSARLIMIT, DRCODE, SAPCODE, EMAIL, "
            "USEEMAIL, :NOTE FROM QVTCLIENT WHERE ID=:ID",
            {{"NEWID", newClient},
             {"NAME", clientNameFromSite(names["CNAME"].text(), names["SNAME"].text())},
             {"NOTE", note},
             {"ID", client}});
        transaction.execute(
            "INSERT INTO QVTCLIENTSITES(ID, SACTIVE, NAME, FKBUILDTYPE, FKAREA, FKZONE, CITY, NOTE, FKCLIENT, "
            "JDETAILSREQ) SELECT :NEWID, 'N', NAME, FKBUILDTYPE, FKAREA, FKZONE, CITY, :NOTE, :FKCLIENT, JDETAILSREQ "
            "FROM QVTCLIENTSITES WHERE ID=:ID",
            {{"NEWID", newSite}, {"NOTE", note}, {"FKCLIENT", newClient}, {"ID", site}});
        for (const QString table : {"QVTADDRESS", "QVTADDRESSSITE"})
            transaction.execute(
                "INSERT INTO " + table +
                    "(FKCLIENT, FKATYPE, STREET1, STREET2, SUBURB, STATE, POSTCODE, MAINPHONE, OTHERPHONE, FAX, "
                    "AHPHONE) SELECT :FKCLIENT, FKATYPE, STREET1, STREET2, SUBURB, STATE, POSTCODE, MAINPHONE, "
                    "OTHERPHONE, FAX, AHPHONE FROM " +
                    table + " WHERE FKCLIENT=:OLDFKCLIENT",
                {{"FKCLIENT", table == "QVTADDRESS" ? newClient : newSite},
                 {"OLDFKCLIENT", table == "QVTADDRESS" ? client : site}});
        // PRIVATE goes with the contact: operators must not see at the new client whom they could not see before.
        transaction.execute(
            "INSERT INTO QVTCONTACT(FKCLIENT, TITLE, FIRSTNAME, LASTNAME, FULLNAME, JOBPOSITION, EMAIL, ISPRIMARY, "
            "PRIVATE, MAINPHONE, FAX, MOBILE, ALTPHONE, HOMEPHONE) SELECT :FKCLIENT, TITLE, FIRSTNAME, LASTNAME, "
            "FULLNAME, JOBPOSITION, EMAIL, ISPRIMARY, PRIVATE, MAINPHONE, FAX, MOBILE, ALTPHONE, HOMEPHONE "
            "FROM QVTCONTACT WHERE FKCLIENT=:OLDFKCLIENT",
            {{"FKCLIENT", newClient}, {"OLDFKCLIENT", client}});
        transaction.execute(
            "INSERT INTO QVTCONTACTSITES(FKCLIENTSITE, TITLE, FIRSTNAME, LASTNAME, FULLNAME, JOBPOSITION, EMAIL, "
            "ISPRIMARY, MAINPHONE, FAX, MOBILE, ALTPHONE, HOMEPHONE) SELECT :FKCLIENTSITE, TITLE, FIRSTNAME, "
            "LASTNAME, FULLNAME, JOBPOSITION, EMAIL, ISPRIMARY, MAINPHONE, FAX, MOBILE, ALTPHONE, HOMEPHONE "
            "FROM QVTCONTACTSITES WHERE FKCLIENTSITE=:OLDFKCLIENT",
            {{"FKCLIENTSITE", newSite}, {"OLDFKCLIENT", site}});
        undo.release();
        return newClient;
    }
}

namespace {

/// The sites that a ban place stands for, as a condition on FKCLIENTSITE.
QString sitesOf(const BanPlace& place) {
    return place.allSites ? "IN (SELECT ID FROM QVTCLIENTSITES WHERE FKCLIENT=:FKCLIENT)" : "=:FKCLIENTSITE";
}

int changeBans(db::Transaction& transaction, const QString& sql, qint64 contractor, const BanPlace& place) {
    const int rows = transaction.execute(
        sql, {{"FKCONTRACTOR", contractor}, {"FKCLIENTSITE", place.site}, {"FKCLIENT", place.client}});
    if (place.allSites)
        transaction.commit();
    return rows;
}

} // namespace

int banContractor(db::Transaction& transaction, qint64 contractor, const BanPlace& place) {
    return changeBans(transaction,
                      "INSERT INTO QVTCONTBANS (FKCONTRACTOR, FKCLIENTSITE) SELECT :FKCONTRACTOR, S.ID "
                      "FROM QVTCLIENTSITES S WHERE S.ID " +
                          sitesOf(place) +
                          " AND NOT EXISTS (SELECT 1 FROM QVTCONTBANS B WHERE B.FKCONTRACTOR=:FKCONTRACTOR "
                          "AND B.FKCLIENTSITE=S.ID)",
                      contractor, place);
}

int liftBan(db::Transaction& transaction, qint64 contractor, const BanPlace& place) {
    return changeBans(transaction,
                      "DELETE FROM QVTCONTBANS WHERE FKCONTRACTOR=:FKCONTRACTOR AND FKCLIENTSITE " + sitesOf(place),
                      contractor, place);
}

std::optional<Refusal> deleteRefusal(db::Connection& connection, const QString& what, const db::Error& error) {
    static const QHash<QString, Refusal> unfinalised{{"portfolio",
                                                      {"Cannot delete portfolio",
                                                       {"There are current (un-finalised) jobs for this portfolio.",
                                                        "Please wait until jobs are finalised before deleting,"}}},
                                                     {"client",
                                                      {"Cannot delete client",
                                                       {"There are current (un-finalised) jobs for this client.",
                                                        "Please wait until jobs are finalised before deleting."}}},
                                                     {"site",
                                                      {"Cannot delete site",
                                                       {"There are current (un-finalised) jobs for this site.",
                                                        "Please wait until jobs are finalised before deleting,"}}}};
    static const QHash<QString, Refusal> reserved{
        {"client",
         {"Cannot delete client", {"Client 830 - QVT Write Off is a reserved Client", "Deletion not possible."}}},
        {"site", {"Cannot delete site", {"Client 8990 - QVT Write Off is a reserved Site", "Deletion not possible."}}}};
    if (unfinalised.contains(what) && connection.raised(error, "JOBS_NOT_FINALISED"))
        return unfinalised[what];
    if (reserved.contains(what) && connection.raised(error, "WRITE_OFF_RESERVED"))
        return reserved[what];
    return std::nullopt;
}

std::optional<QString> workOrderRefusal(const db::Error& error) {
    if (error.constraint() != "UNQ_QVTWORKORDER")
        return std::nullopt;
    return "This client has a work order with that number already, or an empty one. Fill in the work order number "
           "of the new row before you insert another.";
}
