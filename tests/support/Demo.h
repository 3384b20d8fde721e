#pragma once

#include <QString>
#include <QStringList>

/// The rows of the demo data that tests name, so that a test says which row it means and why; docs/database.md
/// tells the whole story.
namespace demo {

/// One stage of the jobs: eight jobs ten apart, whose last two digits tell the case (site, client, contractor,
/// response, operator and amounts). `stage[n]` is its nth case, 0 to 7, and `stage[0]` its first job.
struct Stage {
    int first;
    constexpr int operator[](int n) const { return first + 10 * n; }
};

inline constexpr Stage billed{403000};         // billed and AP exported, awaiting the AR export; audits on cases 0 to 5
inline constexpr Stage paid{404000};           // paid, awaiting the AP export and the AR run
inline constexpr Stage checked{405000};        // checked, awaiting the AP run
inline constexpr Stage batched{406000};        // batched, awaiting the check
inline constexpr Stage authorised{407000};     // authorised, awaiting a batch
inline constexpr Stage invoiced{408000};       // invoiced, awaiting authorisation
inline constexpr Stage completed{409000};      // completed, awaiting the invoice
inline constexpr Stage attended{410000};       // attended; even cases await approval, odd ones an estimate
inline constexpr Stage allocated{411000};      // allocated three days ago and not attended; twelve jobs, see below
inline constexpr Stage allocatedToday{412000}; // allocated today
inline constexpr Stage unallocated{413000};    // unallocated, called today

inline constexpr int firstFinished = 400000; // the first of two years of finished work, billed and exported
inline constexpr int nextJob = 413080;       // the number the next job logged gets

inline constexpr int closedOff = 409070;        // completed and closed off
inline constexpr int awaitingEstimate = 411010; // allocated, awaits an estimate; JF comment; OP2's overdue diary item
inline constexpr int awaitingApproval = 411020; // allocated, awaits approval; EA fax 100; OP2's open diary item
inline constexpr int wantsQuote = 411030;       // allocated, wants a quote
inline constexpr int cancelled = 411040;        // allocated and cancelled
inline constexpr int project = 411080;          // a project with two dockets
inline constexpr int firstDocket = 411090;      // the project's first docket
inline constexpr int secondDocket = 411100;     // the project's second docket
inline constexpr int withReminders = 411110;    // allocated, with R and REA comments
inline constexpr int temporaryHold = 413050;    // unallocated, on temporary hold
inline constexpr int onHold = 413060;           // unallocated, ONHOLD

/// A row's number as a window shows it.
inline QString text(qint64 id) {
    return QString::number(id);
}

/// The numbers of rows as a column shows them, one to a row.
inline QStringList texts(std::initializer_list<qint64> ids) {
    QStringList texts;
    for (const qint64 each : ids)
        texts << text(each);
    return texts;
}

namespace batch {
inline constexpr int billed = 5300;  // the billed stage's batch, AP exported
inline constexpr int paid = 5400;    // the paid stage's batch
inline constexpr int checked = 5500; // the checked stage's batch
inline constexpr int batched = 5600; // the batched stage's batch, awaiting the check
/// A batch's AP export has its id plus 1, its AR export its id plus 2.
constexpr int apExport(int batch) {
    return batch + 1;
}
constexpr int arExport(int batch) {
    return batch + 2;
}
} // namespace batch

/// An invoice's id is its job's number less 399000.
constexpr int invoiceOf(int job) {
    return job - 399000;
}

namespace client {
inline constexpr int writeOff = 830;   // QVT Write Off, reserved: written-off jobs are billed to it
inline constexpr int courts = 1000;    // Kelbo Courts Service, external, e-mailed
inline constexpr int schools = 1010;   // Kelbo Schools, internal
inline constexpr int health = 1020;    // Kelbo Community Health, external, consolidated up to $500
inline constexpr int housing = 1030;   // Kelbo Public Housing, external, printed
inline constexpr int rail = 1040;      // Kelbo Rail, external, order number mandatory
inline constexpr int tribunals = 1050; // Kelbo Tribunals, inactive, no jobs
inline constexpr int ports = 1060;     // Kelbo Ports Board, inactive, no jobs
} // namespace client

namespace site {
inline constexpr int writeOff = 8990;  // QVT Write Off, reserved
inline constexpr int ashford = 2000;   // courts, north
inline constexpr int bellmere = 2010;  // courts, south
inline constexpr int corran = 2020;    // courts, west; suffix "Annexe"
inline constexpr int dunmore = 2030;   // courts, no zone
inline constexpr int eastlea = 2040;   // courts, inactive
inline constexpr int fernhill = 2100;  // schools, north; surveys
inline constexpr int glenrock = 2110;  // schools, south; surveys, no fax
inline constexpr int hartwell = 2120;  // schools, west; EUR, EAD and RGC flags
inline constexpr int ironbark = 2200;  // health, north
inline constexpr int juniper = 2210;   // health, south
inline constexpr int kestrel = 2220;   // health, west; photos and ChemCert
inline constexpr int larkspur = 2300;  // housing, south
inline constexpr int millbrook = 2310; // housing, north; its note becomes the problem
inline constexpr int northgate = 2400; // rail, north; RISI
inline constexpr int oakvale = 2500;   // tribunals
inline constexpr int portside = 2600;  // ports board
} // namespace site

namespace contact {
inline constexpr int courtsPrivate = 1001; // the courts' first contact, Victor Quill, private
inline constexpr int ashfordMobile = 2001; // Ashford's first contact, Ben Carter, with a mobile
} // namespace contact

namespace contractor {
inline constexpr int anchor = 3000;     // Anchor Plumbing, e-mail, heads the list
inline constexpr int brightwire = 3010; // Brightwire Electrical, fax only, has an alert
inline constexpr int clearflow = 3020;  // Clearflow Drains & Gas, plumbing, fax only, call waiting, ChemCert lapsed
inline constexpr int dovetail = 3030;   // Dovetail Carpentry
inline constexpr int evenpane = 3040;   // Evenpane Glass
inline constexpr int foxglove = 3050;   // Foxglove Pest Control
inline constexpr int grindle = 3060;    // Grindle Plumbing, on hold for all work
inline constexpr int holloway = 3070;   // Holloway Plumbing, on temporary hold for 14 days
inline constexpr int inkerman = 3080;   // Inkerman Plumbing, on hold on the contract
inline constexpr int jarrah = 3090;     // Jarrah Plumbing, on hold in the north zone
inline constexpr int kettle = 3100;     // Kettle Plumbing, banned from Ashford
inline constexpr int lapwing = 3110;    // Lapwing Plumbing, insurances and declaration expired
inline constexpr int marlow = 3120;     // Marlow Maintenance, deleted, on no contract
inline constexpr int nimbus = 3130;     // Nimbus Electrical, AP on hold
inline constexpr int oriel = 3140;      // Oriel Electrical, no SAP code, fax or e-mail; first in the north zone
inline constexpr int pinnacle = 3150;   // Pinnacle Roofing, its contract expired
} // namespace contractor

namespace contract {
inline constexpr int plumbing = 4000;   // PLUMB
inline constexpr int electrical = 4010; // ELEC
inline constexpr int carpentry = 4020;  // CARP
inline constexpr int glass = 4030;      // GLASS
inline constexpr int pest = 4040;       // PEST, ends in 20 days
inline constexpr int roofing = 4050;    // ROOF, expired
} // namespace contract

} // namespace demo
