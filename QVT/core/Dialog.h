// The base of the program's pickers, detail windows, browsers and wizards: it opens where it was last closed, and F1
// opens its help page.
#pragma once

#include "lib/forms/Dialog.h"

class TDialog : public forms::Dialog {
public:
    /// Give the first size with resize() in the constructor.
    explicit TDialog(const QString& caption, const QString& helpKeyword = {}, QWidget* parent = nullptr);

    /// Shows a window made with new, without waiting. It is freed when it closes, or with the window that it
    /// was opened over; hold it in a QPointer.
    void showModeless();
    void showHelp() const;

    void setVisible(bool visible) override;

    /// Empty for the main window's page.
    QString HelpKeyword;
};
