#include "QVT/jobs/actions/ApprovalNumber.h"

#include "QVT/core/Utilities.h"
#include "lib/forms/Message.h"

QString approvalNumber(const QString& code, qint64 id, int digits) {
    return code + ZeroPadInt64(digits, id);
}

void BitBtnGenApprovalClick(forms::Memo& memo, qint64 job, db::Transaction& transaction, int digits) {
    const std::pair<QString, QString> kinds[] = {
        {"WA", "Work Approval"}, {"EA", "Estimate Approval"}, {"QA", "Quote Approval"}};
    for (const auto& [code, name] : kinds) {
        const QString marker = '<' + code + "#>";
        if (!memo.text().contains(marker))
            continue;
        if (forms::confirm(name, {"Generate " + name + '?'})) {
            const qint64 id = transaction.insert("QVTAPPROVALS", {{"FKJOB", job}, {"CODE", code}});
            memo.setText(memo.text().replace(marker, approvalNumber(code, id, digits)));
            memo.setFocus();
        }
        return;
    }
}
