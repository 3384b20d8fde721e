#include "QVT/accounts/items/SchedItemSelector.h"

#include "QVT/core/LocalStore.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"

using namespace forms;

namespace {

const char* const RatesSql = R"(
    SELECT R.RID, R.RATE, R.ITYPE, R.RTYPE, R.MARKUP, R.USAGE,
        S.CODE ICODE, S.DESCRIPTION IDESCRIPTION, S.CCODE ICCODE, S.ITYPE IITYPE
    FROM QVTCONTRATES R LEFT JOIN QVTSCHEDITEMS S ON S.ID = R.FKITEM
    WHERE :COMFROMDATE BETWEEN R.DATEFROM AND R.DATETO)";

} // namespace

TSchedItemSelector::TSchedItemSelector(db::DataSet& job, const QString& zoneColumn, const db::Row& invoice,
                                       const db::Value& itemDate)
    : TDialog("Schedule Item"),
      IB_Transaction1(dmLocalStore->IB_Connection1, "IB_Transaction1"),
      IB_QRatesList(IB_Transaction1, "IB_QRatesList", RatesSql),
      invoice_(invoice),
      itemDate_(itemDate) {
    IB_QRatesList.key({"RID"})
        .orderings({{"ICODE", "S.CODE", "R.USAGE DESC, S.CODE"}}, -1)
        .link(job, {{"R.FKZONE", zoneColumn}, {"R.TRADE", "TRADE"}, {"R.CID", "FKCONTRACTOR"}},
              {{"COMFROMDATE", "JOBALLOCATE"}});

    auto* grid = new TzorvGrid(IB_QRatesList);
    grid->column("ICODE", "Code", 70);
    grid->column("ICCODE", "Item", 70);
    grid->column("IDESCRIPTION", "Item Description").stretch();
    grid->column("RATE", "Rate", 80).format("###,###,###.#0");
    grid->column("MARKUP", "Markup", 65);
    grid->OnDblClick = [this] { zorvGrid1DblClick(); };
    onKey(grid, "Return", grid->OnDblClick);
    Column{grid}.attachTo(this, 0);

    setEscapeResult(mrOk);
    stayOnTop();
    resize(620, 320);
}

void TSchedItemSelector::OpenData() {
    IB_QRatesList.open();
}

void TSchedItemSelector::zorvGrid1DblClick() {
    const db::Row rate = IB_QRatesList.row();
    if (!rate || insertedItem_ != 0)
        return;
    qint64 item = 0;
    IB_Transaction1.atomically([&] {
        item = IB_Transaction1.insert("QVTJOBITEMS", {{"FKJOB", invoice_["FKJOB"]},
                                                      {"FKINVOICE", invoice_["ID"]},
                                                      {"ITEM", rate["ICODE"]},
                                                      {"CCODE", rate["ICCODE"]},
                                                      {"DESCRIPTION", rate["IDESCRIPTION"]},
                                                      {"ITEMDATE", itemDate_},
                                                      {"UNIT", rate["IITYPE"] == "L" ? "hrs" : ""},
                                                      {"RATE", rate["RATE"]},
                                                      {"MARKUP", rate["MARKUP"]},
                                                      {"ITYPE", rate["ITYPE"]},
                                                      {"ITEMNOTE", ""},
                                                      {"NOTE", ""}});
        IB_Transaction1.execute("EXECUTE PROCEDURE QVTINCRATEUSE(:ID)", {{"ID", rate["RID"]}});
    });
    insertedItem_ = item;
    closeWith(mrCancel);
}
