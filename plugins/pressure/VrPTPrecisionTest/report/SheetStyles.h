#pragma once

// The cell styles of a workbook's style part, as far as a preview shows them: the font's weight
// and size, the horizontal alignment and text wrapping, the four borders and the decimals that a
// number format fixes.

#include <QByteArray>
#include <QList>

#include <optional>

namespace report {

struct CellStyle {
    enum class Align { General, Left, Center, Right };
    // Weight of a border line: none, thin (and the dotted or dashed kinds), medium, thick.
    enum class Line { None, Thin, Medium, Thick };

    bool bold = false;
    double points = 11.0;
    Align horizontal = Align::General;
    bool wrap = false;
    Line left = Line::None;
    Line right = Line::None;
    Line top = Line::None;
    Line bottom = Line::None;
    // Decimals that the number format fixes ("0.000": 3); -1 for a format that shows the number
    // as it is stored.
    int decimals = -1;
};

// The styles of a style part in the order cells name them (their "s" index); none when the part
// is no XML or passes the reader's bounds.
std::optional<QList<CellStyle>> ReadStyles(const QByteArray& stylesXml);

} // namespace report
