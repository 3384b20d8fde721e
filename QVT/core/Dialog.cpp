#include "QVT/core/Dialog.h"

#include "QVT/core/Main.h"
#include "lib/forms/Menu.h"

TDialog::TDialog(const QString& caption, const QString& helpKeyword, QWidget* parent)
    : Dialog(caption, parent), HelpKeyword(helpKeyword) {
    forms::onKey(this, "F1", [this] { showHelp(); });
}

void TDialog::showModeless() {
    setAttribute(Qt::WA_DeleteOnClose);
    show();
    raise();
    activateWindow();
}

void TDialog::showHelp() const {
    if (!HelpKeyword.isEmpty())
        TMain::HelpContextCall(0, HelpKeyword);
    else if (Main)
        Main->run(cmd::GeneralInformationHelpClick);
}

void TDialog::setVisible(bool visible) {
    if (visible && !isVisible())
        RestoreFormPlacement(this);
    if (!visible && isVisible())
        SaveFormPlacement(this);
    Dialog::setVisible(visible);
}
