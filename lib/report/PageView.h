// Shows prepared pages one at a time, with zoom, paging by keys and wheel, search, and clicks on elements.
// The windows that host it bring their own tool bars.
#pragma once

#include "lib/db/Signal.h"
#include "lib/report/Document.h"

#include <QAbstractScrollArea>

namespace report {

class PageView : public QAbstractScrollArea {
public:
    enum class Zoom { FitPage, FitWidth, Percent };

    explicit PageView(QWidget* parent = nullptr);

    /// Starts again at page 1.
    void setDocument(Document document);
    /// While a report is still being prepared: takes the pages that are new, and stays where it is.
    void addPagesFrom(const Document& soFar);
    const Document& document() const { return document_; }

    int pageCount() const { return document_.pageCount(); }
    int pageNumber() const { return pageNumber_; } ///< from 1; 0 without pages
    void goToPage(int number);                     ///< or to the nearest one there is
    void firstPage() { goToPage(1); }
    void previousPage() { goToPage(pageNumber_ - 1); }
    void nextPage() { goToPage(pageNumber_ + 1); }
    void lastPage() { goToPage(pageCount()); }
    /// Puts the page on the clipboard as a vector drawing, a picture and text.
    void copyPage() const;

    void zoomToFit() { setZoom(Zoom::FitPage, percent_); }
    void zoomToWidth() { setZoom(Zoom::FitWidth, percent_); }
    void zoomTo(int percent) { setZoom(Zoom::Percent, percent); }
    Zoom zoom() const { return zoom_; }
    int zoomPercent() const;

    /// Highlights the text wherever a line holds it, in any case, and shows the first place from this page on.
    /// Returns how many there are; an empty text clears the highlights.
    int search(const QString& text);
    void nextMatch() { showMatch(match_ + 1); } ///< both wrap round
    void previousMatch() { showMatch(match_ - 1); }

    /// Page Up and Down, Home, End, Up and Down. For a host that sees keys first; false for any other key.
    bool handleKey(const QKeyEvent& event);
    /// Where a part of the page, in millimetres, lies in the viewport.
    QRectF toViewport(const QRectF& onPage) const;

    /// The page number, the page count or the zoom has changed.
    db::Signal<> changed;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Match {
        int page;
        QRectF rect;
    };

    const Page& page() const { return document_.pages[pageNumber_ - 1]; }
    double pixelsPerMm() const;
    QRectF paper() const;
    void setZoom(Zoom zoom, int percent);
    void rearrange();
    void scrollStep(int direction);
    void showMatch(int index);
    const TextMark* clickableAt(QPointF point) const;

    Document document_;
    int pageNumber_ = 0;
    Zoom zoom_ = Zoom::FitWidth;
    int percent_ = 100;
    int wheelAngle_ = 0;
    std::vector<Match> matches_;
    int match_ = 0;
};

} // namespace report
