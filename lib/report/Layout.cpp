#include "lib/report/Layout.h"

#include "lib/report/Typeface.h"

namespace report {

namespace {

using Kind = Element::Kind;
using Properties = Element::Properties;

/// Anything up to this height moves to the next page whole; anything higher leaves no scrap at either end.
constexpr double keptWhole = 60;
constexpr double keptStart = 16;
constexpr double keptEnd = 8;
constexpr double slack = 0.001;

struct Style {
    Font font;
    QRgb colour = qRgb(0, 0, 0);
    Align align = Align::Left;
    bool singleLine = false;
};

/// An element as it prints for this row.
struct Node {
    const Properties* is = nullptr;
    bool shown = false;
    Style style;
    Formatted content;
    std::vector<Node> children;
    double captionWidth = 0;

    double width = 0;
    double contentHeight = 0;
    double height = 0; ///< with padding, without the space above and below
    QStringList lines;

    double outerHeight() const { return shown ? is->spaceAbove + height + is->spaceBelow : 0; }
};

Style inherit(Style style, const Properties& own) {
    if (!own.family.isEmpty())
        style.font.family = own.family;
    style.font.size = own.size.value_or(style.font.size);
    style.font.bold = own.bold.value_or(style.font.bold);
    style.font.italic = own.italic.value_or(style.font.italic);
    style.font.underline = own.underline.value_or(style.font.underline);
    style.colour = own.colour.value_or(style.colour);
    style.align = own.align.value_or(style.align);
    style.singleLine = own.singleLine.value_or(style.singleLine);
    return style;
}

/// Line breaks become '\n', other control characters blanks, and nothing blank trails.
QString tidied(QString text) {
    if (std::ranges::any_of(std::as_const(text), [](QChar c) { return c.unicode() < ' '; })) {
        text.replace("\r\n", "\n").replace('\r', '\n').replace('\t', "    ");
        for (QChar& c : text)
            if (c.unicode() < ' ' && c != '\n')
                c = ' ';
    }
    while (!text.isEmpty() && std::as_const(text).back().isSpace())
        text.chop(1);
    return text;
}

Formatted contentOf(const Properties& is, const Context& context) {
    Formatted content = is.value ? formatValue(is.value(context), is.mask) : Formatted{is.text};
    if (is.textHook)
        if (QString changed = is.textHook(content.text, context); changed != content.text)
            content = {changed};
    content.text = tidied(std::move(content.text));
    return content;
}

Node resolve(Element& element, const Context& context, const Style& outer) {
    Properties& is = element.properties();
    Node node{.is = &is};
    if (is.condition && !is.condition(context))
        return node;
    for (const auto& hook : is.hooks)
        hook(element, context);
    if (!is.visible)
        return node;

    node.style = inherit(outer, is);
    if (is.kind == Kind::Text || is.kind == Kind::Tick)
        node.content = contentOf(is, context);
    node.shown = !(is.collapses && node.content.text.isEmpty());
    node.children.reserve(is.children.size());
    for (Element& child : is.children)
        node.children.push_back(resolve(child, context, node.style));
    return node;
}

double naturalWidth(const Node& node) {
    if (!node.shown)
        return 0;
    if (node.is->width > 0)
        return node.is->width;
    double width = 0;
    for (QStringView line : QStringView(node.content.text).split(u'\n'))
        width = std::max(width, Typeface::of(node.style.font).width(line));
    for (const Node& child : node.children)
        width = node.is->kind == Kind::Row ? width + naturalWidth(child) + node.is->spacing
                                           : std::max(width, naturalWidth(child));
    return width + node.is->padding.left() + node.is->padding.right();
}

double fixedWidth(const Node& node) {
    return node.is->fits ? std::max(naturalWidth(node), node.captionWidth) : node.is->width;
}

void measure(Node& node, double width);

/// A figure, or a word of a short text that nearly fits, reads better smaller than broken. Returns the scale.
double shrinkage(const Formatted& content, const Typeface& typeface, double room) {
    constexpr qsizetype shortText = 40;
    if (content.text.size() > shortText)
        return 1;
    if (const double whole = room / typeface.width(content.text); content.isFigure && whole > 0.75)
        return whole;
    double widestWord = 0;
    for (const QString& word : content.text.simplified().split(' '))
        widestWord = std::max(widestWord, typeface.width(word));
    const double scale = room / widestWord;
    return scale > (content.isFigure ? 0.4 : 0.8) ? scale : 1;
}

double measureText(Node& node, double room) {
    const QString& text = node.content.text;
    Font& font = node.style.font;
    const Typeface& declared = Typeface::of(font);
    if (declared.width(text) <= room + slack && !text.contains('\n')) {
        node.lines = {text};
        return declared.lineHeight();
    }
    if (const double scale = shrinkage(node.content, declared, room); scale < 1)
        font.size = std::floor(font.size * scale * 5 - 0.1) / 5;
    const Typeface& typeface = Typeface::of(font);
    node.lines = node.style.singleLine ? QStringList{typeface.elide(QString(text).replace('\n', ' '), room)}
                                       : typeface.wrap(text, room);
    return declared.lineHeight() * double(node.lines.size());
}

double measureRow(Node& row, double room) {
    constexpr double leastShare = 8;
    room -= row.is->spacing * std::max(0, int(row.children.size()) - 1);
    double fixed = 0;
    double shares = 0;
    for (Node& child : row.children) {
        fixed += child.width = fixedWidth(child);
        shares += child.is->share;
    }
    // A row that asks for more than there is gets narrower all over, instead of running off the page.
    const double free = std::max(room - fixed, shares * leastShare);
    const double scale = fixed + free > room ? room / (fixed + free) : 1;
    double height = 0;
    for (Node& child : row.children) {
        measure(child, scale * (child.width + (shares > 0 ? free * child.is->share / shares : 0)));
        height = std::max(height, child.outerHeight());
    }
    return height;
}

void alignCaptions(Node& column) {
    std::vector<Node*> captions;
    double widest = 0;
    for (Node& child : column.children)
        if (child.shown && child.is->isCaptioned) {
            captions.push_back(&child.children.front());
            widest = std::max(widest, naturalWidth(*captions.back()));
        }
    for (Node* caption : captions)
        caption->captionWidth = widest;
}

double widthWithin(const Node& node, double room) {
    return node.is->share > 0 ? room : std::min(room, fixedWidth(node));
}

double measureColumn(Node& column, double room) {
    alignCaptions(column);
    double height = 0;
    for (Node& child : column.children) {
        measure(child, widthWithin(child, room));
        if (child.is->kind == Kind::Gap)
            child.height = std::max(child.height, child.is->width);
        if (child.shown)
            height += child.outerHeight() + column.is->spacing;
    }
    return std::max(0.0, height - column.is->spacing);
}

double measureCanvas(Node& canvas, double room) {
    double height = 0;
    for (Node& child : canvas.children) {
        measure(child, widthWithin(child, room - child.is->position.x()));
        if (child.shown)
            height = std::max(height, child.is->position.y() + child.outerHeight());
    }
    return height;
}

void measure(Node& node, double width) {
    node.width = width;
    if (!node.shown)
        return;
    const QMarginsF& padding = node.is->padding;
    const double room = std::max(0.1, width - padding.left() - padding.right());
    switch (node.is->kind) {
    case Kind::Text: node.contentHeight = measureText(node, room); break;
    case Kind::Picture: node.contentHeight = node.is->height - padding.top() - padding.bottom(); break;
    case Kind::Tick: node.contentHeight = Typeface::of(node.style.font).lineHeight(); break;
    case Kind::Gap: break;
    case Kind::Row: node.contentHeight = measureRow(node, room); break;
    case Kind::Column: node.contentHeight = measureColumn(node, room); break;
    case Kind::Canvas: node.contentHeight = measureCanvas(node, room); break;
    }
    node.height = std::max(node.is->height, node.contentHeight + padding.top() + padding.bottom());
}

void addFrame(Strip& strip, const QRectF& rect, int sides, double thickness, QRgb colour) {
    const auto add = [&](Side side, const QRectF& edge) {
        if (sides & side)
            strip.marks.push_back({edge, BoxMark{colour}});
    };
    add(Top, {rect.left(), rect.top(), rect.width(), thickness});
    add(Bottom, {rect.left(), rect.bottom() - thickness, rect.width(), thickness});
    add(Left, {rect.left(), rect.top(), thickness, rect.height()});
    add(Right, {rect.right() - thickness, rect.top(), thickness, rect.height()});
}

void placeText(Strip& strip, const Node& node, const QRectF& inside) {
    const double lineHeight = inside.height() / double(node.lines.size());
    QString whole = node.content.text;
    std::shared_ptr<const std::function<void()>> click;
    if (node.is->onClick)
        click = std::make_shared<std::function<void()>>(std::bind_front(node.is->onClick, whole));
    for (qsizetype i = 0; i < node.lines.size(); ++i)
        if (!node.lines[i].isEmpty())
            strip.marks.push_back(
                {{inside.left(), inside.top() + double(i) * lineHeight, inside.width(), lineHeight},
                 TextMark{node.lines[i], node.style.font, node.style.colour, node.style.align, std::exchange(whole, {}),
                          node.content.number, node.content.date, node.is->countsPages, click}});
}

void placePicture(Strip& strip, const Node& node, const QRectF& inside) {
    if (node.is->image.isNull())
        return;
    const QSizeF size = QSizeF(node.is->image.size()).scaled(inside.size(), Qt::KeepAspectRatio);
    const double indent = (inside.width() - size.width()) * int(node.style.align) / 2;
    strip.marks.push_back({{inside.topLeft() + QPointF(indent, 0), size}, PictureMark{node.is->image}});
}

void placeTick(Strip& strip, const Node& node, const QRectF& inside) {
    const double side = std::min({inside.width(), inside.height(), 3.2});
    const double indent = (inside.width() - side) * int(node.style.align) / 2;
    const QRectF square(inside.left() + indent, inside.center().y() - side / 2, side, side);
    addFrame(strip, square, AllSides, 0.15, node.style.colour);
    if (!node.content.text.isEmpty())
        strip.marks.push_back({square, TickMark{}});
}

void place(Strip& strip, const Node& node, QPointF corner, double outerHeight);

void placeChildren(Strip& strip, const Node& node, const QRectF& inside) {
    QPointF next = inside.topLeft();
    for (const Node& child : node.children) {
        if (node.is->kind == Kind::Row) {
            place(strip, child, next, inside.height());
            next.rx() += child.width + node.is->spacing;
        } else if (node.is->kind == Kind::Canvas) {
            place(strip, child, next + child.is->position, child.outerHeight());
        } else if (child.shown) {
            const double indent = (inside.width() - child.width) * int(child.style.align) / 2;
            place(strip, child, next + QPointF(indent, 0), child.outerHeight());
            next.ry() += child.outerHeight() + node.is->spacing;
        }
    }
}

void place(Strip& strip, const Node& node, QPointF corner, double outerHeight) {
    if (!node.shown)
        return;
    const Properties& is = *node.is;
    const QRectF rect(corner.x(), corner.y() + is.spaceAbove, node.width, outerHeight - is.spaceAbove - is.spaceBelow);
    QRectF inside = rect.marginsRemoved(is.padding);
    if (is.kind != Kind::Row) {
        inside.translate(0, (inside.height() - node.contentHeight) * int(is.vertical) / 2);
        inside.setHeight(node.contentHeight);
    }

    if (is.startsPage)
        strip.pageStarts.push_back(corner.y());
    strip.keeps.push_back({corner.y(), rect.top() + (node.height <= keptWhole ? node.height : keptStart)});
    if (node.height > keptWhole)
        strip.keeps.push_back({rect.bottom() - keptEnd, rect.bottom()});
    if (is.fill)
        strip.marks.push_back({rect, BoxMark{*is.fill}});
    switch (is.kind) {
    case Kind::Text: placeText(strip, node, inside); break;
    case Kind::Picture: placePicture(strip, node, inside); break;
    case Kind::Tick: placeTick(strip, node, inside); break;
    default: placeChildren(strip, node, inside);
    }
    addFrame(strip, rect, is.sides, is.frameThickness, is.frameColour);
}

} // namespace

void Strip::moveDown(double distance) {
    for (Mark& mark : marks)
        mark.rect.translate(0, distance);
    for (Span& span : keeps)
        span = {span.top + distance, span.bottom + distance};
    for (double& start : pageStarts)
        start += distance;
    height += distance;
}

void Strip::append(Strip below) {
    below.moveDown(height);
    height = below.height;
    std::ranges::move(below.marks, std::back_inserter(marks));
    std::ranges::copy(below.keeps, std::back_inserter(keeps));
    std::ranges::copy(below.pageStarts, std::back_inserter(pageStarts));
}

Strip layOut(Element& band, const Context& context, const Font& font, double left, double width) {
    Node root = resolve(band, context, {font});
    measure(root, width);
    Strip strip{root.outerHeight()};
    place(strip, root, {left, 0}, strip.height);
    std::ranges::sort(strip.pageStarts);
    return strip;
}

} // namespace report
