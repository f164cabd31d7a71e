#pragma once

// Colours as the system's callers give them: 0x00BBGGRR.

#include "platform/WinTypes.h"

#include <QColor>

using COLORREF = DWORD;

namespace colorref {

inline QColor ToQColor(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline COLORREF FromQColor(const QColor& c)
{
    return COLORREF(c.red()) | (COLORREF(c.green()) << 8) | (COLORREF(c.blue()) << 16);
}

} // namespace colorref
