#pragma once

// The print preview of a saved report: the program's own preview of the report's sheet, drawn
// from the cells the workbook holds (SheetPainter).

#include "report/SheetView.h"

class QPrintPreviewDialog;
class QWidget;

namespace precision {

// Opens the preview (window-modal, not waiting) as a child of the parent; it deletes itself when
// closed.
QPrintPreviewDialog* ShowReportPreview(const report::SheetView& sheet, const QString& title, QWidget* parent);

} // namespace precision
