#include "QVT/dispatch/rptFaxCover.h"

#include "QVT/core/LocalStore.h"
#include "lib/platform/Deployment.h"

using namespace report;

namespace {

Element addressee(TrptFaxCoverSheet::DirectTo directTo) {
    switch (directTo) {
    case TrptFaxCoverSheet::ToClient:
        return addressBlock("NAMECLIENT", {"CLIENTSTREET1"}, {"CLIENTSUBURB", "CLIENTSTATE", "CLIENTPOSTCODE"});
    case TrptFaxCoverSheet::ToSite:
        return addressBlock("CONTACT", {"SITESTREET1"}, {"SITECITY", "SITESTATE", "SITEPOSTCODE"});
    default: return contractorAddress();
    }
}

Element jobDetails() {
    const Row facts{Column{fact("Response:", "RESPONSE"), fact("Contact on Site:", "SITECONTACT"),
                           fact("Called in By:", "CALLER"), orderNumber()}
                        .share(1.3),
                    Column{moment("Call Date:", "CALLDATE"), fact("Incident Date:", "INCDATE"),
                           fact("ROZuz No:", "FMWEBNO"), fact("Zone:", "ZONE")}};
    return memoBox("Job Description:",
                   Column{field("PROBLEM").size(10), facts, words({"LOCATION"}).size(10)}.spacing(2));
}

} // namespace

TrptFaxCoverSheet::TrptFaxCoverSheet(qint64 commentId)
    : comment(reportQuery(R"(SELECT FKJOB, FKCONTRACTOR, "COMMENT", FAX, CONTACT, DIRECTTO FROM QVTJOBCOMMENTS
                             WHERE ID=:ID)",
                          {{"ID", commentId}})),
      job(jobQuery(firstValue(comment, "FKJOB").integer())),
      contractor(contractorQuery(firstValue(job->count() > 0 ? job : comment, "FKCONTRACTOR"))) {}

TrptFaxCoverSheet::DirectTo TrptFaxCoverSheet::directTo() const {
    const qint64 code = firstValue(comment, "DIRECTTO").integer();
    return code >= ToContractor && code <= ToSite ? DirectTo(code) : Undirected;
}

QString TrptFaxCoverSheet::heading() const {
    static const QString starts[] = {"", "Contractor Fax: JobNo ", "Client Fax: JobNo ", "Site Fax: JobNo "};
    return directTo() == Undirected ? QString() : starts[directTo()] + firstValue(comment, "FKJOB").text();
}

Report TrptFaxCoverSheet::form(const Margins& margins) const {
    const QString title = "Facsimile Transmission";
    const bool fromAccounts = dmLocalStore->roleIs(Role::Accounts);
    const QString phone = platform::deployment(fromAccounts ? "Phone/Accounts" : "Phone/CallCentre");
    return {.title = title,
            .description = heading(),
            .margins = margins,
            .lookups = {comment, job, contractor},
            .pageHeader = letterhead(title, jobFacts("Job No:", phone)),
            .detail = {sideBySide(box("To:", {addressee(directTo()), fact("Attn:", "CONTACT"),
                                              captioned("Fax No:", field(comment, "FAX"))}),
                                  box("Job Site:", {siteAddress(), captioned("Purchasing Officer:", operatorName())})),
                       jobDetails(), memoBox("Message:", field("COMMENT").size(11).height(40))},
            .pageFooter = documentFooter("02")};
}
