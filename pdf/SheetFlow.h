#pragma once
#include "pdf/PageWriter.h"

#include <QPointF>

#include <functional>
#include <vector>

namespace pdfsheet {

// A piece of a page that never breaks: its size and how it is drawn with its
// top-left corner at a point.
struct Block {
    double width = 0;
    double height = 0;
    std::function<void(QPainter&, QPointF)> draw;
};

// Lays blocks out in order, `columns` to a shelf across the body (a block
// wider than a column takes a shelf of its own), shelves down the body
// `shelfGap` apart, a new page when the next shelf does not fit. At least one
// page, marked as key pages or not.
std::vector<Page> flowBlocks(const std::vector<Block>& blocks, int columns, double shelfGap, bool key);

// How many of `columns` or fewer columns hold blocks `widest` wide with
// `gutter` between them (at least one).
int columnsFor(double widest, int columns, double gutter);

} // namespace pdfsheet
