#pragma once

// Draws a worksheet as a spreadsheet program prints it: the sheet's column widths and row heights,
// each cell's font weight and size, alignment and borders, merged ranges, no gridlines; texts kept
// inside their cells (a text flows on only over empty cells to its right, as such programs show
// it). Only rows that hold cells are drawn, page by page, scaled to the page width.

#include "report/SheetView.h"

class QPagedPaintDevice;
class QPainter;

namespace precision {

// Draws the sheet on the device's pages and returns how many it drew (0 for a sheet without
// cells).
int PaintSheet(const report::SheetView& sheet, QPagedPaintDevice& device, QPainter& painter);

} // namespace precision
