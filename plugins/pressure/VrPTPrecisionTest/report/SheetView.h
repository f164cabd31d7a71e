#pragma once

// What a worksheet shows, as its preview draws it: the cells that hold a text or a style, their
// styles, the merged ranges, and the widths of columns and heights of rows.

#include "SheetStyles.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace report {

// Columns whose widths are read and which a preview draws; a report uses seven.
inline constexpr int kMaxShownColumns = 64;

// A block of cells, both corners included, 1-based.
struct CellRange {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
};

struct ShownCell {
    QString text;
    int style = 0; // index into SheetView::styles
    bool number = false;
};

struct SheetView {
    // By (row, column), both 1-based.
    QMap<QPair<int, int>, ShownCell> cells;
    QList<CellStyle> styles;
    QList<CellRange> merged;
    // Widths in characters of the digit '0', heights in points; missing ones are the defaults.
    QMap<int, double> columnWidths;
    QMap<int, double> rowHeights;
    double defaultColumnWidth = 8.43;
    double defaultRowHeight = 15.0;
    // The highest row and column that hold a cell.
    int rows = 0;
    int columns = 0;

    CellStyle StyleOf(const ShownCell& cell) const
    {
        return cell.style >= 0 && cell.style < styles.size() ? styles[cell.style] : CellStyle();
    }
};

} // namespace report
