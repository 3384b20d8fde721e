#include "QVT/core/board/DiaryItem.h"
// The pop-up menu of the job frame.
#include "QVT/core/Main.h"
#include "QVT/dispatch/FaxMemo.h"
#include "QVT/dispatch/JobReports.h"
#include "QVT/jobs/comments/AccountsComment.h"
#include "QVT/jobs/frames/JobFrame.h"
#include "QVT/jobs/pickers/StdTextSelector.h"
#include "lib/forms/Message.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace forms;

MenuItems TfrmeJobNoDetails::menu() {
    return {
        {"New Diary Item", [this] { NewDiaryItem(job_.id()); }},
        {"Insert Standard Text", [this] { InsertStandardText1Click(); }},
        MenuItem("Extinguish recall status", [this] { Extinguishrecallstatus1Click(); })
            .enabled(dmLocalStore->isAdmin()),
        {"Print Job Comments", [this] { PrintJobComments1Click(); }},
        {"Copy Details to Clipboard", [this] { CopyDetailstoClipboard1Click(); }},
        {"Copy Job Number", [this] { CopyJobNumber1Click(); }},
        MenuItem("Fax this Comment", [this] { FaxthisComment1Click(); }).enabledWhen([this] {
            return !comments()["FAX"].isEmpty();
        }),
        MenuItem("Email this Comment", [this] { FaxthisComment1Click(); }).enabledWhen([this] {
            return !comments()["EMAIL"].isEmpty() && comments()["DIRECTTO"] == 1;
        }),
        {"Print this Fax", [this] { PrintthisFax1Click(); }},
        {"New Callout Session", "F6", [] { Main->startSecondCopy({"/n"}); }},
        {"New Job Comment/Fax/Memo", "F7", [this] { NewJobCommentFaxMemo1Click(); }},
        separator(),
        {"Refresh", [this] { Refresh1Click(); }},
        {"Save && Close", "Ctrl+S", [this] { Save1Click(); }},
    };
}

void TfrmeJobNoDetails::InsertStandardText1Click() {
    refuseWhenChecked("Problem Description is not editable.");
    auto* target = static_cast<Memo*>(field(memoPages->currentIndex() == 0 ? "PROBLEM" : "LOCATION"));
    focus(target);
    TStdTextSelector(*target).showModal();
}

void TfrmeJobNoDetails::Extinguishrecallstatus1Click() {
    Refresh1Click(); // so that the count is of now
    const db::Params job{{"FKJOB", job_.id()}};
    if (IB_TransactionJobDetails.value("SELECT COUNT(*) RCOUNT FROM QVTJOBCOMMENTS WHERE CODE='R' AND FKJOB=:FKJOB",
                                       job) == 0)
        warn("Recall Code Error", {"No Recall codes present. No action taken."});
    else
        IB_TransactionJobDetails.execute("EXECUTE PROCEDURE QVTEXTINGUISHRC(:FKJOB)", job);
    Refresh1Click();
}

void TfrmeJobNoDetails::PrintJobComments1Click() {
    Refresh1Click();
    if (job_.id() > 0)
        PrintJobComments(true, job_.id());
}

void TfrmeJobNoDetails::CopyDetailstoClipboard1Click() {
    const std::pair<QString, const char*> lines[] = {
        {"Job No: ", "ID"},
        {"Caller: ", "CALLERNAME"},
        {"Caller Phone: ", "CALLERPHONE"},
        {"Site: ", "NAMESITE"},
        {"Call Time: ", "CALLDATE"},
        {"Trade: ", "TRADEDESCRIPTION"},
        {"Contractor: ", "CONTNAME"},
        {"Response: ", "URGENT"},
        {"Contact: ", "CONTACTSITE"},
        {"Contact Phone: ", "CONTACTPHONE"},
        {job_["ORDNODESCRIPTION"].text(), "ORDERNO"},
        {"Problem: ", "PROBLEM"},
        {"Location: ", "LOCATION"},
        {"Work Type: ", "WORKDESCRIPTION"},
        {"Job #: ", "SYSJOBNO"},
        {"Call #: ", "SYSCALLNO"},
    };
    QString details;
    for (const auto& [caption, column] : lines)
        details += caption + job_[column].text() + "\r\n";
    QGuiApplication::clipboard()->setText(details);
}

void TfrmeJobNoDetails::CopyJobNumber1Click() {
    QGuiApplication::clipboard()->setText(job_["ID"].text());
}

void TfrmeJobNoDetails::PrintthisFax1Click() {
    if (comments().row())
        PrintMemo(comments().id());
}

/// The party's settings decide how the comment leaves, so the job's history gets an entry for each way that it did.
void TfrmeJobNoDetails::FaxthisComment1Click() {
    Refresh1Click(); // the document is made from what has been committed
    const db::Row comment = comments().row();
    const QString text = data_.IB_QueryJobComment["COMMENT"].text();
    const Delivery delivery = PrintandFaxMemo(comment["ID"].integer());
    const std::pair<bool, QString> ways[] = {{delivery.printed, "Job Comment/Fax re-printed:\r\n"},
                                             {delivery.faxed(), "Job Comment/Fax re-faxed:\r\n"},
                                             {delivery.emailed, "Job Comment/Fax emailed:\r\n"}};
    db::Transaction& admin = dmLocalStore->IB_TransactionAdmin;
    admin.atomically([&] {
        for (const auto& [taken, heading] : ways)
            if (taken)
                admin.insert("QVTJOBCOMMENTS", {{"FKJOB", comment["FKJOB"]},
                                                {"FKCONTRACTOR", comment["FKCONTRACTOR"]},
                                                {"FKTYPE", 1},
                                                {"COMMENT", heading + text},
                                                {"DIRECTTO", 0}});
    });
    comments().refresh();
}

void TfrmeJobNoDetails::NewJobCommentFaxMemo1Click() {
    Refresh1Click();
    if (job_.row())
        openAccountsComment(job_.id());
}
