#include "QVT/dispatch/ClientSurvey.h"

#include "QVT/core/Main.h"
#include "QVT/core/Settings.h"
#include "QVT/core/board/JobBoard.h"
#include "QVT/dispatch/Broadcast.h"
#include "QVT/dispatch/DocumentFiles.h"
#include "QVT/dispatch/Email.h"
#include "QVT/dispatch/Fax.h"
#include "QVT/dispatch/JobQueries.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"

using namespace report;
using platform::deployment;

namespace {

constexpr int surveyBatch = 4;
/// The export batches' log rows have 4 and 5.
constexpr int surveyRunLog = 6;
bool& surveyUnderWay() {
    return Main->part<TDocumentsUnderWay>().survey;
}

const BroadcastQueue surveyQueue{surveyBatch, "QVTSURVEYINSERT", surveyRunLog};

Source siteFax(qint64 jobId) {
    return reportQuery(R"(SELECT FIRST 1 A.FAX SITEFAX FROM QVTJOB J
                          JOIN QVTADDRESSSITE A ON A.FKCLIENT=J.FKCLIENTSITE AND A.FKATYPE=10
                          WHERE J.ID=:ID ORDER BY A.ID)",
                       {{"ID", jobId}});
}

Element question(const QString& text, const QString& more = {}) {
    Row choices;
    for (const char* choice : {"1", "2", "3", "4", "5", "N/A"})
        choices.add(label(choice).centre().frame(AllSides, 0.2).width(12));
    Column lines{label(text).bold()};
    if (!more.isEmpty())
        lines.add(label(more).bold());
    lines.add(Row{Element(choices.spacing(2)).width(85), writeIn("Comments:")}.spacing(4).spaceAbove(1));
    // Tight enough that the return note stays on the one page that is faxed.
    return Element(lines).spaceBelow(1.5);
}

} // namespace

Report TrptJClientSurvey(qint64 jobId) {
    const QString title = "Client Satisfaction Survey";
    const Source job = jobQuery(jobId);
    const Row complete{label("Job Complete:").bold(), label("Yes").width(15), label("No").width(15),
                       label("(please circle)").italic(), gap()};
    return {.title = "Job Audit Sheet",
            .description = "Purchase Order Document - Used for Faxing via RightFax or Printing and faxing manually. "
                           "Faxing requires conversion to Adobe Acrobat (PDF) document in the first instance.",
            .margins = {.left = 19, .top = 12.5, .right = 9, .bottom = 12.5},
            .lookups = {job, siteFax(jobId)},
            .pageHeader =
                letterhead(title, {captioned("Job No:", field("ID").bold()).size(11), fact("Operator:", "OPERATOR")}),
            .detail = {memoBox("Job Details:",
                               Column{field("NAMECLIENT").bold(),
                                      addressBlock("NAMESITE", {"SITESTREET1"}, {"SITECITY", "SITEPOSTCODE"}),
                                      fact("Contact on Site:", "SITECONTACT"), Element(complete).spaceAbove(1)}),
                       Column{label("Performance").size(11).bold(),
                              label("Please rate our performance in managing the job on a scale from 1 to 5 where 1 "
                                    "is very poor and 5 is excellent")
                                  .spaceBelow(3)},
                       question("a) Overall, we met the requirements of the job to your satisfaction:"),
                       question("b) We met response times to your satisfaction"),
                       question("c) We provided you with technical advice when required"),
                       question("d) Our Contact Centre staff were helpful and professional at all times"),
                       question("e) We provided you with regular and accurate information"),
                       question("f) We resolved any issues quickly"),
                       question("g) Our site staff/contractors were cooperative and professional at all times and",
                                "adhered to site protocols/procedures"),
                       question("h) We produced a high quality of work"),
                       Column{writeIn("Any other comments:"), writeIn({}).spaceAbove(2)}.spaceBelow(2),
                       memoBox("Job Description:", Column{field("PROBLEM").bold(), fact("Called in By:", "CALLER"),
                                                          fact("Response:", "RESPONSE"), orderNumber(), eventNumber()}),
                       label("Please fax the completed survey back to the Call Centre on " +
                             deployment("Phone/CallCentreFax") + ". Thank you for your time.")
                           .bold()
                           .centre()
                           .spaceAbove(2)},
            .pageFooter = documentFooter("29")};
}

bool PrintandFaxSurvey(bool fax, bool /*unused*/, qint64 jobId) {
    if (surveyUnderWay())
        return false;
    const QScopedValueRollback underWay(surveyUnderWay(), true);
    Report form = TrptJClientSurvey(jobId);
    const QString recipient = firstValue(form.lookups[0], "CALLER").text();
    const QString number =
        settings.UseTestFax ? settings.TestFaxNo : firstValue(form.lookups[1], "SITEFAX").text().trimmed();
    const QString subject = "CallCentre\\Client Survey: ID " + QString::number(jobId);
    const report::Document pages = form.prepare();
    const DocumentFiles files = keepDocument(pages, "ClientSurvey-" + sevenDigits(jobId), subject, fax);
    if (!fax) {
        outputReport(pages, Output::AsPreferred);
        return false;
    }
    if (number.isEmpty()) {
        outputReport(pages, Output::Print);
        return false;
    }
    return bool(SendFax({number, recipient, subject, files.forFax}));
}

void ClientSurvey1Click() {
    if (!Main->isShowing(Panel::Board))
        return;
    db::DataSet* list = focusedJobList();
    if (!list)
        list = &boardData().IB_QJobsAll;
    if (!list->isEmpty() && list->id() != 0)
        PrintandFaxSurvey(false, false, list->id());
}

void BroadcastClientSurveys1Click() {
    if (!settings.UseFax)
        forms::refuse({"Fax not in use",
                       forms::Kind::Warning,
                       {"This function requires fax and email transport.",
                        "Please ensure fax is set for use before continuing."}});
    if (!CheckFaxServer())
        return;
    if (surveyQueue.fill())
        BroadcastSurveys();
}

void BroadcastSurveys() {
    Main->part<TBatchProcessing>().LastBatchType = surveyBatch;
    const int count = surveyQueue.count();
    if (count == 0)
        forms::refuse({"Nothing to do", forms::Kind::Warning, {"There are no surveys to broadcast at this time."}});
    if (!forms::confirm("Broadcast Client Surveys", {"You are about to fax or email client surveys for:",
                                                     QString::number(count) + " jobs", "Do you wish to continue?"}))
        return;
    const auto hide = qScopeGuard([count] { showBroadcastProgress(count, count); });
    int done = 0, sent = 0;
    showBroadcastProgress(0, count);
    for (const db::Row& row : surveyQueue.rows()) {
        if (PrintandFaxSurvey(true, false, row["TABLEKEY"].integer())) {
            surveyQueue.remove(row["ID"].integer());
            ++sent;
        }
        showBroadcastProgress(++done, count);
    }
    if (const int errors = done - sent; errors > 0)
        forms::showError("Broadcast Error", {QString::number(errors) + " errors were encountered during broadcast.",
                                             QString::number(errors) + " faxes from this batch of " +
                                                 QString::number(count) + ", have NOT been transmitted.",
                                             "Process this batch again to attempt to clear it."});
    surveyQueue.log(count, sent);
}
