#include "QVT/core/board/DiaryItem.h"

#include "QVT/core/Dialog.h"
#include "QVT/core/Main.h"
#include "QVT/core/board/BoardData.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

#include <QCalendarWidget>

using namespace forms;

namespace {

void refreshDiary() {
    if (db::DataSet& diary = boardData().IB_QDiary; diary.isOpen())
        diary.refresh();
}

void requireItem(qint64 itemId) {
    if (itemId == 0)
        refuse({"No Item Selected", Kind::Information, {"Please select an Item."}});
}

class TDiaryItem : public TDialog {
public:
    /// Without an item it makes a new one.
    TDiaryItem(qint64 jobId, const db::Row& item) : TDialog("Diary Item"), itemId_(item["ID"].integer()) {
        calendar_->setFirstDayOfWeek(Qt::Monday);
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        Column{
            Form{Row{text("No:", "ID").bold().chars(10), text("Op:", "OPERATOR")},
                 Row{text("Site:", "FKCLIENTSITE").chars(6), text("NAMESITE")}, edit("Note:").as(note_),
                 labelled("Date:", calendar_)},
            label("All diary items are recorded as of 12:00am on the selected day."),
            Row{button("&Today", [this] { calendar_->setSelectedDate(QDate::currentDate()); }), stretch(),
                button("  Save", [this] { save(); }).isDefault(), button("Cancel", [this] { closeWith(mrCancel); })},
        }
            .bindTo(IB_QJob)
            .attachTo(this);
        OpenData(jobId, item);
    }

private:
    void OpenData(qint64 jobId, const db::Row& item) {
        IB_QJob.open({{"ID", jobId}});
        note_->setText(item["COMMENT"].text());
        if (!item["REMINDER"].isNull())
            calendar_->setSelectedDate(item["REMINDER"].date());
    }

    void save() {
        db::Params values{{"COMMENT", note_->text()}, {"REMINDER", calendar_->selectedDate()}};
        transaction_.atomically([&] {
            if (itemId_ != 0) {
                transaction_.update("QVTDIARY", itemId_, values);
                return;
            }
            values.push_back({"FKJOB", IB_QJob.id()});
            transaction_.insert("QVTDIARY", values);
        });
        refreshDiary();
        closeWith(mrOk);
    }

    qint64 itemId_;
    db::Transaction transaction_{dmLocalStore->IB_Connection1, "IB_TransactionDiary"};
    db::DataSet IB_QJob{transaction_, "IB_QJob",
                        "SELECT ID, OPERATOR, FKCLIENTSITE, NAMESITE FROM QVTJOB WHERE ID=:ID"};
    Edit* note_ = nullptr;
    QCalendarWidget* calendar_ = new QCalendarWidget;
};

} // namespace

void NewDiaryItem(qint64 jobId) {
    if (jobId == 0)
        return inform("No Job Selected", {"Please select a Job."});
    TDiaryItem window(jobId, {});
    showDetailWindow(window);
}

void EditDiaryItem(db::Row item) {
    requireItem(item["ID"].integer());
    TDiaryItem window(item["FKJOB"].integer(), item);
    showDetailWindow(window);
}

void ClearDiaryItem(qint64 itemId) {
    requireItem(itemId);
    dmLocalStore->IB_TransactionAdmin.update("QVTDIARY", itemId, {{"STATUS", "Y"}});
    dmLocalStore->IB_TransactionAdmin.commit();
    refreshDiary();
}
