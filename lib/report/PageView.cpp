#include "lib/report/PageView.h"

#include "lib/report/Painting.h"

#include <QSvgGenerator>

namespace report {

namespace {
constexpr int border = 12;
constexpr int scrollPixels = 48;
constexpr double mmPerInch = 25.4;
} // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // A bar that came and went would change the width that the page is fitted to.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(scrollPixels);
    verticalScrollBar()->setSingleStep(scrollPixels);
}

void PageView::setDocument(Document document) {
    document_ = std::move(document);
    matches_.clear();
    pageNumber_ = 0;
    firstPage();
}

void PageView::addPagesFrom(const Document& soFar) {
    for (int index = pageCount(); index < soFar.pageCount(); ++index)
        document_.pages.push_back(soFar.pages[index]);
    goToPage(pageNumber_);
}

void PageView::goToPage(int number) {
    number = std::min(std::max(number, 1), pageCount());
    if (std::exchange(pageNumber_, number) != number)
        verticalScrollBar()->setValue(0);
    rearrange();
}

void PageView::copyPage() const {
    if (!pageNumber_)
        return;
    QBuffer drawing;
    QSvgGenerator svg;
    svg.setOutputDevice(&drawing);
    svg.setResolution(96);
    const QRect area(QPoint(), (page().size * 96 / mmPerInch).toSize());
    svg.setSize(area.size());
    svg.setViewBox(area);
    QPainter painter(&svg);
    paintPage(painter, page(), area);
    painter.end();

    auto* mime = new QMimeData;
    mime->setData("image/svg+xml", drawing.data());
    mime->setImageData(pageImage(page(), 150));
    mime->setText(page().text());
    QGuiApplication::clipboard()->setMimeData(mime);
}

void PageView::setZoom(Zoom zoom, int percent) {
    zoom_ = zoom;
    percent_ = std::clamp(percent, 10, 800);
    rearrange();
}

int PageView::zoomPercent() const {
    return qRound(100 * pixelsPerMm() * mmPerInch / logicalDpiX());
}

double PageView::pixelsPerMm() const {
    if (zoom_ == Zoom::Percent || !pageNumber_)
        return percent_ / 100.0 * logicalDpiX() / mmPerInch;
    const double across = (viewport()->width() - 2 * border) / page().size.width();
    const double down = (viewport()->height() - 2 * border) / page().size.height();
    return std::max(0.1, zoom_ == Zoom::FitWidth ? across : std::min(across, down));
}

QRectF PageView::paper() const {
    const QSizeF size = page().size * pixelsPerMm();
    const int left = std::max(border, int(viewport()->width() - size.width()) / 2);
    return {QPointF(left - horizontalScrollBar()->value(), border - verticalScrollBar()->value()), size};
}

QRectF PageView::toViewport(const QRectF& onPage) const {
    if (!pageNumber_)
        return {};
    return {paper().topLeft() + onPage.topLeft() * pixelsPerMm(), onPage.size() * pixelsPerMm()};
}

void PageView::rearrange() {
    const QSize content = pageNumber_ ? paper().size().toSize() + QSize(2 * border, 2 * border) : QSize();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
    changed();
}

void PageView::scrollStep(int direction) {
    QScrollBar& bar = *verticalScrollBar();
    if (direction < 0 && bar.value() == bar.minimum() && pageNumber_ > 1) {
        previousPage();
        bar.setValue(bar.maximum());
    } else if (direction > 0 && bar.value() == bar.maximum()) {
        nextPage();
    } else {
        bar.setValue(bar.value() + direction * bar.singleStep());
    }
}

int PageView::search(const QString& text) {
    matches_.clear();
    for (int number = 1; number <= pageCount() && !text.isEmpty(); ++number)
        for (const auto& row : textRows(document_.pages[number - 1]))
            for (const Mark* mark : row)
                for (qsizetype at = 0; (at = mark->text()->line.indexOf(text, at, Qt::CaseInsensitive)) >= 0;
                     at += text.size())
                    matches_.push_back({number, textRect(*mark, at, text.size())});
    showMatch(int(std::ranges::lower_bound(matches_, pageNumber_, {}, &Match::page) - matches_.begin()));
    return int(matches_.size());
}

void PageView::showMatch(int index) {
    viewport()->update();
    if (matches_.empty())
        return;
    const int count = int(matches_.size());
    match_ = (index + count) % count;
    goToPage(matches_[match_].page);
    const QRect place = toViewport(matches_[match_].rect).toAlignedRect();
    if (!viewport()->rect().contains(place)) {
        const QPoint off = place.center() - viewport()->rect().center();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + off.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + off.y());
    }
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x80, 0x84, 0x8A));
    if (!pageNumber_)
        return;
    painter.fillRect(paper().translated(3, 3), QColor(0, 0, 0, 70));
    painter.fillRect(paper(), Qt::white);
    paintPage(painter, page(), paper());

    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (int index = 0; index < std::ssize(matches_); ++index)
        if (matches_[index].page == pageNumber_)
            painter.fillRect(toViewport(matches_[index].rect), index == match_ ? QColor(255, 160, 50) : Qt::yellow);
}

void PageView::resizeEvent(QResizeEvent*) {
    rearrange();
}

bool PageView::handleKey(const QKeyEvent& event) {
    const bool control = (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (event.key()) {
    case Qt::Key_PageUp: control ? firstPage() : previousPage(); break;
    case Qt::Key_PageDown: control ? lastPage() : nextPage(); break;
    case Qt::Key_Home: firstPage(); break;
    case Qt::Key_End: lastPage(); break;
    case Qt::Key_Up: scrollStep(-1); break;
    case Qt::Key_Down: scrollStep(1); break;
    default: return false;
    }
    return true;
}

void PageView::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(*event))
        QAbstractScrollArea::keyPressEvent(event);
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (event->angleDelta().y() == 0)
        return QAbstractScrollArea::wheelEvent(event);
    // A touch pad sends fractions of a notch.
    wheelAngle_ += event->angleDelta().y();
    while (std::abs(wheelAngle_) >= QWheelEvent::DefaultDeltasPerStep) {
        const int direction = wheelAngle_ > 0 ? -1 : 1;
        wheelAngle_ += direction * QWheelEvent::DefaultDeltasPerStep;
        scrollStep(direction);
    }
}

const TextMark* PageView::clickableAt(QPointF point) const {
    if (pageNumber_)
        for (const Mark& mark : page().marks)
            if (mark.text() && mark.text()->onClick && toViewport(textRect(mark)).contains(point))
                return mark.text();
    return nullptr;
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    viewport()->setCursor(clickableAt(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    const TextMark* text = event->button() == Qt::LeftButton ? clickableAt(event->position()) : nullptr;
    // Held here, since the handler may replace the document.
    if (const auto click = text ? text->onClick : nullptr)
        (*click)();
}

} // namespace report
