// How a grid looks: its model, its headers and its cells.
#include "lib/forms/detail/GridParts.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace forms {
namespace {

using namespace gridMetrics;

constexpr int indicatorWidth = 14;
/// More than any cell has room for: a long memo is not laid out in full.
constexpr int mostCharacters = 400;
const QColor orderingBlue(0, 64, 200);
const QColor markColour(255, 236, 170);

QColor blend(const QColor& from, const QColor& to, float share) {
    const auto mix = [share](float a, float b) { return a + (b - a) * share; };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

void paintArrow(QPainter& painter, const QPointF& centre, int degrees, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(centre);
    painter.rotate(degrees);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF({{-4, 2.5}, {4, 2.5}, {0, -2.5}}));
    painter.restore();
}

} // namespace

// ---- GridModel

void GridModel::resize(int rows, int columns) {
    if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    if (columns < columns_) {
        beginRemoveColumns({}, columns, columns_ - 1);
        columns_ = columns;
        endRemoveColumns();
    } else if (columns > columns_) {
        beginInsertColumns({}, columns_, columns - 1);
        columns_ = columns;
        endInsertColumns();
    }
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }
}

// For screen readers; the painter reads the rows itself.
QVariant GridModel::data(const QModelIndex& index, int role) const {
    const db::Row* row = grid_.valuesAt(index.row());
    if (!row || role != Qt::DisplayRole)
        return {};
    try {
        return grid_.columns_[index.column()]->textOf(*row);
    } catch (const std::exception&) {
        return {}; // the painter reports it
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_)
        return {};
    const GridColumn& column = *grid_.columns_[section];
    if (role == Qt::ToolTipRole)
        return column.hint_.isEmpty() && grid_.dataSet_ ? grid_.dataSet_->hint(column.name_) : column.hint_;
    return role == Qt::DisplayRole ? column.title_ : QVariant();
}

// ---- GridHeader

GridHeader::GridHeader(Qt::Orientation orientation, TzorvGrid& grid) : QHeaderView(orientation, &grid), grid_(grid) {
    setMinimumSectionSize(10);
    if (orientation == Qt::Horizontal)
        setSectionsClickable(true);
    else
        setSectionResizeMode(Fixed);
}

QSize GridHeader::sizeHint() const {
    return {indicatorWidth, fontMetrics().height() + 9};
}

bool GridHeader::orders(const GridColumn& column) const {
    return grid_.dataSet_ && std::ranges::any_of(grid_.dataSet_->orderings(), [&](const db::Ordering& each) {
               return column.isCalled(each.column);
           });
}

int GridHeader::widthFor(const GridColumn& column) const {
    return fontMetrics().horizontalAdvance(column.title_) + 2 * padding + 2 + (orders(column) ? arrowWidth : 0);
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int section) const {
    const QColor face = blend(palette().color(QPalette::Window), Qt::white, 0.35f);
    const QColor ink = palette().color(QPalette::WindowText);
    painter->fillRect(rect, face);
    painter->fillRect(rect.right(), rect.top(), 1, rect.height(), blend(face, ink, 0.14f));
    if (orientation() == Qt::Horizontal) {
        painter->fillRect(rect.left(), rect.bottom(), rect.width(), 1, blend(face, ink, 0.28f));
        paintTitle(*painter, rect.adjusted(padding, 0, -padding - 1, -1), *grid_.columns_[section]);
    } else if (section == grid_.currentRow()) {
        paintArrow(*painter, QRectF(rect).center(), 90, grid_.dataSet_->isEditing() ? QColor(200, 60, 0) : ink);
    }
}

void GridHeader::paintTitle(QPainter& painter, QRect rect, const GridColumn& column) const {
    const db::DataSet* dataSet = grid_.dataSet_;
    const Qt::Alignment alignment =
        dataSet && dataSet->isOpen() ? column.alignmentIn(dataSet->columns()) : Qt::AlignLeft;
    const bool isOrdering = dataSet && column.isCalled(dataSet->orderingColumn());
    const int arrowRoom = isOrdering ? arrowWidth : 0;
    const QString title = fontMetrics().elidedText(column.title_, Qt::ElideRight, rect.width() - arrowRoom);
    // The arrow stands on the side that leaves the title in line with its cells.
    const bool arrowFirst = alignment & Qt::AlignRight;
    rect.adjust(arrowFirst ? arrowRoom : 0, 0, arrowFirst ? 0 : -arrowRoom, 0);

    QRect used;
    painter.setFont(font());
    painter.setPen(orders(column) ? orderingBlue : palette().color(QPalette::WindowText));
    painter.drawText(rect, alignment | Qt::AlignVCenter | Qt::TextSingleLine, title, &used);
    if (isOrdering)
        paintArrow(painter, QPointF(arrowFirst ? used.left() - 7 : used.right() + 8, QRectF(rect).center().y()),
                   dataSet->ordering() < 0 ? 180 : 0, orderingBlue);
}

// ---- GridPainter

GridPainter::Cell GridPainter::layOut(const QModelIndex& index, const QRect& rect) const {
    Cell cell{.font = grid_.font()};
    const db::Row* row = grid_.valuesAt(index.row());
    if (!row)
        return cell;
    const GridColumn& column = *grid_.columns_[index.column()];
    try {
        cell.text = column.textOf(*row).left(mostCharacters);
        cell.look = column.lookOf(*row);
    } catch (const std::exception&) {
        // Once, and not from within the painting: the message's own window brings the next repaint.
        if (!std::exchange(failed_, true))
            later(this, [error = std::current_exception()] { std::rethrow_exception(error); });
    }
    if (cell.look.bold)
        cell.font.setBold(true);
    cell.alignment = column.alignmentIn(row->columns());

    // On the side where the text stands, room is kept for bars that this row lacks, so that the rows line up.
    int left = cell.alignment & Qt::AlignLeft ? column.leftSlots_ : 0;
    int right = cell.alignment & Qt::AlignRight ? column.rightSlots_ : 0;
    for (const CellLook::Bar& bar : cell.look.bars) {
        int& taken = bar.edge == Edge::Left ? left : right;
        taken = std::max(taken, bar.slot + 1);
    }
    const auto margin = [](int bars) { return bars == 0 ? padding : bars * barWidth + 3; };
    cell.textRect = rect.adjusted(margin(left), 0, -margin(right), 0);
    if (column.hasTickBox_) {
        cell.tickBox = grid_.tickBoxIn(rect);
        cell.textRect.setLeft(std::max(cell.textRect.left(), cell.tickBox.right() + padding));
        cell.look.ticked = grid_.marks_.contains(index.row());
    }
    return cell;
}

QString GridPainter::clippedText(const QModelIndex& index) const {
    const Cell cell = layOut(index, grid_.visualRect(index));
    return QFontMetrics(cell.font).horizontalAdvance(cell.text) > cell.textRect.width() ? cell.text : QString();
}

QColor GridPainter::backgroundOf(int row, const CellLook& look) const {
    const QColor highlight = grid_.palette().color(QPalette::Active, QPalette::Highlight);
    const QColor base = grid_.palette().color(QPalette::Base);
    const bool current = row == grid_.currentRow();
    const bool marked = grid_.marks_.contains(row);
    if (current && focused)
        return marked ? highlight.darker(140) : highlight;
    if (marked)
        return current ? markColour.darker(108) : markColour;
    if (look.background.isValid())
        return look.background;
    if (current)
        return grid_.currentRowColour_.isValid() ? grid_.currentRowColour_ : blend(base, highlight, 0.16f);
    return base;
}

void GridPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRect rect = option.rect;
    const Cell cell = layOut(index, rect);
    const GridColumn& column = *grid_.columns_[index.column()];
    const QPalette& palette = grid_.palette();
    const bool selected = focused && index.row() == grid_.currentRow();
    const QColor background = backgroundOf(index.row(), cell.look);
    const QColor line = blend(background, selected ? Qt::white : Qt::black, selected ? 0.18f : 0.08f);

    painter->fillRect(rect, background);
    painter->fillRect(rect.left(), rect.bottom(), rect.width(), 1, line);
    painter->fillRect(rect.right(), rect.top(), 1, rect.height(), line);
    for (const auto& [edge, slot, colour] : cell.look.bars) {
        const int x = edge == Edge::Left ? rect.left() + slot * barWidth : rect.right() - (slot + 1) * barWidth;
        painter->fillRect(QRect(x, rect.top(), barWidth, rect.height() - 1) & rect, colour);
    }

    const QColor ink = cell.look.text.isValid() ? cell.look.text : palette.color(QPalette::Text);
    painter->setPen(selected ? palette.color(QPalette::Active, QPalette::HighlightedText) : ink);
    if (cell.look.ticked)
        paintBox(*painter, cell.tickBox, *cell.look.ticked);
    if (column.isCheckBox_) {
        const int side = grid_.style()->pixelMetric(QStyle::PM_IndicatorWidth);
        paintBox(*painter,
                 QStyle::alignedRect(Qt::LeftToRight, cell.alignment | Qt::AlignVCenter, {side, side}, cell.textRect),
                 cell.text == "Y");
    } else if (column.isPictured_) {
        const QSize size = cell.look.picture.deviceIndependentSize().toSize();
        if (!cell.look.picture.isNull())
            painter->drawImage(QPoint(rect.left() + (rect.width() - size.width()) / 2, rect.top() + 1),
                               cell.look.picture);
    } else {
        paintText(*painter, cell, selected && column.isCalled(grid_.searchColumn()) ? grid_.searchText_.size() : 0);
    }
    if (selected && grid_.editable_ && index.column() == grid_.column_) {
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(1, 1, -3, -3));
    }
}

/// The first `matched` characters are those that the user has typed in a search.
void GridPainter::paintText(QPainter& painter, const Cell& cell, int matched) const {
    const QFontMetrics metrics(cell.font);
    // The end of a number tells more than its start: "411080-411090" is job 411090.
    const Qt::TextElideMode lose = cell.alignment & Qt::AlignRight ? Qt::ElideLeft : Qt::ElideRight;
    const QString text = grid_.elidedOf(cell.text, cell.look.bold, lose, cell.textRect.width());
    QRect used;
    painter.setFont(cell.font);
    painter.drawText(cell.textRect, cell.alignment | Qt::AlignVCenter | Qt::TextSingleLine, text, &used);
    if (matched > 0)
        painter.fillRect(used.left(), used.bottom(), metrics.horizontalAdvance(text.left(matched)), 2, markColour);
}

void GridPainter::paintBox(QPainter& painter, const QRect& rect, bool on) const {
    QStyleOptionButton box;
    box.palette = grid_.palette();
    box.rect = rect;
    box.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    grid_.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
}

} // namespace forms
