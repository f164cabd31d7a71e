#pragma once

#include <QPixmap>

namespace trendview {

// The legend's 20 x 10 bitmaps: 2002 curve shown, 2003 empty, 2004 range. A null pixmap for
// any other id.
QPixmap LegendBitmap(int id);

// The toolbar image of a command, 20 x 20.
QPixmap ToolbarImage(int commandId);

} // namespace trendview
