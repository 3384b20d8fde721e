// The driver's steps, keys, mouse, windows and messages.
#include "tests/support/Driver.h"

#include "tests/support/Screen.h"
#include "tests/support/Stage.h"

#include <QClipboard>
#include <QGuiApplication>

namespace test {
namespace {

/// The text that a keyboard sends with a key.
QString textOf(QKeyCombination combination) {
    const int key = combination.key();
    const auto modifiers = combination.keyboardModifiers();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return "\r";
    case Qt::Key_Tab: return "\t";
    case Qt::Key_Backspace: return "\b";
    case Qt::Key_Escape: return "\x1b";
    }
    if (key > 0xff || modifiers & Qt::ControlModifier)
        return {};
    return modifiers & Qt::ShiftModifier ? QChar(key) : QChar(key).toLower();
}

QKeyCombination keyFor(QChar character) {
    if (character == '\n')
        return Qt::Key_Return;
    if (character == '\t')
        return Qt::Key_Tab;
    return (character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier) | Qt::Key(character.toUpper().unicode());
}

QString focusOf(const QWidget& window) {
    const QWidget* widget = window.focusWidget();
    if (!widget)
        return "nothing";
    return QString("a %1 %2").arg(widget->metaObject()->className(), widget->objectName()).trimmed();
}

} // namespace

Driver::Driver() : stage_(Stage::shared()) {}

Driver::~Driver() {
    finish();
}

void Driver::finish() {
    QStringList problems = std::exchange(stage_->problems, {});
    if (isPrompt(frontWindow()))
        problems << "Nobody answered " + describe(*frontWindow());
    for (const QString& part : std::exchange(stage_->announcedExceptions, {}))
        problems << QString("The exception \"%1\" never came.").arg(part);
    stage_->unwind();
    stage_->problems.clear();
    if (!problems.isEmpty())
        ADD_FAILURE() << problems.join('\n').toStdString();
}

void Driver::fail(const QString& why) {
    QString report = why;
    if (const QWidget* front = frontWindow())
        report += QString("\n  In front is %1, with the focus on %2.").arg(describe(*front), focusOf(*front));
    // Now, while the test's windows are still alive.
    if (!stage_->isInsideProgram())
        stage_->unwind();
    stage_->problems.clear();
    stage_->announcedExceptions.clear();
    throw StepFailed(report.toStdString());
}

void Driver::step(std::function<void()> action) {
    if (stage_->isInsideProgram())
        fail("A step cannot be taken from within run() or a handler.");
    if (stage_->problems.isEmpty())
        stage_->perform(std::move(action));
    if (!stage_->problems.isEmpty())
        fail(stage_->problems.join('\n'));
}

QWidget& Driver::ready() {
    expectNoDialog();
    if (!frontWindow())
        fail("No window shows.");
    return *frontWindow();
}

Driver& Driver::settle() {
    step({});
    return *this;
}

Driver& Driver::run(std::function<void()> work) {
    expectNoDialog();
    step(std::move(work));
    return *this;
}

Driver& Driver::waitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    const QDeadlineTimer deadline(limit);
    for (settle(); !done(); settle()) {
        if (isPrompt(frontWindow()))
            fail("A message came up during the wait.");
        if (deadline.hasExpired())
            fail(QString("Waited %1 s in vain.").arg(limit.count()));
        QThread::msleep(5);
    }
    return *this;
}

bool Driver::hasQuit() const {
    return stage_->hasQuit();
}

// ---- Keys and mouse

void Driver::sendKey(QKeyCombination key, const QString& text) {
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease})
        step([=, this] {
            // An open list holds the keyboard: the Return that closes it must not press the window's default button.
            const QWidget* popup = QApplication::activePopupWidget();
            if (const QWidget* front = popup ? popup : frontWindow())
                qt_handleKeyEvent(front->windowHandle(), type, key.key(), key.keyboardModifiers(), text);
        });
}

Driver& Driver::press(const QString& key, int times) {
    const QKeySequence sequence(key, QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        fail(QString("There is no key \"%1\".").arg(key));
    QKeyCombination combination = sequence[0];
    if (combination.key() == Qt::Key_Tab && combination.keyboardModifiers() & Qt::ShiftModifier)
        combination = combination.keyboardModifiers() | Qt::Key_Backtab;
    for (int count = 0; count < times; ++count) {
        ready();
        sendKey(combination, textOf(combination));
    }
    return *this;
}

Driver& Driver::type(const QString& text) {
    ready();
    for (const QChar character : text) {
        if (isPrompt(frontWindow()))
            break;
        sendKey(keyFor(character), character == '\n' ? QChar('\r') : character);
    }
    return *this;
}

Driver& Driver::paste(const QString& text) {
    ready();
    QGuiApplication::clipboard()->setText(text);
    return press("Ctrl+V");
}

void Driver::sendClicks(QWidget* widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                        int clicks) {
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        fail("The widget to click is hidden or disabled.");
    if (at.isNull())
        at = widget->rect().center();
    const QPointer<QWindow> window = widget->window()->windowHandle();
    const QPoint local = widget->mapTo(widget->window(), at);
    const QPoint global = widget->mapToGlobal(at);
    // Qt tells a double click from two clicks by their times alone.
    static int time = 0;
    time += 2 * QApplication::doubleClickInterval();
    for (int half = 0; half < 2 * clicks; ++half)
        step([=] {
            const bool down = half % 2 == 0;
            if (window)
                qt_handleMouseEvent(window, local, global, down ? button : Qt::NoButton, button,
                                    down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, modifiers, ++time);
        });
}

Driver& Driver::click(QWidget* widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    ready();
    sendClicks(widget, at, button, modifiers, 1);
    return *this;
}

Driver& Driver::doubleClick(QWidget* widget, QPoint at) {
    ready();
    sendClicks(widget, at, Qt::LeftButton, {}, 2);
    return *this;
}

Driver& Driver::wheel(QWidget* widget, int notches) {
    ready();
    if (!widget || !widget->isVisible())
        fail("The widget to roll the wheel over is hidden.");
    const QPoint at = widget->rect().center();
    for (int notch = 0; notch < std::abs(notches); ++notch)
        step([=] {
            QWidget* under = widget->childAt(at) ? widget->childAt(at) : widget;
            const QPoint local = under->mapFrom(widget, at);
            QWheelEvent event(local, under->mapToGlobal(local), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(under, &event);
        });
    return *this;
}

// ---- Windows and messages

QWidget* Driver::frontWindow() {
    return stage_->frontWindow();
}

QString Driver::frontCaption() {
    settle();
    return frontWindow() ? frontWindow()->windowTitle() : QString();
}

Driver& Driver::closeWindow() {
    step([window = &ready()] { window->windowHandle()->close(); });
    return *this;
}

Driver& Driver::expectWindow(const QString& caption) {
    if (!ready().windowTitle().startsWith(caption))
        fail(QString("Expected the window \"%1\".").arg(caption));
    return *this;
}

bool Driver::hasDialog() {
    settle();
    return isPrompt(frontWindow());
}

Driver& Driver::expectNoDialog() {
    if (hasDialog())
        fail("A message came up that nobody expected.");
    return *this;
}

Prompt Driver::expectDialog(const QString& caption) {
    if (!hasDialog() || (!caption.isEmpty() && frontWindow()->windowTitle() != caption))
        fail(QString("Expected the message \"%1\".").arg(caption));
    return {*this, *frontWindow()};
}

Driver& Driver::expectException(const QString& part) {
    stage_->announcedExceptions << part;
    return *this;
}

bool Driver::sees(const QString& part) {
    const QWidget& window = ready();
    QStringList texts = linesOf(window);
    for (const QLineEdit* edit : visibleIn<QLineEdit>(window))
        texts << edit->displayText();
    for (const QGroupBox* group : visibleIn<QGroupBox>(window))
        texts << group->title();
    for (const QStatusBar* bar : visibleIn<QStatusBar>(window))
        texts << bar->currentMessage();
    const QString all = texts.join(' ').simplified();
    return all.contains(part.simplified()) || shownCaption(all).contains(part.simplified());
}

QString Driver::screenshot(const QString& name) {
    settle();
    QList<QWidget*> windows = stage_->windows();
    if (windows.isEmpty())
        fail("No window shows.");
    if (QWidget* popup = QApplication::activePopupWidget())
        windows << popup;
    constexpr int titleHeight = 24;
    const auto frameOf = [](const QWidget* window) {
        return window->geometry().adjusted(-1, window->windowType() == Qt::Popup ? -1 : -titleHeight, 1, 1);
    };
    QRect area;
    for (const QWidget* window : windows)
        area |= frameOf(window);

    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QPainter painter(&picture);
    painter.translate(-area.topLeft());
    painter.setPen(Qt::white);
    for (QWidget* window : windows) {
        const QRect frame = frameOf(window);
        painter.fillRect(frame, window == frontWindow() ? QColor(48, 64, 88) : QColor(120, 128, 140));
        painter.drawText(QRect(frame.topLeft(), QSize(frame.width(), titleHeight)), Qt::AlignCenter,
                         window->windowTitle());
        painter.drawPixmap(window->geometry().topLeft(), window->grab());
    }

    const QDir folder(qEnvironmentVariable("QVT_SCREENSHOTS", QApplication::applicationDirPath() + "/../screenshots"));
    const QString path = QDir::cleanPath(folder.absoluteFilePath(name + ".png"));
    if (!folder.mkpath(".") || !picture.save(path))
        fail("Cannot save " + path);
    return path;
}

Prompt::Prompt(Driver& user, QWidget& dialog)
    : user_(user), dialog_(&dialog), lines_(linesOf(dialog)), buttons_(buttonsOf(dialog)) {}

Prompt& Prompt::says(const QString& part) {
    if (!lines_.join(' ').simplified().contains(part.simplified()))
        user_.fail(QString("Expected the message to say \"%1\".").arg(part));
    return *this;
}

Prompt& Prompt::enter(const QString& text) {
    QLineEdit* edit = dialog_ ? visibleIn<QLineEdit>(*dialog_).value(0) : nullptr;
    if (!edit)
        user_.fail("The message has no field to type in.");
    user_.step([=] { edit->setText(text); });
    return *this;
}

Driver& Prompt::answer(const QString& button) {
    if (!dialog_ || dialog_ != user_.frontWindow())
        user_.fail("The message to answer is no longer in front.");
    if (button.isEmpty()) {
        user_.sendKey(Qt::Key_Return, "\r");
        return user_;
    }
    for (QPushButton* candidate : visibleIn<QPushButton>(*dialog_))
        if (sameCaption(candidate->text(), button)) {
            user_.sendClicks(candidate, {}, Qt::LeftButton, {}, 1);
            return user_;
        }
    user_.fail(QString("The message has no button \"%1\".").arg(button));
}

} // namespace test
