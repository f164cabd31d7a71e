/*
 * Computes column edges and row bands once in the constructor, then answers questions about pages
 * and text areas from them. Pages returns runs of band indexes, and TextArea takes such a run back
 * to place a cell relative to the top of its page. The layout keeps a reference to the sheet,
 * which must outlive it.
 */
#include "SheetLayout.h"

#include <algorithm>

namespace precision {

namespace {

// A spreadsheet program pads each column by 5 pixels at 96 pixels to the inch.
constexpr double kColumnPaddingPoints = 5.0 * 72.0 / 96.0;

} // namespace

SheetLayout::SheetLayout(const report::SheetView& sheet, double digitWidth, double pixelsPerPoint) : sheet_(sheet)
{
    const int columns = std::min(sheet.columns, report::kMaxShownColumns);
    // Columns count from 1 and entry 0 is unused. Three columns give five entries: left_[1] is 0
    // and left_[4] is the right edge of the last column.
    left_.assign(static_cast<std::size_t>(columns) + 2, 0.0);
    for (int c = 1; c <= columns; ++c) {
        const double chars = sheet.columnWidths.value(c, sheet.defaultColumnWidth);
        left_[c + 1] = left_[c] + chars * digitWidth + kColumnPaddingPoints * pixelsPerPoint;
    }

    const auto heightOf = [&](int row) { return sheet.rowHeights.value(row, sheet.defaultRowHeight) * pixelsPerPoint; };
    double top = 0;
    int previous = 0;
    for (auto it = sheet.cells.constBegin(); it != sheet.cells.constEnd(); ++it) {
        const int row = it.key().first;
        // Cells come sorted by row and then column, so a row's later cells are skipped here and
        // its band is made once.
        if (row == previous)
            continue;
        // The empty rows before this one, as many as are kept, as one band of their heights.
        double blank = 0;
        // With cells in rows 2 and 9, row 1 is kept whole, but of the empty rows 3 to 8 only 3, 4
        // and 5 add height.
        for (int r = previous + 1; r < row && r <= previous + kMaxBlankRows; ++r)
            blank += heightOf(r);
        if (blank > 0) {
            bands_.push_back({0, top, blank});
            top += blank;
        }
        rowBands_.emplace_back(row, static_cast<int>(bands_.size()));
        bands_.push_back({row, top, heightOf(row)});
        top += bands_.back().height;
        previous = row;
    }
    for (const report::CellRange& range : sheet.merged)
        merges_.insert({range.firstRow, range.firstColumn}, range);
}

std::vector<std::pair<int, int>> SheetLayout::Pages(double pageHeight) const
{
    std::vector<std::pair<int, int>> pages;
    const int count = static_cast<int>(bands_.size());
    int first = 0;
    while (first < count) {
        // The first band is taken without a height check, so a band taller than the page still
        // gets a page and the loop moves on.
        int last = first + 1;
        const double pageTop = bands_[first].top;
        while (last < count && bands_[last].top + bands_[last].height - pageTop <= pageHeight)
            ++last;
        pages.emplace_back(first, last);
        first = last;
    }
    return pages;
}

int SheetLayout::BandOf(int row) const
{
    // Band indexes are not negative, so (row, 0) sorts at or before the entry of that row.
    const auto it = std::lower_bound(rowBands_.begin(), rowBands_.end(), std::make_pair(row, 0));
    return it != rowBands_.end() && it->first == row ? it->second : -1;
}

QRectF SheetLayout::TextArea(int row, int column, bool overflows, std::pair<int, int> page) const
{
    const int band = BandOf(row);
    const int columns = Columns();
    if (band < page.first || band >= page.second || column < 1 || column > columns)
        return {};
    const double pageTop = bands_[page.first].top;
    double bottom = bands_[band].top + bands_[band].height;
    int lastColumn = column;
    const auto merge = merges_.constFind({row, column});
    if (merge != merges_.constEnd()) {
        lastColumn = std::min(merge->lastColumn, columns);
        // A merged area grows down to its last row, but stops at the end of the page or at a band
        // of empty rows.
        for (int b = band + 1; b < page.second && bands_[b].row != 0 && bands_[b].row <= merge->lastRow; ++b)
            bottom = bands_[b].top + bands_[b].height;
    } else if (overflows) {
        while (lastColumn < columns) {
            const auto next = sheet_.cells.constFind({row, lastColumn + 1});
            // A neighbour with text, or one that starts a merged range, ends the overflow. An
            // empty cell with only a style does not.
            if ((next != sheet_.cells.constEnd() && !next->text.isEmpty()) || merges_.contains({row, lastColumn + 1}))
                break;
            ++lastColumn;
        }
    }
    return QRectF(Left(column), bands_[band].top - pageTop, Left(lastColumn + 1) - Left(column),
                  bottom - bands_[band].top);
}

} // namespace precision
