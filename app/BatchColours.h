#pragma once

// Text colours of the batch configuration and configuration generation dialogs.

#include "base/ColorRef.h"

namespace batchcolour {

constexpr COLORREF Rgb(int r, int g, int b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}

inline constexpr COLORREF Green = Rgb(72, 164, 63);
inline constexpr COLORREF Red = Rgb(247, 0, 0);
inline constexpr COLORREF Orange = Rgb(221, 119, 7);
inline constexpr COLORREF Blue = Rgb(52, 131, 184);

} // namespace batchcolour
