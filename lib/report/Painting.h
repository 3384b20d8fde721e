// Draws a prepared page with a QPainter: on the screen, a printer or a PDF.
#pragma once

#include "lib/report/Document.h"

#include <QPageLayout>

class QPainter;

namespace report {

/// Draws the page so that it fills `target`, given in the painter's coordinates.
void paintPage(QPainter& painter, const Page& page, const QRectF& target);

/// The page's paper, without margins.
QPageLayout paperOf(const Page& page);

/// The page on white.
QImage pageImage(const Page& page, int resolution = 96);

/// Where some characters of a text mark stand on the page; by default all of them.
QRectF textRect(const Mark& mark, qsizetype from = 0, qsizetype length = -1);

} // namespace report
