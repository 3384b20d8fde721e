// The cover sheet that carries one job comment: what it says, and its form.
#pragma once

#include "QVT/dispatch/JobQueries.h"

struct TrptFaxCoverSheet {
    enum DirectTo { Undirected, ToContractor, ToClient, ToSite };

    explicit TrptFaxCoverSheet(qint64 commentId);

    DirectTo directTo() const;
    /// "Contractor Fax: JobNo 10"; empty for an undirected comment.
    QString heading() const;
    report::Report form(const report::Margins& margins) const;

    report::Source comment, job;
    report::Source contractor; ///< the job's; the comment's own when it has no job
};
