/*
 * Opens a preview dialog that has PaintSheet draw the report again whenever the dialog asks for
 * its pages.
 */
#include "ReportPreview.h"

#include "SheetPainter.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>

namespace precision {

QPrintPreviewDialog* ShowReportPreview(const report::SheetView& sheet, const QString& title, QWidget* parent)
{
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setDocName(title);
    auto* dialog = new QPrintPreviewDialog(printer, parent);
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Painting happens after this function has returned, so the handler shares a copy that
    // outlives the caller's sheet.
    auto shown = std::make_shared<report::SheetView>(sheet);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [shown](QPrinter* p) {
        QPainter painter(p);
        PaintSheet(*shown, *p, painter);
    });
    // The dialog does not own a printer passed to it. QObject emits destroyed after the dialog's
    // own destructor has run, when nothing there uses the printer any more.
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    dialog->open();
    return dialog;
}

} // namespace precision
