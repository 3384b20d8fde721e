#include "QVT/core/board/JobMarks.h"

using namespace forms;

namespace marks {

RowTest isUrgent() {
    return oneOf("URGENT", {"1H", "2H", "2GH", "1.5H", "4HSCA"});
}

GridColumn& docketColours(GridColumn& column, const QString& projectColumn) {
    return column.colour(Qt::blue, DocketBlue, nonZero(projectColumn))
        .colour(Qt::red, ProjectPink, positive("DOCKETCOUNT"));
}

GridColumn& docketMarks(GridColumn& column, const QString& projectColumn) {
    return docketColours(column, projectColumn)
        .bar(Edge::Left, 0, Qt::blue, nonZero(projectColumn))
        .bar(Edge::Left, 0, Qt::red, positive("DOCKETCOUNT"));
}

GridColumn& stateBars(GridColumn& column) {
    return column.colour(Qt::red, isYes("CANCELLED"))
        .bar(Edge::Right, 0, Qt::blue, positive("ALERTCOUNT"))
        .bar(Edge::Right, 1, Fuchsia, equals("JOBSTATUS", "A"))
        .bar(Edge::Right, 1, Aqua, equals("JOBSTATUS", "E"))
        .bar(Edge::Right, 2, Qt::yellow, isYes("QUOTEREQ"))
        .bar(Edge::Right, 3, Qt::red, isYes("CANCELLED"));
}

} // namespace marks
