#include "lib/forms/Message.h"

#include "lib/db/Error.h"
#include "lib/forms/detail/Typing.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>

namespace forms {
namespace {

constexpr int widestText = 760;

/// A window manager keeps a window that stays on top above every other: a question asked while one shows, or while
/// no window is in front to stand over, must stay on top itself, or it would open behind and freeze the program.
void keepInFront(QWidget& prompt) {
    const auto staysOnTop = [&](const QWidget* window) {
        return window != &prompt && window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    };
    if (!frontWindow() || std::ranges::any_of(QApplication::topLevelWidgets(), staysOnTop))
        prompt.setWindowFlag(Qt::WindowStaysOnTopHint);
}

/// Content above a row of buttons, in a window that is just large enough.
class Box : public Dialog {
public:
    Box(const QString& caption, QLayout* content, QList<Choice> choices, ModalResult defaultButton = mrNone)
        : Dialog(caption) {
        static const QList<ModalResult> order{mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore};
        std::ranges::stable_sort(choices, {}, [](const Choice& choice) { return order.indexOf(choice.result); });

        auto* buttons = new QDialogButtonBox;
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(18, 18, 18, 14);
        layout->setSpacing(16);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addLayout(content);
        layout->addWidget(buttons);

        for (const Choice& choice : choices) {
            // One role for all, or the desktop's habits would reorder them.
            QPushButton* button = buttons->addButton(choice.caption, QDialogButtonBox::ActionRole);
            on(button, &QPushButton::clicked, this, [this, result = choice.result] { closeWith(result); });
            if (!focusWidget() || choice.result == defaultButton) {
                button->setDefault(true);
                button->setFocus();
            }
        }
        keepInFront(*this);
    }
};

/// A sign on a coloured disc; the desktop's own pictures vary too much.
QLabel* iconFor(Kind kind) {
    static const std::pair<QString, QColor> signs[] = {
        {"i", 0x2F6FB7}, {"!", 0xE39A12}, {QChar(0xD7), 0xC93A32}, {"?", 0x2F6FB7}};
    const auto& [sign, colour] = signs[int(kind)];
    const QRect area(0, 0, 34, 34);
    QPixmap picture(area.size() * qApp->devicePixelRatio());
    picture.setDevicePixelRatio(qApp->devicePixelRatio());
    picture.fill(Qt::transparent);

    QFont font = QApplication::font();
    font.setPixelSize(kind == Kind::Error ? 28 : 22);
    font.setBold(true);
    QPainterPath shape;
    shape.addText(0, 0, font, sign);
    shape.translate(QRectF(area).center() - shape.boundingRect().center());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(area);
    painter.fillPath(shape, Qt::white);
    painter.end();

    auto* icon = new QLabel;
    icon->setPixmap(picture);
    return icon;
}

/// Lines wrap only between words: a word too wide for the box, such as a long file name, may break anywhere.
QString breakable(const QString& text, const QFontMetrics& metrics) {
    static const QRegularExpression word("\\S+");
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
        result += text.mid(done, match.capturedStart() - done);
        done = match.capturedEnd();
        if (metrics.horizontalAdvance(match.captured()) <= widestText) {
            result += match.captured();
            continue;
        }
        for (qsizetype at = match.capturedStart(); at < done; ++at) {
            result += text[at];
            if (!text[at].isHighSurrogate())
                result += QChar(0x200B);
        }
    }
    return result + text.mid(done);
}

QLabel* textOf(const QString& text) {
    auto* label = new QLabel;
    label->setObjectName("message");
    label->setTextFormat(Qt::PlainText);
    label->setText(breakable(QString(text).remove('\r'), label->fontMetrics()));
    const int width = label->sizeHint().width();
    label->setWordWrap(width > widestText);
    label->setMinimumWidth(std::clamp(width, 220, widestText));
    return label;
}

std::optional<QString> chosenFile(QFileDialog& dialog) {
    keepInFront(dialog);
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

ModalResult show(const Message& message) {
    auto* content = new QHBoxLayout;
    content->setSpacing(14);
    if (message.kind != Kind::Plain)
        content->addWidget(iconFor(message.kind), 0, Qt::AlignTop);
    content->addWidget(textOf(message.lines.join('\n')), 1);
    return Box(message.caption, content, message.buttons, message.defaultButton).showModal();
}

void inform(const QString& caption, const QStringList& lines, const QString& button) {
    show({caption, Kind::Information, lines, {{mrOk, button}}});
}

void warn(const QString& caption, const QStringList& lines, const QString& button) {
    show({caption, Kind::Warning, lines, {{mrOk, button}}});
}

void showError(const QString& caption, const QStringList& lines, const QString& button) {
    show({caption, Kind::Error, lines, {{mrOk, button}}});
}

bool confirm(const QString& caption, const QStringList& lines, Kind kind) {
    return show({caption, kind, lines, {{mrOk, "OK"}, {mrCancel, "Cancel"}}}) == mrOk;
}

bool ask(const QString& caption, const QStringList& lines, Kind kind) {
    return show({caption, kind, lines, {{mrYes, "Yes"}, {mrNo, "No"}}}) == mrYes;
}

void showMessage(const QString& text) {
    show({QGuiApplication::applicationDisplayName(), Kind::Plain, {text}});
}

void refuse(const Message& message) {
    show(message);
    throw db::Abort();
}

bool AppConfirm(const QString& text) {
    return ask("Confirm", {text});
}

void AppShowError(const QString& text) {
    showError("Error!", {text});
}

std::optional<QString> prompt(const QString& caption, const QString& label, const QString& initial) {
    auto* answer = new QLineEdit(initial);
    answer->setValidator(new OneLine(answer));
    answer->setAccessibleName(label);
    answer->setMinimumWidth(320);
    auto* content = new QVBoxLayout;
    content->setSpacing(6);
    content->addWidget(textOf(label));
    content->addWidget(answer);

    Box box(caption, content, {{mrOk, "OK"}, {mrCancel, "Cancel"}});
    answer->setFocus();
    answer->selectAll();
    if (box.showModal() != mrOk)
        return std::nullopt;
    return answer->text();
}

std::optional<QString> promptOpenFile(const QString& caption, const QString& folder, const QString& filter) {
    QFileDialog dialog(frontWindow(), caption, folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

std::optional<QString> promptSaveFile(const QString& caption, const QString& path, const QString& filter) {
    QFileDialog dialog(frontWindow(), caption, path, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own question would not pass through runModal().
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    while (const auto file = chosenFile(dialog))
        if (!QFileInfo::exists(*file) ||
            ask(caption, {QFileInfo(*file).fileName() + " already exists.", "Do you want to replace it?"}))
            return file;
    return std::nullopt;
}

} // namespace forms
