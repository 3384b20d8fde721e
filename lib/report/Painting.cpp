#include "lib/report/Painting.h"

#include "lib/report/Typeface.h"

#include <QPainter>

namespace report {

namespace {

QRectF inDots(const QRectF& rect) {
    return {rect.topLeft() * dotsPerMm, rect.size() * dotsPerMm};
}

double textLeft(const QRectF& rect, const TextMark& text, const Typeface& typeface) {
    if (text.align == Align::Left)
        return rect.left();
    return rect.left() + (rect.width() - typeface.width(text.line)) * int(text.align) / 2;
}

/// Draws marks, changing the painter's font and pen only when it must.
class MarkPainter {
public:
    explicit MarkPainter(QPainter& painter) : painter_(painter) {}

    void draw(const QRectF& rect, const TextMark& text) {
        const Typeface& typeface = Typeface::of(text.font);
        if (std::exchange(typeface_, &typeface) != &typeface)
            painter_.setFont(typeface.qtFont());
        if (std::exchange(colour_, QColor(text.colour)) != QColor(text.colour))
            painter_.setPen(QColor(text.colour));
        painter_.drawText(QPointF(textLeft(rect, text, typeface), rect.top() + typeface.ascent()) * dotsPerMm,
                          text.line);
    }

    void draw(const QRectF& rect, const BoxMark& box) { painter_.fillRect(inDots(rect), QColor(box.colour)); }

    void draw(const QRectF& rect, const PictureMark& picture) { painter_.drawImage(inDots(rect), picture.image); }

    void draw(const QRectF& rect, const TickMark&) {
        const QRectF square = inDots(rect);
        const auto at = [&](double x, double y) { return square.topLeft() + QPointF(x, y) * square.width(); };
        painter_.setPen(QPen(Qt::black, square.width() / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_.drawPolyline(QPolygonF({at(0.22, 0.54), at(0.42, 0.76), at(0.8, 0.25)}));
        colour_ = {};
    }

private:
    QPainter& painter_;
    const Typeface* typeface_ = nullptr;
    QColor colour_;
};

} // namespace

void paintPage(QPainter& painter, const Page& page, const QRectF& target) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::LosslessImageRendering);
    painter.translate(target.topLeft());
    painter.scale(target.width() / (page.size.width() * dotsPerMm), target.height() / (page.size.height() * dotsPerMm));
    MarkPainter marks(painter);
    for (const Mark& mark : page.marks)
        std::visit([&](const auto& what) { marks.draw(mark.rect, what); }, mark.what);
    painter.restore();
}

QPageLayout paperOf(const Page& page) {
    const QSizeF upright = page.isLandscape() ? page.size.transposed() : page.size;
    return {QPageSize(upright, QPageSize::Millimeter),
            page.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()};
}

QImage pageImage(const Page& page, int resolution) {
    QImage image((page.size * resolution / 25.4).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, image.rect());
    return image;
}

QRectF textRect(const Mark& mark, qsizetype from, qsizetype length) {
    const TextMark& text = *mark.text();
    const Typeface& typeface = Typeface::of(text.font);
    const QStringView line(text.line);
    return {textLeft(mark.rect, text, typeface) + typeface.width(line.left(from)), mark.rect.top(),
            typeface.width(line.mid(from, length)), mark.rect.height()};
}

} // namespace report
