// The message dialog and the input prompt.
#pragma once

#include "lib/forms/Dialog.h"

#include <optional>

namespace forms {

enum class Kind { Information, Warning, Error, Confirmation, Plain };

/// A button's caption and what it returns. Buttons stand in the order Yes, No, OK, Cancel, Abort, Retry, Ignore.
struct Choice {
    ModalResult result;
    QString caption;
};

/// Lines are plain text and shown as they are, so an ampersand needs no doubling. The dialog is as wide as they need.
/// The first button is the default unless said; Escape gives mrCancel.
struct Message {
    QString caption;
    Kind kind = Kind::Information;
    QStringList lines;
    QList<Choice> buttons = {{mrOk, "OK"}};
    ModalResult defaultButton = mrNone;
};

ModalResult show(const Message& message);

void inform(const QString& caption, const QStringList& lines, const QString& button = "OK");
void warn(const QString& caption, const QStringList& lines, const QString& button = "OK");
void showError(const QString& caption, const QStringList& lines, const QString& button = "OK");
/// With "OK" and "Cancel"; true for OK.
bool confirm(const QString& caption, const QStringList& lines, Kind kind = Kind::Confirmation);
/// With "Yes" and "No"; true for Yes.
bool ask(const QString& caption, const QStringList& lines, Kind kind = Kind::Confirmation);
/// A plain box under the application's title.
void showMessage(const QString& text);
/// Shows the message and ends the command silently.
[[noreturn]] void refuse(const Message& message);

bool AppConfirm(const QString& text);
void AppShowError(const QString& text);

/// Asks for one line; nothing when cancelled.
std::optional<QString> prompt(const QString& caption, const QString& label, const QString& initial = {});
std::optional<QString> promptOpenFile(const QString& caption, const QString& folder, const QString& filter);
std::optional<QString> promptSaveFile(const QString& caption, const QString& path, const QString& filter);

} // namespace forms
