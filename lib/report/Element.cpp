#include "lib/report/Element.h"

#include "lib/report/Error.h"

namespace report {

namespace {
const QMarginsF textPadding{0.8, 0.3, 0.8, 0.3};
constexpr double tickSide = 3.2;
} // namespace

Element::Element(const QString& text) : Element(Kind::Text) {
    is_.text = text;
}

Element::Element(Kind kind, std::vector<Element> children) {
    is_.kind = kind;
    is_.children = std::move(children);
    if (kind == Kind::Text || kind == Kind::Tick)
        is_.padding = textPadding;
}

Element& Element::width(double mm) {
    is_.width = mm;
    is_.share = 0;
    is_.fits = false;
    return *this;
}

Element& Element::share(double weight) {
    is_.share = weight;
    is_.fits = false;
    return *this;
}

Element& Element::fit() {
    width(0);
    is_.fits = true;
    return *this;
}

// clang-format off
Element& Element::height(double mm) { is_.height = mm; return *this; }
Element& Element::at(double left, double top) { is_.position = {left, top}; return *this; }
Element& Element::padding(double across, double down) { is_.padding = {across, down, across, down}; return *this; }
Element& Element::spaceAbove(double mm) { is_.spaceAbove = mm; return *this; }
Element& Element::spaceBelow(double mm) { is_.spaceBelow = mm; return *this; }
Element& Element::spacing(double mm) { is_.spacing = mm; return *this; }
Element& Element::middle() { is_.vertical = Vertical::Middle; return *this; }
Element& Element::bottom() { is_.vertical = Vertical::Bottom; return *this; }
Element& Element::size(double points) { is_.size = points; return *this; }
Element& Element::family(const QString& name) { is_.family = name; return *this; }
Element& Element::bold(bool on) { is_.bold = on; return *this; }
Element& Element::italic(bool on) { is_.italic = on; return *this; }
Element& Element::underline(bool on) { is_.underline = on; return *this; }
Element& Element::colour(const QColor& colour) { is_.colour = colour.rgb(); return *this; }
Element& Element::left() { is_.align = Align::Left; return *this; }
Element& Element::centre() { is_.align = Align::Centre; return *this; }
Element& Element::right() { is_.align = Align::Right; return *this; }
Element& Element::setText(const QString& text) { is_.text = text; is_.value = {}; return *this; }
Element& Element::bind(Expression value) { is_.value = std::move(value); return *this; }
Element& Element::setPicture(const QImage& image) { is_.image = image; return *this; }
Element& Element::format(const QString& mask) { is_.mask = mask; return *this; }
Element& Element::singleLine(bool on) { is_.singleLine = on; return *this; }
Element& Element::collapseIfEmpty() { is_.collapses = true; return *this; }
Element& Element::name(const QString& name) { is_.name = name; return *this; }
Element& Element::show(bool on) { is_.visible = on; return *this; }
Element& Element::when(Condition condition) { is_.condition = std::move(condition); return *this; }
Element& Element::beforePrint(Hook hook) { is_.hooks.push_back(std::move(hook)); return *this; }
Element& Element::onText(TextHook hook) { is_.textHook = std::move(hook); return *this; }
Element& Element::newPage() { is_.startsPage = true; return *this; }
Element& Element::add(Element child) { is_.children.push_back(std::move(child)); return *this; }
// clang-format on

Element& Element::fill(const QColor& colour) {
    is_.fill = colour.isValid() ? std::optional(colour.rgb()) : std::nullopt;
    return *this;
}

Element& Element::frame(int sides, double thickness, const QColor& colour) {
    is_.sides = sides;
    is_.frameThickness = thickness;
    is_.frameColour = colour.rgb();
    return *this;
}

Element& Element::bind(const QString& column) {
    return bind([column](const Context& row) { return row[column]; });
}

Element& Element::boldWhen(Condition condition) {
    return beforePrint([condition](Element& self, const Context& row) { self.bold(condition(row)); });
}

Element& Element::fillWhen(Condition condition, const QColor& colour) {
    return beforePrint([=](Element& self, const Context& row) { self.fill(condition(row) ? colour : QColor()); });
}

Element& Element::onClick(ClickHandler handler) {
    is_.onClick = std::move(handler);
    return *this;
}

int Element::each(const QString& name, const std::function<void(Element&)>& change) {
    int found = is_.name == name;
    if (found)
        change(*this);
    for (Element& child : is_.children)
        found += child.each(name, change);
    return found;
}

Element& Element::find(const QString& name) {
    Element* first = nullptr;
    if (!each(name, [&](Element& element) { first = first ? first : &element; }))
        throw Error(QString("The band has no element named %1.").arg(name));
    return *first;
}

Band::Band(const Element& content)
    : Element(content.properties().kind == Kind::Column ? content : Element(Kind::Column, {content})) {}

Element label(const QString& text) {
    return text;
}

Element field(const QString& column) {
    return label({}).bind(column);
}

Element field(const Source& source, const QString& column) {
    return field([=](const Context& row) { return row.over(source)[column]; });
}

Element field(Expression value) {
    return label({}).bind(std::move(value));
}

Element money(const QString& column) {
    return field(column).format(moneyMask).right();
}

Element money(Expression value) {
    return field(std::move(value)).format(moneyMask).right();
}

Element sum(const QString& column, const QString& mask) {
    return money([column](const Context& rows) { return rows.sum(column); }).format(mask);
}

Element average(const QString& column, const QString& mask) {
    return money([column](const Context& rows) { return rows.average(column); }).format(mask);
}

Element count(Condition condition) {
    return field([condition](const Context& rows) { return condition ? rows.count(condition) : rows.count(); }).right();
}

Element captioned(Element caption, Element value) {
    if (!caption.properties().bold)
        caption.bold();
    if (caption.properties().width == 0)
        caption.fit();
    Row row{caption, value};
    row.properties().isCaptioned = true;
    return row;
}

Element box(Element heading, std::initializer_list<Element> content) {
    return Column{heading.bold().fill(paleGrey).padding(1.6, 0.7), Column(content).padding(0.8, 0.8)}.frame();
}

Element picture(const QImage& image, double width, double height) {
    return Element(Element::Kind::Picture).setPicture(image).width(width).height(height);
}

Element tick(Condition condition) {
    return Element(Element::Kind::Tick)
        .bind([condition](const Context& row) { return condition(row) ? db::Value(1) : db::Value(); })
        .width(tickSide + textPadding.left() + textPadding.right());
}

Element gap(double mm) {
    return mm > 0 ? Element(Element::Kind::Gap).width(mm) : Element(Element::Kind::Gap);
}

Element rule(double thickness) {
    return Column{}.height(thickness).ruleAbove(thickness).spaceAbove(0.8).spaceBelow(0.8);
}

Element writeIn(const QString& caption) {
    return captioned(label(caption).bold(false).bottom(), Column{}.ruleBelow(0.15)).height(8);
}

Element pageNumber() {
    Element number = field([](const Context& now) { return QString("Page %1 of ?").arg(now.page()); });
    number.properties().countsPages = true;
    return number;
}

Element printedAt(const QString& caption) {
    return field([caption](const Context& now) { return caption + now.run().started.toString(dateTimeFormat); });
}

} // namespace report
