#pragma once

// Where a worksheet's cells stand on printed pages: column edges from the sheet's widths, one band
// for each row that holds a cell, short runs of empty rows kept as the space they take (longer
// ones shortened), the bands broken into pages, and the area each cell's text may fill. Lengths
// are in the units of the device that prints (its pixels).

#include "report/SheetView.h"

#include <QHash>
#include <QRectF>

#include <utility>
#include <vector>

namespace precision {

class SheetLayout {
public:
    // Empty rows between two rows that hold cells are kept up to this many.
    static constexpr int kMaxBlankRows = 3;

    struct Band {
        int row = 0; // the sheet's row, 0 for space left by empty rows
        double top = 0;
        double height = 0;
    };

    // digitWidth: the width of '0' in the sheet's default font; pixelsPerPoint: the device's.
    SheetLayout(const report::SheetView& sheet, double digitWidth, double pixelsPerPoint);

    // Columns drawn: 1 to Columns().
    int Columns() const { return static_cast<int>(left_.size()) - 2; }
    // The left edge of a column; Left(Columns() + 1) is the right edge of the last one.
    double Left(int column) const { return left_[static_cast<std::size_t>(column)]; }
    double Width() const { return left_.back(); }
    const std::vector<Band>& Bands() const { return bands_; }
    // Runs [first, last) of Bands() that fill pages of that height, each holding one band at least.
    std::vector<std::pair<int, int>> Pages(double pageHeight) const;

    // The band of a sheet row; -1 when the row is not laid out.
    int BandOf(int row) const;
    // The area a cell's text may fill on the page whose bands are [first, last), with the page's
    // first band at 0: its merged range when it starts one, else its own cell widened over the
    // empty cells to its right when the text flows that way (overflow).
    QRectF TextArea(int row, int column, bool overflows, std::pair<int, int> page) const;

private:
    const report::SheetView& sheet_;
    std::vector<double> left_;
    std::vector<Band> bands_;
    // (row, band index) of the bands of sheet rows, by row.
    std::vector<std::pair<int, int>> rowBands_;
    QHash<QPair<int, int>, report::CellRange> merges_;
};

} // namespace precision
