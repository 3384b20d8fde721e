#include "lib/forms/Progress.h"

#include "lib/forms/Layout.h"

#include <QApplication>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>

namespace forms {
namespace {

constexpr int paintInterval = 50;
constexpr int quietStart = 400;

} // namespace

void keepPainting() {
    static QElapsedTimer sincePainted;
    if (sincePainted.isValid() && !sincePainted.hasExpired(paintInterval))
        return;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                QEventLoop::X11ExcludeTimers);
    sincePainted.start();
}

Progress::Progress(const QString& caption, const QString& text, int total)
    : window_(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowDoesNotAcceptFocus)),
      bar_(new QProgressBar) {
    window_->setWindowTitle(caption);
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->setMinimumWidth(340);
    bar_->setRange(0, total);
    bar_->setFormat("%v of %m");
    Column{label(text).as(text_), bar_}.attachTo(window_.get(), 16);
    running_.start();
}

Progress::~Progress() = default;

void Progress::setDone(int done) {
    done_ = done;
    bar_->setValue(std::min(done, bar_->maximum()));
    if (running_.hasExpired(quietStart))
        window_->show();
    keepPainting();
}

void Progress::offerCancel() {
    auto* cancel = new QPushButton("Cancel");
    QObject::connect(cancel, &QPushButton::clicked, [this] { cancelled_ = true; });
    window_->layout()->addWidget(cancel);
    window_->setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
    window_->setWindowModality(Qt::ApplicationModal);
    window_->show();
    keepPainting();
}

bool Progress::cancelled() {
    if (!cancelled_ && window_->isVisible())
        QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    return cancelled_;
}

void Progress::setText(const QString& text) {
    text_->setText(text);
    keepPainting();
}

} // namespace forms
