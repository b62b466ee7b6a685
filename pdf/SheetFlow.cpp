/*
 * Arranges blocks into shelves and pages, then hands back pages that draw them later. flowBlocks
 * fixes each position up front; the drawers merely replay them from a shared copy of the blocks.
 */
#include "pdf/SheetFlow.h"

#include <QPainter>

#include <algorithm>
#include <memory>

namespace pdfsheet {
namespace {

struct Placed {
    const Block* block;
    QPointF at;
};

} // namespace

int columnsFor(double widest, int columns, double gutter)
{
    // Tries the most columns first: for a width of 500 and gutter 40, four leave 410 each, three
    // leave 560, so 3 is returned.
    for (int n = columns; n > 1; --n)
        if (widest <= kBodyWidth / n - gutter)
            return n;
    return 1;
}

std::vector<Page> flowBlocks(const std::vector<Block>& blocks, int columns, double shelfGap, bool key)
{
    const double columnWidth = kBodyWidth / std::max(columns, 1);
    auto shared = std::make_shared<std::vector<Block>>(blocks); // the pages' drawers outlive the caller's list
    std::vector<std::vector<Placed>> pages(1);
    double y = kBody.top();
    std::size_t i = 0;
    while (i < shared->size()) {
        // One shelf: as many blocks as fit side by side.
        std::size_t end = i + 1;
        if ((*shared)[i].width <= columnWidth)
            while (end < shared->size() && end - i < static_cast<std::size_t>(columns)
                   && (*shared)[end].width <= columnWidth)
                ++end;
        double height = 0;
        for (std::size_t k = i; k < end; ++k)
            height = std::max(height, (*shared)[k].height);
        // The gap below a shelf is not counted. A shelf too tall for any page still goes on an
        // empty one, without a blank page before it.
        if (y + height > kBody.bottom() && !pages.back().empty()) {
            pages.emplace_back();
            y = kBody.top();
        }
        // These pointers stay valid because the shared vector is never changed after the copy.
        for (std::size_t k = i; k < end; ++k)
            pages.back().push_back({&(*shared)[k], QPointF(columnWidth * static_cast<double>(k - i), y)});
        y += height + shelfGap;
        i = end;
    }
    std::vector<Page> out;
    for (std::vector<Placed>& placed : pages)
        out.push_back({key, [shared, placed](QPainter& p) {
                           for (const Placed& item : placed) {
                               p.save();
                               item.block->draw(p, item.at);
                               p.restore();
                           }
                       }});
    return out;
}

} // namespace pdfsheet
