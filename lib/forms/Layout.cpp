// The containers of the layout builder.
#include "lib/forms/Layout.h"

#include "lib/forms/detail/Node.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTabBar>
#include <QWheelEvent>

namespace forms {
namespace {

constexpr int gap = 6;
constexpr int gapBeforeCaption = 6; ///< on top of the usual gap, so that a caption belongs to the field after it
constexpr int gapBetweenLines = 5;
constexpr int inset = 8;

QBoxLayout* newBox(QBoxLayout::Direction direction, int spacing, QWidget* owner = nullptr) {
    auto* box = new QBoxLayout(direction, owner);
    box->setContentsMargins({});
    box->setSpacing(spacing);
    return box;
}

int shareOf(const Node& node, Qt::Orientation along) {
    return node.share.value_or(!node.widget || (along == Qt::Horizontal ? node.growsAcross : node.growsDown));
}

bool isButton(const Node& node) {
    return qobject_cast<QPushButton*>(node.widget);
}

/// A memo or a grid: a block of several lines.
bool isBlock(const Node& node) {
    return qobject_cast<QAbstractScrollArea*>(node.widget);
}

/// A row of one-line items stands in another row as they would.
bool isTall(const Node& node) {
    return isBlock(node) || node.growsDown || (node.isPanel && !node.first);
}

/// A block under its caption.
QLayout* stacked(const Node& node) {
    QBoxLayout* box = newBox(QBoxLayout::TopToBottom, 3);
    if (node.caption)
        box->addWidget(node.caption);
    box->addWidget(node.widget, 1, node.chars ? Qt::AlignLeft : Qt::Alignment());
    if (node.lines > 0)
        box->addStretch(0);
    return box;
}

/// Adds a widget after its caption to a line.
void addToLine(QBoxLayout* line, const Node& node, int share) {
    if (node.caption) {
        if (line->count() > 0)
            node.caption->setContentsMargins(gapBeforeCaption, 0, 0, 0);
        node.caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        const bool severalLines =
            isTall(node) || node.widget->sizeHint().height() > 2 * node.caption->sizeHint().height() + gap;
        line->addWidget(node.caption, 0, severalLines ? Qt::AlignTop : Qt::Alignment());
    }
    line->addWidget(node.widget, share);
}

/// A widget and its caption as a line of their own.
QBoxLayout* lineOf(const Node& node, bool fills) {
    QBoxLayout* line = newBox(QBoxLayout::LeftToRight, gap);
    addToLine(line, node, fills);
    if (!fills)
        line->addStretch(1);
    return line;
}

/// The item for a widget that holds `items`; it grows where one of them does.
Item panel(QWidget* widget, const Items& items, std::optional<Qt::Orientation> along = {}) {
    Item item(widget);
    Node& node = nodeOf(item);
    node.isPanel = true;
    node.growsAcross = std::ranges::any_of(items, [&](const Item& each) {
        return along == Qt::Horizontal ? shareOf(nodeOf(each), Qt::Horizontal) > 0 : nodeOf(each).growsAcross;
    });
    // Spare room in a column only places its other items; it is no reason to make the column higher.
    node.growsDown = std::ranges::any_of(items, [&](const Item& each) {
        const Node& inner = nodeOf(each);
        return inner.widget && (along == Qt::Horizontal ? inner.growsDown : shareOf(inner, Qt::Vertical) > 0);
    });
    // For those who put the widget into a layout of their own, or into another item.
    widget->setSizePolicy(node.growsAcross ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                          node.growsDown ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    return item;
}

void packIfNothingGrows(QBoxLayout* box) {
    for (int index = 0; index < box->count(); ++index)
        if (box->stretch(index) > 0)
            return box->addStretch(0); // for when the growing item is hidden
    box->addStretch(1);
}

Item rowOf(const Items& items) {
    auto* widget = new QWidget;
    QBoxLayout* row = newBox(QBoxLayout::LeftToRight, gap, widget);
    const bool tall = std::ranges::any_of(items, [](const Item& item) { return isTall(nodeOf(item)); });
    if (tall)
        row->setSpacing(inset);
    for (const Item& item : items) {
        const Node& node = nodeOf(item);
        const int share = shareOf(node, Qt::Horizontal);
        if (!node.widget) {
            row->addStretch(share);
            continue;
        }
        node.fit();
        if (isBlock(node)) {
            row->addLayout(stacked(node), share);
        } else if (tall && !isTall(node)) {
            QBoxLayout* atTop = newBox(QBoxLayout::TopToBottom, 0);
            atTop->addLayout(lineOf(node, true));
            atTop->addStretch(1);
            row->addLayout(atTop, share);
        } else {
            addToLine(row, node, share);
        }
    }
    packIfNothingGrows(row);
    Item item = panel(widget, items, Qt::Horizontal);
    if (!tall && !items.empty())
        nodeOf(item).first = std::make_shared<Item>(items.front());
    return item;
}

/// Fills `widget` from the top; returns the layout that each item's line has, or null for a block or spare room.
std::vector<QLayout*> fillColumn(QWidget* widget, const Items& items, int spacing) {
    QBoxLayout* column = newBox(QBoxLayout::TopToBottom, spacing, widget);
    const bool buttonBar =
        std::ranges::all_of(items, [](const Item& item) { return !nodeOf(item).widget || isButton(nodeOf(item)); });
    std::vector<QLayout*> lines;
    for (const Item& item : items) {
        const Node& node = nodeOf(item);
        const int share = shareOf(node, Qt::Vertical);
        lines.push_back(nullptr);
        if (!node.widget) {
            column->addStretch(share);
            continue;
        }
        node.fit();
        if (isBlock(node)) {
            column->addLayout(stacked(node), share);
            continue;
        }
        const bool isText = qobject_cast<QLabel*>(node.widget) && !node.chars;
        QBoxLayout* line = lineOf(node, node.growsAcross || node.isPanel || isText || (buttonBar && items.size() > 1));
        column->addLayout(line, share);
        lines.back() = line;
    }
    packIfNothingGrows(column);
    return lines;
}

Item columnOf(const Items& items) {
    auto* widget = new QWidget;
    fillColumn(widget, items, gap);
    return panel(widget, items, Qt::Vertical);
}

/// Keeps the first captions of its lines equally wide, also when one of them changes.
class FormPanel : public QWidget {
public:
    explicit FormPanel(const Items& items) {
        const std::vector<QLayout*> lines = fillColumn(this, items, gapBetweenLines);
        for (size_t index = 0; index < items.size(); ++index)
            if (lines[index])
                enlist(nodeOf(items[index]), lines[index]);
        align();
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
            align();
        return QWidget::event(event);
    }

private:
    void enlist(const Node& line, QLayout* layout) {
        const Node* first = &line;
        while (first->first)
            first = &nodeOf(*first->first);
        auto* label = dynamic_cast<Field*>(first->widget) ? nullptr : qobject_cast<QLabel*>(first->widget);
        const bool labelIsCaption = label && first != &line && label->text().trimmed().endsWith(':');
        if (QLabel* caption = first->caption ? first->caption : labelIsCaption ? label : nullptr) {
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            captions_ << caption;
        } else if (first->widget && !first->isPanel && !label) {
            indented_ << layout;
        }
    }

    void align() {
        int width = 0;
        captions_.removeAll(nullptr);
        for (const QLabel* caption : captions_)
            width = std::max(width, caption->fontMetrics().size(Qt::TextShowMnemonic, caption->text()).width() + 2);
        for (QLabel* caption : captions_)
            caption->setFixedWidth(width);
        for (QLayout* line : indented_)
            line->setContentsMargins(captions_.isEmpty() ? 0 : width + gap, 0, 0, 0);
    }

    QList<QPointer<QLabel>> captions_;
    QList<QLayout*> indented_;
};

/// Lays its items out in a row while it is at least as wide as they need, and in a column otherwise.
class FlowPanel : public QWidget {
public:
    explicit FlowPanel(const Items& items) : box_(newBox(QBoxLayout::LeftToRight, inset, this)) {
        for (const Item& item : items) {
            QWidget* widget = Item(item).widget();
            parts_ << widget;
            shares_ << shareOf(nodeOf(item), Qt::Horizontal);
            box_->addWidget(widget, shares_.back(), Qt::AlignTop);
        }
        packIfNothingGrows(box_);
    }

    QSize minimumSizeHint() const override {
        // As a column, so that a narrow place can have it; the row is a wish.
        int width = 0, height = 0;
        for (const QWidget* part : parts_) {
            width = std::max(width, part->minimumSizeHint().width());
            height += part->minimumSizeHint().height() + (height > 0 ? inset : 0);
        }
        return {width, box_->direction() == QBoxLayout::LeftToRight ? QWidget::minimumSizeHint().height() : height};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        int inRow = -inset;
        for (const QWidget* part : parts_)
            inRow += part->minimumSizeHint().width() + inset;
        const auto direction = width() >= inRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (box_->direction() != direction) {
            box_->setDirection(direction);
            box_->setSpacing(direction == QBoxLayout::LeftToRight ? inset : gapBetweenLines);
            // Their shares are of the width; under each other they keep their height.
            for (int index = 0; index < parts_.size(); ++index)
                box_->setStretch(index, direction == QBoxLayout::LeftToRight ? shares_[index] : 0);
            updateGeometry();
        }
        QWidget::resizeEvent(event);
    }

private:
    QBoxLayout* box_;
    QList<QWidget*> parts_;
    QList<int> shares_;
};

Item groupOf(const QString& title, Item content) {
    auto* box = new QGroupBox(title);
    content.attachTo(box, inset);
    return panel(box, {content});
}

Item headingOf(QLabel* title, const QColor& colour, const Items& atRight) {
    Items items{Control(title).bold(), stretch()};
    items.insert(items.end(), atRight.begin(), atRight.end());
    QWidget* bar = Row(items).background(colour).widget();
    bar->layout()->setContentsMargins(inset, 3, atRight.empty() ? inset : 4, 3);
    title->setMinimumHeight(title->fontMetrics().height() + 4);
    if (colour.isValid() && qGray(colour.rgb()) < 140) {
        QPalette palette = bar->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        bar->setPalette(palette);
    }
    Item item = panel(bar, {});
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return item;
}

/// The page `step` tabs away whose tab shows and may be chosen, or -1. Qt's own wheel and keys step only over the
/// disabled ones, and so bring hidden pages to the front.
int nextShownTab(const QTabBar& bar, int step, bool wraps) {
    const int count = bar.count();
    for (int passed = 1, at = bar.currentIndex(); passed < count; ++passed) {
        at += step;
        if (wraps)
            at = (at + count) % count;
        else if (at < 0 || at >= count)
            return -1;
        if (bar.isTabVisible(at) && bar.isTabEnabled(at))
            return at;
    }
    return -1;
}

void stepTabs(QTabBar& bar, int step, bool wraps) {
    if (const int next = nextShownTab(bar, step, wraps); next >= 0)
        bar.setCurrentIndex(next);
}

/// The wheel and the arrows turn only to the pages whose tabs show.
class PageBar : public QTabBar {
protected:
    /// A page chosen by its access key is there to be typed into: its first field takes the focus, wherever it was.
    bool event(QEvent* event) override {
        const bool handled = QTabBar::event(event);
        if (event->type() == QEvent::Shortcut && handled)
            if (auto* tabs = qobject_cast<QTabWidget*>(parentWidget()); tabs && tabs->currentWidget())
                focusFirstField(*tabs->currentWidget());
        return handled;
    }

    static void focusFirstField(QWidget& page) {
        for (QWidget* each = page.nextInFocusChain(); each != &page; each = each->nextInFocusChain())
            if (page.isAncestorOf(each) && each->isVisibleTo(&page) && each->isEnabled() &&
                (each->focusPolicy() & Qt::TabFocus))
                return each->setFocus(Qt::ShortcutFocusReason);
    }

    void wheelEvent(QWheelEvent* event) override {
        if (!style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, this))
            return QTabBar::wheelEvent(event);
        const QPoint delta = event->angleDelta();
        if (const int along = std::abs(delta.y()) > std::abs(delta.x()) ? delta.y() : delta.x(); along != 0)
            stepTabs(*this, along > 0 ? -1 : 1, false);
        event->accept();
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool across = shape() == RoundedNorth || shape() == RoundedSouth || shape() == TriangularNorth ||
                            shape() == TriangularSouth;
        const int back = across ? (isRightToLeft() ? Qt::Key_Right : Qt::Key_Left) : Qt::Key_Up;
        const int forth = across ? (isRightToLeft() ? Qt::Key_Left : Qt::Key_Right) : Qt::Key_Down;
        if (event->key() == back || event->key() == forth)
            return stepTabs(*this, event->key() == back ? -1 : 1, false);
        event->ignore();
    }
};

/// Ctrl+Tab and Ctrl+Shift+Tab go round the pages that show.
class Pages : public QTabWidget {
public:
    Pages() { setTabBar(new PageBar); }

    bool isPane = false;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        if (!tab || !(event->modifiers() & Qt::ControlModifier))
            return QTabWidget::keyPressEvent(event);
        if (isPane)
            return event->ignore();
        const bool back = event->key() == Qt::Key_Backtab || event->modifiers() & Qt::ShiftModifier;
        stepTabs(*tabBar(), back ? -1 : 1, true);
        // The field that had the focus may have gone with its page.
        if (!QApplication::focusWidget())
            tabBar()->setFocus();
    }
};

QTabWidget* tabsOf(const std::vector<Page>& pages) {
    auto* tabs = new Pages;
    for (Page page : pages) {
        auto* sheet = new QWidget;
        const Node& node = nodeOf(page.content);
        page.content.attachTo(sheet, isBlock(node) && !node.caption ? 2 : inset);
        tabs->addTab(sheet, page.caption);
    }
    return tabs;
}

Item splitOf(Qt::Orientation orientation, const Items& items) {
    auto* splitter = new QSplitter(orientation);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(gap);
    QList<int> sizes;
    for (Item item : items) {
        const int share = shareOf(nodeOf(item), orientation);
        QWidget* widget = item.widget();
        splitter->addWidget(widget);
        splitter->setStretchFactor(splitter->count() - 1, share);
        const QSize wish = widget->sizeHint();
        // Far more than any screen has, so that the shares alone count.
        sizes << (share > 0 ? share * 4000 : orientation == Qt::Horizontal ? wish.width() : wish.height());
    }
    splitter->setSizes(sizes);
    Item item(splitter);
    nodeOf(item).isPanel = nodeOf(item).growsAcross = nodeOf(item).growsDown = true;
    return item;
}

} // namespace

Row::Row(std::initializer_list<Item> items) : Row(Items(items)) {}
Row::Row(const Items& items) : Item(rowOf(items)) {}

Column::Column(std::initializer_list<Item> items) : Column(Items(items)) {}
Column::Column(const Items& items) : Item(columnOf(items)) {}

Form::Form(std::initializer_list<Item> lines) : Form(Items(lines)) {}
Form::Form(const Items& lines) : Item(panel(new FormPanel(lines), lines, Qt::Vertical)) {}

Flow::Flow(std::initializer_list<Item> items) : Item(panel(new FlowPanel(Items(items)), Items(items))) {}

Group::Group(const QString& title, Item content) : Item(groupOf(title, std::move(content))) {}

Heading::Heading(const QString& title, const QColor& colour, const Items& atRight)
    : Heading(label(title).get(), colour, atRight) {}

Heading::Heading(QLabel* title, const QColor& colour, const Items& atRight)
    : Item(headingOf(title, colour, atRight)), title_(title) {}

Heading& Heading::as(QLabel*& title) {
    title = title_;
    return *this;
}

Heading& Heading::hint(const QString& hint) {
    setHint(hint);
    return *this;
}

Tabs::Tabs(std::initializer_list<Page> pages) : Tabs(std::vector<Page>(pages)) {}
Tabs::Tabs(const std::vector<Page>& pages) : Item(tabsOf(pages)) {}

Tabs& Tabs::as(QTabWidget*& tabs) {
    tabs = static_cast<QTabWidget*>(control());
    return *this;
}

Tabs& Tabs::pane() {
    static_cast<Pages*>(control())->isPane = true;
    return *this;
}

Split::Split(Qt::Orientation orientation, const Items& items) : Item(splitOf(orientation, items)) {}

Split& Split::as(QSplitter*& splitter) {
    splitter = static_cast<QSplitter*>(control());
    return *this;
}

} // namespace forms
