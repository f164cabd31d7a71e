/*
 * Draws a sheet page by page with the positions that SheetLayout computes from the default font's
 * digit width and the device's resolution. For each cell that is present it draws the borders
 * first and then the text, with font and alignment taken from the cell's style. Layout lengths are
 * unscaled device pixels, and the painter's scale shrinks them to the page.
 */
#include "SheetPainter.h"

#include "SheetLayout.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace precision {

namespace {

using report::CellStyle;

// DejaVu Sans, the font every installation has, is wider than the sheets' usual font: its sizes
// are taken smaller so that texts fit the columns they were written for.
constexpr double kFontScale = 9.0 / 11.0;
// Room between a cell's edge and its text.
constexpr double kTextInsetPoints = 2.0;

QFont FontFor(const CellStyle& style)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(style.points * kFontScale);
    font.setBold(style.bold);
    return font;
}

// Line widths as a spreadsheet program draws them at 96 pixels to the inch: 1, 2 and 3 pixels.
double LinePoints(CellStyle::Line line)
{
    switch (line) {
    case CellStyle::Line::Thin:
        return 0.75;
    case CellStyle::Line::Medium:
        return 1.5;
    case CellStyle::Line::Thick:
        return 2.25;
    case CellStyle::Line::None:
        break;
    }
    return 0;
}

void DrawBorders(QPainter& painter, const QRectF& cell, const CellStyle& style, double pixelsPerPoint)
{
    // Widths are kept in points, so they are turned into device pixels here. The painter's page
    // scale then applies to them as well.
    const auto line = [&](CellStyle::Line kind, QPointF from, QPointF to) {
        if (kind == CellStyle::Line::None)
            return;
        painter.setPen(QPen(Qt::black, LinePoints(kind) * pixelsPerPoint));
        painter.drawLine(from, to);
    };
    line(style.top, cell.topLeft(), cell.topRight());
    line(style.bottom, cell.bottomLeft(), cell.bottomRight());
    line(style.left, cell.topLeft(), cell.bottomLeft());
    line(style.right, cell.topRight(), cell.bottomRight());
}

int Alignment(const report::ShownCell& cell, const CellStyle& style)
{
    // Text without wrapping is drawn as a single line, so line breaks inside it do not start new
    // lines.
    int flags = Qt::AlignVCenter | (style.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    switch (style.horizontal) {
    case CellStyle::Align::Left:
        return flags | Qt::AlignLeft;
    case CellStyle::Align::Center:
        return flags | Qt::AlignHCenter;
    case CellStyle::Align::Right:
        return flags | Qt::AlignRight;
    case CellStyle::Align::General:
        break;
    }
    // As a spreadsheet program shows them: numbers to the right, texts to the left.
    return flags | (cell.number ? Qt::AlignRight : Qt::AlignLeft);
}

} // namespace

int PaintSheet(const report::SheetView& sheet, QPagedPaintDevice& device, QPainter& painter)
{
    const double pixelsPerPoint = painter.device()->logicalDpiY() / 72.0;
    const QFontMetricsF metrics(FontFor(CellStyle()), painter.device());
    // Column widths count characters of the default font, so '0' is measured in the font of a
    // default CellStyle, with the same reduced size as the drawn texts.
    const SheetLayout layout(sheet, metrics.horizontalAdvance(QLatin1Char('0')), pixelsPerPoint);
    if (layout.Bands().empty() || layout.Columns() == 0)
        return 0;
    const QRectF page = device.pageLayout().paintRectPixels(painter.device()->logicalDpiX());
    // A wide sheet is shrunk and a narrow one is not enlarged. A layout 1200 wide on a page 900
    // wide gives 0.75, and a page 600 high then holds 600 / 0.75 = 800 units of layout.
    const double scale = std::min(1.0, page.width() / layout.Width());
    const auto pages = layout.Pages(page.height() / scale);
    const double inset = kTextInsetPoints * pixelsPerPoint;

    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The device starts on its first page, so a new page is asked for only between pages.
        if (p > 0)
            device.newPage();
        // Saved and restored for each page, or the scale would multiply from page to page.
        painter.save();
        painter.scale(scale, scale);
        const double pageTop = layout.Bands()[pages[p].first].top;
        for (int b = pages[p].first; b < pages[p].second; ++b) {
            const SheetLayout::Band& band = layout.Bands()[b];
            // Bands of empty rows only take up space: they have already moved the tops of the
            // bands below.
            if (band.row == 0)
                continue;
            // The map is sorted by row and column, so the walk starts at the row's first cell and
            // ends at the next row or past the last laid out column.
            for (auto it = sheet.cells.lowerBound({band.row, 1});
                 it != sheet.cells.constEnd() && it.key().first == band.row && it.key().second <= layout.Columns(); ++it) {
                const int column = it.key().second;
                const CellStyle style = sheet.StyleOf(*it);
                // Borders follow the single cell even inside a merged range; only the text gets
                // the merged area.
                const QRectF cell(layout.Left(column), band.top - pageTop, layout.Left(column + 1) - layout.Left(column),
                                  band.height);
                DrawBorders(painter, cell, style, pixelsPerPoint);
                if (it->text.isEmpty())
                    continue;
                const int flags = Alignment(*it, style);
                // Only unwrapped text aligned to the left may run over empty cells to its right.
                // Numbers with general alignment stand right and stay in their own cell.
                const bool overflows = !style.wrap && (flags & Qt::AlignLeft);
                const QRectF area = layout.TextArea(band.row, column, overflows, pages[p]);
                painter.setFont(FontFor(style));
                painter.setPen(Qt::black);
                // drawText keeps the text inside the rectangle it is given.
                painter.drawText(area.adjusted(inset, 0, -inset, 0), flags, it->text);
            }
        }
        painter.restore();
    }
    return static_cast<int>(pages.size());
}

} // namespace precision
