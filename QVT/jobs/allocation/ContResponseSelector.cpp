#include "QVT/jobs/allocation/ContResponseSelector.h"

#include "QVT/core/LocalStore.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"

using namespace forms;

namespace {

/// Committed at once, so that the template is not locked for the length of the call.
void countUse(const db::Value& id) {
    db::Transaction& transaction = dmLocalStore->IB_TransactionAdmin2;
    try {
        transaction.atomically([&] {
            transaction.execute("UPDATE QVTCONTRESPONSETEMP SET SORTORDER = COALESCE(SORTORDER, 0) + 1 WHERE ID=:ID",
                                {{"ID", id}});
        });
    } catch (const db::Error& error) {
        // The count only orders this list.
        if (!error.isConflict())
            throw;
    }
}

} // namespace

TContResponseSelector::TContResponseSelector(Purpose purpose)
    : TDialog(purpose == Response ? "Contractor Response" : "WildCard Response"),
      IB_QContResponse(dmLocalStore->IB_TransactionAllocate, "IB_QContResponse",
                       "SELECT ID, DESCRIPTION, SORTORDER, ONHOLD, WILDCARD FROM QVTCONTRESPONSETEMP "
                       "WHERE WILDCARD=:WILDCARD ORDER BY SORTORDER, ID") {
    IB_QContResponse.open({{"WILDCARD", db::yesNo(purpose == WildcardReason)}});
    auto* zorvGrid2 = new TzorvGrid(IB_QContResponse);
    zorvGrid2->column("DESCRIPTION", "Description")
        .stretch()
        .hint("Response text\ngreen bar=OnHold Response\nblue bar=wildcard response")
        .bar(Edge::Right, 0, Qt::darkGreen, isYes("ONHOLD"))
        .bar(Edge::Right, 1, Qt::blue, isYes("WILDCARD"));
    zorvGrid2->OnDblClick = [this] { closeWith(mrCancel); };
    onKey(this, "Return", zorvGrid2->OnDblClick);
    setEscapeResult(mrOk);
    Item(zorvGrid2).attachTo(this, 0);
    resize(420, 280);
}

db::Row TContResponseSelector::pick(Purpose purpose) {
    TContResponseSelector selector(purpose);
    if (selector.showModal() == mrOk)
        return {};
    const db::Row chosen = selector.IB_QContResponse.row();
    if (chosen && purpose == Response)
        countUse(chosen["ID"]);
    return chosen;
}
