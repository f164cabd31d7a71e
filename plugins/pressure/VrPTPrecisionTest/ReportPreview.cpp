#include "ReportPreview.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>
#include <vector>

namespace precision {

namespace {

constexpr double kDefaultColumnChars = 9.0;

} // namespace

void PaintSheet(const report::SheetView& sheet, QPrinter& printer, QPainter& painter)
{
    if (sheet.rows == 0 || sheet.columns == 0)
        return;
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const double charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    const double rowHeight = metrics.height() * 1.6;
    const int columns = std::min(sheet.columns, 64);

    std::vector<double> left(columns + 2, 0.0);
    for (int c = 1; c <= columns; ++c) {
        const double chars = sheet.columnWidths.value(c, kDefaultColumnChars);
        left[c + 1] = left[c] + std::max(chars, 1.0) * charWidth + 6.0;
    }
    const QRectF page = printer.pageRect(QPrinter::DevicePixel).translated(-printer.pageRect(QPrinter::DevicePixel).topLeft());
    const double scale = std::min(1.0, page.width() / left[columns + 1]);
    const int rowsPerPage = std::max(1, int(page.height() / (rowHeight * scale)));

    painter.save();
    painter.scale(scale, scale);
    int firstRow = 1;
    while (firstRow <= sheet.rows) {
        const int lastRow = std::min(sheet.rows, firstRow + rowsPerPage - 1);
        painter.setPen(QPen(QColor(200, 200, 200), 0));
        for (int r = firstRow; r <= lastRow + 1; ++r) {
            const double y = (r - firstRow) * rowHeight;
            painter.drawLine(QPointF(0, y), QPointF(left[columns + 1], y));
        }
        for (int c = 1; c <= columns + 1; ++c)
            painter.drawLine(QPointF(left[c], 0), QPointF(left[c], (lastRow - firstRow + 1) * rowHeight));
        painter.setPen(Qt::black);
        for (auto it = sheet.cells.constBegin(); it != sheet.cells.constEnd(); ++it) {
            const auto [row, column] = it.key();
            if (row < firstRow || row > lastRow || column > columns)
                continue;
            const QRectF cell(left[column] + 3, (row - firstRow) * rowHeight, 1e6, rowHeight);
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, it.value());
        }
        firstRow = lastRow + 1;
        if (firstRow <= sheet.rows)
            printer.newPage();
    }
    painter.restore();
}

QPrintPreviewDialog* ShowReportPreview(const report::SheetView& sheet, const QString& title, QWidget* parent)
{
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setDocName(title);
    auto* dialog = new QPrintPreviewDialog(printer, parent);
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto shown = std::make_shared<report::SheetView>(sheet);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [shown](QPrinter* p) {
        QPainter painter(p);
        PaintSheet(*shown, *p, painter);
    });
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    dialog->open();
    return dialog;
}

} // namespace precision
