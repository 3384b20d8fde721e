#include "QVT/jobs/MemoMenu.h"

#include "QVT/core/spelling/LiveSpelling.h"
#include "QVT/core/spelling/SpellDialog.h"
#include "QVT/images/Images.h"
#include "QVT/jobs/pickers/StdTextSelector.h"
#include "lib/forms/Menu.h"

using namespace forms;

void setMemoMenus(Memo* problem, Memo* location, WithSpellCheck spellCheck) {
    const auto item = [=](const QString& caption, const QString& icon, std::function<void(Memo&)> command) {
        return MenuItem(caption, [=] { command(hasFocus(problem) ? *problem : *location); })
            .icon(TdmImages::icon(icon));
    };
    const auto checkIfFocused = [](Memo& memo) {
        if (hasFocus(&memo))
            checkSpelling(memo);
    };
    const MenuItems items{
        item("Insert Standard Text", "document", [](Memo& memo) { TStdTextSelector(memo).showModal(); }),
        separator(),
        item("Undo", "undo", &Memo::undo),
        item("Spell Check", "spell", checkIfFocused).visible(spellCheck == WithSpellCheck::Yes),
        separator(),
        item("Cut", "cut", &Memo::cut),
        item("Copy", "copy", &Memo::copy),
        item("Paste", "paste", &Memo::paste),
        item("Delete", "delete", &Memo::cut),
        separator(),
        item("Select All", "select-all", &Memo::selectAll),
    };
    for (Memo* memo : {problem, location})
        offerCorrections(setPopup(memo, items), *memo);
}
