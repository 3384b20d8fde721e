#include "lib/forms/Wizard.h"

#include "lib/forms/detail/Input.h"

#include <QBoxLayout>
#include <QStackedWidget>

namespace forms {
namespace {

constexpr int textWidth = 460;

QWidget* rule() {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setBackgroundRole(QPalette::Mid);
    line->setAutoFillBackground(true);
    return line;
}

QWidget* padded(Item item, const QMargins& margins) {
    item.widget()->layout()->setContentsMargins(margins);
    return item.widget();
}

} // namespace

WizardPage& WizardPage::subHeading(const QString& text) {
    subHeading_ = text;
    return *this;
}

WizardPage& WizardPage::validate(std::function<bool()> isComplete) {
    isComplete_ = std::move(isComplete);
    return *this;
}

WizardPage& WizardPage::onEnter(Handler handler) {
    onEnter_ = std::move(handler);
    return *this;
}

WizardPage& WizardPage::skipWhen(std::function<bool()> test) {
    skip_ = std::move(test);
    return *this;
}

Wizard::Wizard(const QString& caption, QWidget* parent) : Dialog(caption, parent), stack_(new QStackedWidget) {
    Column top{label({}).as(heading_), paragraph({}).as(subHeading_)};
    Row buttons{
        button("&Help", [this] { onHelp_(); }).as(help_).hidden(),
        stretch(),
        button({}, [this] { showPage(neighbour(-1)); }).as(back_),
        button({}, [this] { goNext(); }).as(next_),
        button({}, [this] { finish(); }).as(finish_),
        button({}, [this] { reject(); }).as(cancel_),
    };
    QFont large = heading_->font();
    large.setPointSizeF(large.pointSizeF() * 1.25);
    large.setBold(true);
    heading_->setFont(large);
    setCaptions({});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(padded(top.background(Qt::white), {16, 12, 16, 12}));
    layout->addWidget(rule());
    layout->addWidget(stack_, 1);
    layout->addWidget(rule());
    layout->addWidget(padded(buttons, {16, 10, 16, 10}));
    subHeading_->setMinimumWidth(textWidth);
    heading_->setMinimumWidth(textWidth);
}

WizardPage& Wizard::addPage(const QString& heading, Item content) {
    auto* sheet = new QWidget;
    content.attachTo(sheet, 16);
    stack_->addWidget(sheet);
    // The page's fields have joined the tab order behind the buttons.
    QWidget* last = previousInFocusChain();
    for (QWidget* button : {back_, next_, finish_, cancel_, help_})
        setTabOrder(std::exchange(last, button), button);
    pages_.emplace_back().heading_ = heading;
    return pages_.back();
}

void Wizard::setCaptions(const Captions& captions) {
    back_->setText(captions.back);
    next_->setText(captions.next);
    finish_->setText(captions.finish);
    cancel_->setText(captions.cancel);
}

void Wizard::allowEarlyFinish() {
    earlyFinish_ = true;
}

void Wizard::onHelp(Handler help) {
    onHelp_ = std::move(help);
    help_->show();
}

void Wizard::onFinish(Handler finish) {
    onFinish_ = std::move(finish);
}

int Wizard::currentPage() const {
    return stack_->currentIndex();
}

void Wizard::showPage(int index) {
    if (index < 0 || index >= std::ssize(pages_))
        return;
    started_ = true;
    const WizardPage& page = pages_[index];
    input::moveFocus(this, [&] {
        stack_->setCurrentIndex(index);
        heading_->setText(page.heading_);
        subHeading_->setText(page.subHeading_);
        subHeading_->setMinimumHeight(std::max(subHeading_->minimumHeight(), subHeading_->heightForWidth(textWidth)));
        subHeading_->setHidden(std::ranges::all_of(pages_, &QString::isEmpty, &WizardPage::subHeading_));
        updateButtons();
        focus(stack_->currentWidget());
    });
    if (page.onEnter_)
        page.onEnter_();
}

void Wizard::updateButtons() {
    const bool isLast = neighbour(+1) < 0;
    back_->setVisible(pages_.size() > 1);
    next_->setVisible(pages_.size() > 1);
    back_->setEnabled(neighbour(-1) >= 0);
    next_->setEnabled(!isLast);
    finish_->setEnabled(isLast || earlyFinish_);
    next_->setDefault(!finish_->isEnabled());
    finish_->setDefault(finish_->isEnabled());
}

void Wizard::setVisible(bool visible) {
    if (visible && !isVisible() && !pages_.empty())
        guarded([this] {
            if (started_)
                return updateButtons();
            const QPointer<QWidget> chosen = focusWidget(); // by the opener
            showPage(pages_.front().isSkipped() ? neighbour(+1) : 0);
            if (chosen && stack_->currentWidget()->isAncestorOf(chosen))
                focus(chosen);
            // Hidden layouts do not notice a text that was set after they were made.
            for (QLayout* layout : stack_->findChildren<QLayout*>()) {
                layout->invalidate();
                layout->parentWidget()->updateGeometry();
            }
            // The window's own minimum takes no account of text that wraps.
            stack_->setMinimumHeight(std::max(stack_->layout()->heightForWidth(textWidth), 0));
        });
    Dialog::setVisible(visible);
}

int Wizard::neighbour(int direction) const {
    for (int index = currentPage() + direction; index >= 0 && index < std::ssize(pages_); index += direction)
        if (!pages_[index].isSkipped())
            return index;
    return -1;
}

bool Wizard::isComplete(int index) {
    const WizardPage& page = pages_[index];
    if (!page.isComplete_ || page.isComplete_())
        return true;
    if (index != currentPage())
        showPage(index);
    return false;
}

void Wizard::goNext() {
    if (!isComplete(currentPage()))
        return;
    showPage(neighbour(+1));
    updateButtons(); // what was typed may have left no further page
}

void Wizard::finish() {
    for (int index = 0; index < std::ssize(pages_); ++index)
        if (!pages_[index].isSkipped() && !isComplete(index))
            return;
    const QPointer<Wizard> alive(this);
    if (onFinish_)
        onFinish_();
    if (alive && isVisible())
        closeWith(mrOk);
}

} // namespace forms
