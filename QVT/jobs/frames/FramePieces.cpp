#include "QVT/jobs/frames/FramePieces.h"

#include "QVT/core/JobStatus.h"
#include "QVT/core/LocalStore.h"
#include "lib/forms/Grid.h"

#include <QKeyEvent>

using namespace forms;

namespace {

TzorvGrid* commentGrid(db::DataSet& comments, FrameSize size) {
    const QColor orange(0xFF8000), moneyGreen(0xC0DCC0);
    auto* grid = new TzorvGrid(comments);
    GridColumn& date = grid->column("RCDCREATE", "Date", 115).format(MinuteFormat);
    if (size == FrameSize::Compact)
        date.bar(Edge::Left, 0, Qt::blue, nonZero("FKFKJOB")).bar(Edge::Left, 0, Qt::red, nonZero("DOCKETCOUNT"));
    grid->column("CODE", "Code", 55);
    grid->column("CONTRACTOR", "Contractor")
        .stretch()
        .bar(Edge::Right, 0, Qt::blue, equals("DIRECTTO", 0))
        .bar(Edge::Right, 0, Qt::red, equals("DIRECTTO", 1))
        .bar(Edge::Right, 0, orange, equals("DIRECTTO", 2))
        .bar(Edge::Right, 0, moneyGreen, equals("DIRECTTO", 3))
        .bar(Edge::Right, 1, Qt::blue, equals("FKTYPE", 0))
        .bar(Edge::Right, 1, Qt::red, equals("FKTYPE", 1))
        .bar(Edge::Right, 1, orange, equals("FKTYPE", 2))
        .bar(Edge::Right, 2, Qt::darkGreen,
             [](const db::Row& row) { return row["PRINTED"].isYes() && row["FKTYPE"] == 2; });
    if (size == FrameSize::Full)
        grid->column("SUBCOMMENT", "Comment", 380);
    return grid;
}

Control<Edit> referenceField(db::DataSet& job, const QString& column, const QString& captionColumn,
                             const QString& usualCaption) {
    auto field = edit(usualCaption, column);
    const auto showCaption = [&job, field = field.get(), captionColumn, usualCaption] {
        const QString caption = job[captionColumn].text();
        field->setCaption(caption.isEmpty() ? usualCaption : caption);
    };
    job.currentChanged.connect(field.get(), showCaption);
    showCaption();
    return field;
}

/// Runs ahead of the field's own date keys, which then move or clear the date.
void recordCompletionKey(const QKeyEvent& key, Edit& field, FrameSize size, bool CompletionDateWasEmpty) {
    db::DataSet& job = *field.dataSet();
    const bool onKeypad = key.modifiers().testFlag(Qt::KeypadModifier);
    const auto sign = [&] { job.set("COMOPR", dmLocalStore->operatorCode()); };
    if (key.key() == Qt::Key_Backspace) {
        sign();
        if (size == FrameSize::Full && !heldByAccounts(job))
            job.set("JOBSTATUS", "D");
    } else if (key.key() == Qt::Key_Plus || key.key() == Qt::Key_Minus) {
        if (onKeypad && job["COMDATE"].isNull()) {
            sign();
            field.setDateTime({}); // a time left from an earlier completion is not where to start from
        }
    } else if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9) {
        if (!onKeypad || (CompletionDateWasEmpty && job["COMOPR"].isEmpty()))
            sign();
    }
}

} // namespace

bool heldByAccounts(const db::DataSet& job) {
    return !dmLocalStore->roleIs(Role::Accounts) && !dmLocalStore->isAdmin() &&
           (isInvoicedStatus(job["JOBSTATUS"].text()) || !job["INVOICEDATE"].isNull());
}

bool recordStands(const db::DataSet& job) {
    return job["JOBSTATUS"] == "F" || !job["FINALISED"].isNull() || heldByAccounts(job);
}

bool checkedByAccounts(const db::DataSet& job) {
    return !dmLocalStore->roleIs(Role::Accounts) && !dmLocalStore->isAdmin() && !job["USERCHECK"].isEmpty();
}

Control<Edit> shownField(const QString& caption, const QString& column, const QColor& background) {
    auto field = edit(caption, column).readOnly().noTabStop();
    field.get()->setBackground(background);
    return field;
}

Item commentsPage(TJobData& data, FrameSize size) {
    Item selected = Column{
        Row{text("Comment Created / By:", "RCDCREATE").format(MinuteFormat).chars(15), text("USERCREATE").chars(6),
            text("CONTRACTOR")}
            .bindTo(data.IB_QueryJobComments),
        memo("", "COMMENT").spellChecked().bindTo(data.IB_QueryJobComment),
    };
    return Split(size == FrameSize::Full ? Qt::Vertical : Qt::Horizontal,
                 {commentGrid(data.IB_QueryJobComments, size), selected});
}

Control<Edit> orderNumberField(db::DataSet& job) {
    return referenceField(job, "ORDERNO", "ORDNODESCRIPTION", "Customer Ord#");
}

Control<Edit> eventNumberField(db::DataSet& job) {
    return referenceField(job, "CLIENTORDNO", "EVENTNODESCRIPTION", "Event Number:");
}

Control<Edit> completionField(db::DataSet& job, FrameSize size) {
    auto field = size == FrameSize::Full ? dateEdit("Compl'd:", "COMTIMESMS").format(MinuteFormat)
                                         : dateEdit("Compl'd:", "COMDATE");
    const auto wasEmpty = std::make_shared<bool>(false);
    field.onEnter([&job, wasEmpty] { *wasEmpty = job["COMDATE"].isNull(); });
    onKeyDown(field.get(), [field = field.get(), size, wasEmpty](const QKeyEvent& key) {
        if (!field->isLocked())
            recordCompletionKey(key, *field, size, *wasEmpty);
        return false;
    });
    return field.onChange([&job, size] {
        if (size == FrameSize::Full)
            job.set("COMDATE", job["COMTIMESMS"].date());
        // A date from the calendar came without a key.
        if (job["COMOPR"].isEmpty() && job.oldRow()["COMDATE"].isNull() && !job["COMDATE"].isNull())
            job.set("COMOPR", dmLocalStore->operatorCode());
    });
}

void pageKeysTurn(QWidget* window, QTabWidget* pages) {
    const auto turn = [pages](int by) {
        pages->setCurrentIndex((pages->currentIndex() + by + pages->count()) % pages->count());
    };
    onKey(window, "PgUp", [turn] { turn(-1); });
    onKey(window, "PgDown", [turn] { turn(1); });
}
