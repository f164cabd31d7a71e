/*
 * Draws the small legend and toolbar pictures in code, so no image files are needed. Each call
 * paints a new pixmap on a transparent ground, chosen by the id alone, and returns it by value.
 */
#include "trendview/LegendBitmaps.h"

#include "trendview/ChartCommands.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

namespace trendview {

QPixmap LegendBitmap(int id)
{
    // Any other id yields a null pixmap, which callers can tell by isNull().
    if (id != chartcmd::kBitmapVisible && id != chartcmd::kBitmapEmpty &&
        id != chartcmd::kBitmapRange)
        return QPixmap();
    QPixmap pixmap(20, 10);
    // A new pixmap has undefined content, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (id == chartcmd::kBitmapVisible) {
        // A tick: the curve is drawn.
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawPolyline(QPolygon({QPoint(5, 5), QPoint(9, 8), QPoint(15, 1)}));
    } else if (id == chartcmd::kBitmapRange) {
        // Two upright bars joined by a line, like a dimension mark.
        p.setPen(QPen(QColor(0, 0, 160), 1));
        p.drawLine(3, 1, 3, 9);
        p.drawLine(16, 1, 16, 9);
        p.drawLine(3, 5, 16, 5);
    } else {
        p.setPen(QPen(QColor(160, 160, 160), 1));
        p.drawRect(5, 1, 9, 7);
    }
    return pixmap;
}

QPixmap ToolbarImage(int commandId)
{
    using namespace chartcmd;
    // Stays in place for an id without a case, so an unknown command still gets a visible picture.
    const char* glyph = "?";
    switch (commandId) {
    case kEnlargeTimeAxis: glyph = "T+"; break;
    case kShrinkTimeAxis: glyph = "T-"; break;
    case kEnlargeValueAxis: glyph = "V+"; break;
    case kShrinkValueAxis: glyph = "V-"; break;
    case kUpValueSpan: glyph = "\u2191"; break;
    case kDownValueSpan: glyph = "\u2193"; break;
    case kResetCoordinate: glyph = "R"; break;
    case kPreviousPage: glyph = "\u00AB"; break;
    case kPreviousTimeSpan: glyph = "\u2039"; break;
    case kNextTimeSpan: glyph = "\u203A"; break;
    case kNextPage: glyph = "\u00BB"; break;
    case kViewHistory: glyph = "H"; break;
    case kProperty: glyph = "P"; break;
    case kCurveConfig: glyph = "C"; break;
    case kPrint: glyph = "Pr"; break;
    default: break;
    }
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font;
    // Sized in pixels, not points, so the glyph keeps its proportion to the 20-pixel square at any
    // screen resolution.
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    // The arrows and angle marks lie outside ASCII, so the literals must be compiled as UTF-8 for
    // this conversion.
    p.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8(glyph));
    return pixmap;
}

} // namespace trendview
