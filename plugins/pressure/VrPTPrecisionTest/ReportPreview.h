#pragma once

// The print preview of a saved report: the program's own preview of the report's sheet, drawn
// from the cells the workbook holds.

#include "report/SheetCells.h"

class QPainter;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace precision {

// Draws the sheet's cells on the printer's pages, scaled to the page width, gridlines around the
// used range.
void PaintSheet(const report::SheetView& sheet, QPrinter& printer, QPainter& painter);

// Opens the preview (window-modal, not waiting) as a child of the parent; it deletes itself when
// closed.
QPrintPreviewDialog* ShowReportPreview(const report::SheetView& sheet, const QString& title, QWidget* parent);

} // namespace precision
