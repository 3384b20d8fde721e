#include "QVT/jobs/details/FramePieces.h"

using namespace forms;

namespace {

Item addressBox(const QString& title, db::DataSet& address, Item fields) {
    QWidget* box = Group(title, fields).bindTo(address).widget();
    onKeyDown(box, [&address](const QKeyEvent& key) {
        const bool types = !key.text().isEmpty() && key.text()[0].isPrint();
        if (types && address.isOpen() && address.isEmpty() && address.isModifiable())
            address.insert();
        return false;
    });
    return box;
}

} // namespace

TzorvGrid* editableGrid(db::DataSet& dataSet, const QString& what) {
    auto* grid = new TzorvGrid(dataSet);
    grid->setEditable(true);
    grid->setInsertAllowed(true);
    grid->setDeleteQuestion("Delete this " + what + "?");
    return grid;
}

Item addressGroup(const QString& title, db::DataSet& address) {
    return addressBox(title, address,
                      Form{
                          edit("Street:", "STREET1"),
                          edit("", "STREET2"),
                          edit("Suburb:", "SUBURB"),
                          Row{edit("State:", "STATE").chars(5), edit("Postcode:", "POSTCODE").chars(6), stretch()},
                      });
}

Item phonesGroup(const QString& title, db::DataSet& address) {
    return addressBox(title, address,
                      Form{edit("Main", "MAINPHONE").chars(14), edit("Fax", "FAX").chars(14),
                           edit("Other", "OTHERPHONE").chars(14), edit("AH", "AHPHONE").chars(14)});
}
