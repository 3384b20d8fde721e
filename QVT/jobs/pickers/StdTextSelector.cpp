#include "QVT/jobs/pickers/StdTextSelector.h"

#include "QVT/jobs/pickers/StdJobText.h"
#include "lib/forms/Layout.h"

#include <QTreeWidget>

using namespace forms;

TStdTextSelector::TStdTextSelector(Memo& TargetMemo)
    : TDialog("Standard Text Selector"), TargetMemo(TargetMemo), list_(new QTreeWidget) {
    list_->setHeaderLabel("Text");
    list_->setRootIsDecorated(false);
    Column{
        Item(list_).grow(),
        Row{stretch(), button("  Insert", [this] { insertTicked(); }).isDefault(),
            button("Cancel", [this] { closeWith(mrCancel); })},
    }
        .attachTo(this);
    resize(620, 400);
    OpenData();
}

void TStdTextSelector::OpenData() {
    TStdTexts all;
    for (const db::Row& row : all.IB_QStdText.rows()) {
        auto* entry = new QTreeWidgetItem(list_, {row["TITLE"].text()});
        entry->setCheckState(0, Qt::Unchecked);
        texts_.push_back({row["ID"].integer(), row["TEXT"].text() + "\r\n"});
    }
    list_->setCurrentItem(list_->topLevelItem(0));
}

void TStdTextSelector::insertTicked() {
    QString text;
    for (int at = 0; at < list_->topLevelItemCount(); ++at)
        if (list_->topLevelItem(at)->checkState(0) == Qt::Checked)
            text += texts_[at].TEXT;
    text.replace("\r\n", "\n");
    const QString marker = "<$Cursor$>";
    const int markerAt = int(text.indexOf(marker, 0, Qt::CaseInsensitive));
    text.remove(marker, Qt::CaseInsensitive);

    closeWith(mrOk);
    if (text.isEmpty() || TargetMemo.isLocked())
        return;
    QTextCursor caret = TargetMemo.textCursor();
    caret.clearSelection();
    const int start = caret.position();
    caret.insertText(text);
    if (markerAt >= 0) {
        // A refused edit has taken the text back.
        caret.setPosition(std::min(start + markerAt, TargetMemo.document()->characterCount() - 1));
        TargetMemo.setTextCursor(caret);
        focus(&TargetMemo);
    }
}
