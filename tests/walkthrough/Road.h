// The road of one call-out, from the phone to the finance system, with the administrator before it and the manager
// after. Each person takes it under his own login, by keys and menus alone; on the demo data travel() takes it whole,
// and a road from an empty database takes its steps one by one between its own.
#pragma once

#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"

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
    qint64 contractor =
        demo::contractor::anchor; ///< whom the operator picks in the allocation; 0 takes the one whose turn it is
    QString amount = "215";
    /// Schedule item codes and quantities, in the order typed.
    std::vector<std::pair<QString, QString>> items{{"MF", "1"}, {"LN", "1.5"}};
};

/// Someone whom the administrator adds to the logins.
struct Person {
    QString code;
    QString role; ///< granted beside MANAGER, which every login holds
    QString first;
    QString last;
    QString password; ///< his own, chosen at his first login
};

/// The operator whom the administrator adds on the way.
inline const Person NewOperator{"OP3", "OPERATOR", "Nina", "Ross", "Nr-20261"};

class Road : public Desk {
public:
    /// Leaves its screenshots and documents in that folder of the build.
    explicit Road(const QString& folder, Sandbox::Data data = Sandbox::Data::Demo);

    /// Every step, in order.
    void travel(const Call& call);

    /// The roles granted to the login of that code, in order.
    QStringList rolesOf(const QString& code);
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
    /// In the User List, which is in front.
    void addUser(const Person& person);
    /// With the initial password, which counts as expired: he sets his own and logs in again with that.
    void firstLogin(const Person& person);
    void logCall(const Call& call);
    void allocate(const Call& call);
    /// Each contractor with open jobs gets their list; the previews of those who take no mail are closed unprinted.
    void broadcastWork();
    void attendAndComplete();
    void enterInvoice(const Call& call);
    void authorise();
    void batch(const Call& call);
    void check();
    void pay();
    void bill();
    void upload(const QString& command, const QString& name);
    void seeFinalised();
    /// Runs a report of Print Options to a PDF in the road's "reports" folder, and returns its words.
    QString printReport(const QString& name, const QString& dates = "All Dates");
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
    QSet<QString> misfits_;
};

} // namespace test
