// The road of one call-out, from the phone to the finance system. Three people take it under their own logins, by keys
// and menus alone; on the demo data travel() takes it whole, and a road from an empty database takes its steps one by
// one between its own.
#pragma once

#include "tests/desk/Desk.h"

namespace test {

/// What the people type on the way.
struct Call {
    QString site = "Ashford";
    QString caller; ///< without one, the site's first contact
    QString orderNo = "PO-4471";
    QString problem = "Burst pipe under the basin, water on the floor";
    QString location = "Ground floor, public toilets";
    QString docket = "A-1077";
    QString workDone = "Replaced the burst section and tested";
    QString batchNote = "Weekly run";
    QString trade = "pl";
    QString workType = "rep";
    qint64 contractor = 3000; ///< whom the operator picks in the allocation
    QString amount = "215";
    /// Schedule item codes and quantities, in the order typed.
    std::vector<std::pair<QString, QString>> items{{"MF", "1"}, {"LN", "1.5"}};
};

class Road : public Desk {
public:
    /// Leaves its screenshots and documents in that folder of the build.
    explicit Road(const QString& folder, Sandbox::Data data = Sandbox::Data::Demo);

    /// Every step, in order.
    void travel(const Call& call);

    /// Those columns of the job, joined by '|'.
    QString stored(const QString& columns);
    /// The job's documents as text, with single blanks.
    QString purchaseOrder() const;
    QString rcti() const;
    QString taxInvoice();
    /// The mails whose subject or attachment names the job or its tax invoice.
    QList<ReceivedMail> jobMails();

    qint64 job = 0;

    // The steps, each at the desk of whoever is logged in.
    void logCall(const Call& call);
    void allocate(const Call& call);
    void attendAndComplete();
    void enterInvoice(const Call& call);
    void authorise();
    void batch(const Call& call);
    void check();
    void pay();
    void bill();
    void upload(const QString& command, const QString& name);
    void seeFinalised();
    void keepDocuments();

    void tabTo(const QString& field, const QString& key = "Tab");
    /// Moves the focused grid to that row with the arrow keys.
    void arrowTo(const QString& column, const db::Value& value);
    /// A numbered screenshot in the road's folder.
    QString picture(const QString& name);
    QString taxInvoiceName();
    QDir folder() const { return folder_; }

private:
    QDir folder_;
    int pictures_ = 0;
};

} // namespace test
