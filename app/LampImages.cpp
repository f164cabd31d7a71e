/*
 * Paints the pane's bitmaps at run time: Pixmap draws a dark-outlined shape on a transparent
 * square and fills it with the colour that Colour gives for the id.
 */
#include "app/LampImages.h"

#include <QPainter>

namespace LampImages {

QColor Colour(int bitmapId)
{
    switch (bitmapId) {
    case DeviceLit:
        return QColor(230, 30, 30);
    case CommLit:
        return QColor(255, 160, 0);
    case Byte:
        return QColor(40, 90, 200);
    // Dark and any unknown id share this grey.
    default:
        return QColor(70, 70, 70);
    }
}

QPixmap Pixmap(int bitmapId, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(20, 20, 20), 1));
    painter.setBrush(Colour(bitmapId));
    if (bitmapId == Byte)
        painter.drawRect(2, 2, size - 5, size - 5);
    else
        painter.drawEllipse(1, 1, size - 3, size - 3);
    return pixmap;
}

} // namespace LampImages
