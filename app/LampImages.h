#pragma once

// The pane's bitmaps, drawn rather than loaded: a dark lamp (162), a lit device-status lamp
// (163), a lit communication lamp (164) and the byte image of the status tree (179).

#include <QColor>
#include <QPixmap>

namespace LampImages {
inline constexpr int Dark = 162;
inline constexpr int DeviceLit = 163;
inline constexpr int CommLit = 164;
inline constexpr int Byte = 179;

// The fill colour of each lamp image; tests look for it in screenshots.
QColor Colour(int bitmapId);
QPixmap Pixmap(int bitmapId, int size);
} // namespace LampImages
