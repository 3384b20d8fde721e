#include "lib/report/Paginator.h"

#include "lib/report/Error.h"

namespace report {

namespace {

constexpr double slack = 0.001;
constexpr double leastBody = 20;
const QSizeF a4{210, 297};

bool isBox(const Mark& mark) {
    return std::holds_alternative<BoxMark>(mark.what);
}

/// The lowest place at or above `cut` that lies inside no span.
double clearOf(const std::vector<Strip::Span>& keeps, double cut) {
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& span : keeps)
            if (span.top < cut - slack && cut < span.bottom - slack) {
                cut = span.top;
                moved = true;
            }
    }
    return cut;
}

} // namespace

Paginator::Paginator(Report& report, Context::Run& run, const Context& row, std::function<bool()> pageDone)
    : report_(report),
      run_(run),
      row_(row),
      pageDone_(std::move(pageDone)),
      paper_(report.orientation == Orientation::Portrait ? a4 : a4.transposed()),
      document_{report.title, report.description} {}

Strip Paginator::strip(Band& band, const Context& context) const {
    const Margins& margins = report_.margins;
    return layOut(band, context, report_.font, margins.left, paper_.width() - margins.left - margins.right);
}

void Paginator::print(Band& band, const Context& context) {
    if (stopped_)
        return;
    Strip next = strip(band, context);
    if (next.height <= 0 && next.pageStarts.empty())
        return;
    queue_.append(std::move(next));
    flush();
}

void Paginator::openHeader(Band& band, const Context& context, bool repeat) {
    Strip header = strip(band, context);
    const double top = queue_.height;
    headers_.push_back({repeat ? header : Strip{}, top + header.height});
    if (header.height > 0)
        header.keeps.push_back({0, header.height + 10 * slack});
    queue_.append(std::move(header));
}

void Paginator::flush() {
    while (!stopped_) {
        if (!page_)
            startPage();
        // Headers alone do not make a page worth ending.
        double headersEnd = -1;
        for (const Header& header : headers_)
            headersEnd = std::max(headersEnd, header.end);
        auto& starts = queue_.pageStarts;
        while (pageIsFresh_ && !starts.empty() && starts.front() <= std::max(0.0, headersEnd) + slack)
            starts.erase(starts.begin());

        if (starts.empty() && queue_.height <= bottom_ - y_ + slack) {
            takeFromQueue(queue_.height);
            return;
        }
        takeFromQueue(endOfPage());
        if (queue_.marks.empty() && queue_.pageStarts.empty()) {
            // Only blank room is left over, which must not start a page.
            takeFromQueue(queue_.height);
            return;
        }
        endPage();
    }
}

double Paginator::endOfPage() const {
    const double room = std::max(0.0, bottom_ - y_);
    if (!queue_.pageStarts.empty() && queue_.pageStarts.front() <= room)
        return queue_.pageStarts.front();
    const double cut = clearOf(queue_.keeps, room);
    return cut > slack || !pageIsFresh_ ? cut : room;
}

/// Moves everything above the cut to the page. A line that straddles the cut stays; a box is divided.
void Paginator::takeFromQueue(double cut) {
    const bool takesAll = cut >= queue_.height - slack;
    double resume = cut;
    for (Mark& mark : queue_.marks) {
        if (takesAll || isBox(mark) || mark.rect.bottom() <= cut + slack)
            continue;
        if (pageIsFresh_ && mark.rect.top() < cut && mark.rect.height() > bottom_ - y_ - leastBody / 2) {
            // No page could hold it.
            const double height = cut - mark.rect.top();
            mark.rect.setSize(mark.rect.size() * (height / mark.rect.height()));
        } else {
            resume = std::min(resume, mark.rect.top());
        }
    }
    if (pageIsFresh_ && !takesAll && resume <= slack && cut > slack)
        throw Error(QString("The report \"%1\" has a band that fits on no page.").arg(report_.title));

    std::vector<Mark> rest;
    for (Mark& mark : queue_.marks) {
        if (takesAll || mark.rect.bottom() <= cut + slack) {
            mark.rect.translate(0, y_);
            page_->marks.push_back(std::move(mark));
            continue;
        }
        if (isBox(mark) && mark.rect.top() < cut - slack) {
            Mark upper = mark;
            upper.rect.setBottom(cut);
            upper.rect.translate(0, y_);
            page_->marks.push_back(std::move(upper));
            mark.rect.setTop(std::max(resume, mark.rect.top()));
        }
        rest.push_back(std::move(mark));
    }
    queue_.marks = std::move(rest);
    std::erase_if(queue_.keeps, [&](const Strip::Span& span) { return takesAll || span.top < resume - slack; });
    queue_.moveDown(-resume);
    for (Header& header : headers_)
        header.end -= resume;
    y_ += cut;
    pageIsFresh_ = pageIsFresh_ && cut <= slack;
}

void Paginator::put(Strip strip) {
    for (Mark& mark : strip.marks) {
        mark.rect.translate(0, y_);
        page_->marks.push_back(std::move(mark));
    }
    y_ += strip.height;
}

void Paginator::startPage() {
    page_ = Page{paper_};
    y_ = report_.margins.top;
    put(strip(report_.pageHeader, row_));
    footer_ = strip(report_.pageFooter, row_);
    bottom_ = paper_.height() - report_.margins.bottom - footer_.height;
    if (bottom_ - y_ < leastBody)
        throw Error(QString("The page header and footer of \"%1\" leave no room on the page.").arg(report_.title));
    for (const Header& header : headers_)
        if (header.end <= slack && bottom_ - y_ - header.strip.height >= leastBody)
            put(header.strip);
    pageIsFresh_ = true;
}

void Paginator::endPage() {
    y_ = bottom_;
    put(std::move(footer_));
    document_.pages.push_back(std::move(*page_));
    page_.reset();
    ++run_.page;
    stopped_ = !pageDone_();
}

Document Paginator::finish() {
    flush();
    if (page_)
        endPage();
    return std::move(document_);
}

} // namespace report
