#include "QVT/jobs/details/JobMarks.h"

using namespace forms;

namespace marks {

GridColumn& project(GridColumn& column, const QString& parent) {
    const RowTest isProject = nonZero("DOCKETCOUNT");
    return column.colour(Qt::blue, QColor(0xC1C1FD), nonZero(parent))
        .colour(Qt::red, QColor(0xF0D0D2), isProject)
        .bar(Edge::Left, 0, Qt::blue, nonZero(parent))
        .bar(Edge::Left, 0, Qt::red, isProject);
}

GridColumn& completion(GridColumn& column) {
    return column.colour(Orange, isSet("COMDATE"));
}

GridColumn& invoiced(GridColumn& column) {
    return column.background(QColor(128, 128, 192), nonZero("INVOICES"));
}

GridColumn& jobState(GridColumn& column) {
    return column.bar(Edge::Right, 0, Qt::blue, positive("ALERTCOUNT"))
        .bar(Edge::Right, 1, Qt::magenta, equals("JOBSTATUS", "A"))
        .bar(Edge::Right, 1, Qt::cyan, equals("JOBSTATUS", "E"))
        .bar(Edge::Right, 2, Qt::yellow, isYes("QUOTEREQ"))
        .bar(Edge::Right, 3, Qt::red, isYes("CANCELLED"));
}

RowTest isProjectOrDocket() {
    return [](const db::Row& job) { return job["FKJOB"].integer() != 0 || job["DOCKETCOUNT"].integer() != 0; };
}

RowTest isUrgent() {
    return oneOf("URGENT", {"1H", "2H", "2GH", "1.5H", "4HSCA"});
}

} // namespace marks
