/*
 * Flattens the style part's cross-referenced tables into one self-contained CellStyle per cell
 * format. Number formats, fonts and borders are collected first, because each "xf" entry of
 * "cellXfs" refers to them by id or position. A reference that is absent or leads nowhere falls
 * back to the default look instead of failing the read.
 */
#include "SheetStyles.h"

#include "XmlNodes.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

XERCES_CPP_NAMESPACE_USE

namespace report {

namespace {

using namespace xml;

// A flag element such as <b/> is on unless its value says otherwise.
bool FlagOn(const DOMElement* parent, const char* local)
{
    const DOMElement* flag = Child(parent, QString::fromLatin1(local));
    if (!flag)
        return false;
    const QString value = Attr(flag, "val");
    return value != QLatin1String("0") && value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

// The defaults stand for a font that is missing or gives no usable size.
struct Font {
    bool bold = false;
    double points = 11.0;
};

Font ReadFont(const DOMElement* font)
{
    Font f;
    f.bold = FlagOn(font, "b");
    if (const DOMElement* size = Child(font, QStringLiteral("sz"))) {
        bool ok = false;
        // The size is kept only if it parses and lies in range, so "abc", 0 or 500 leave the
        // default of 11 points.
        const double points = Attr(size, "val").toDouble(&ok);
        // Sizes a spreadsheet program offers: 1 to 409 points.
        if (ok && points >= 1.0 && points <= 409.0)
            f.points = points;
    }
    return f;
}

// Reduces the format's many line styles to a weight: "mediumDashed" is medium, "double" counts as
// thick, and any other named style, such as "hair" or "dotted", is drawn thin.
CellStyle::Line LineOf(const DOMElement* border, const char* side)
{
    const DOMElement* edge = Child(border, QString::fromLatin1(side));
    const QString style = edge ? Attr(edge, "style") : QString();
    if (style.isEmpty() || style == QLatin1String("none"))
        return CellStyle::Line::None;
    if (style == QLatin1String("thick") || style == QLatin1String("double"))
        return CellStyle::Line::Thick;
    if (style.startsWith(QLatin1String("medium")))
        return CellStyle::Line::Medium;
    return CellStyle::Line::Thin;
}

// Values without a counterpart here, such as "fill" or "justify", are treated as General.
CellStyle::Align AlignOf(const QString& horizontal)
{
    if (horizontal == QLatin1String("left"))
        return CellStyle::Align::Left;
    if (horizontal == QLatin1String("center") || horizontal == QLatin1String("centerContinuous"))
        return CellStyle::Align::Center;
    if (horizontal == QLatin1String("right"))
        return CellStyle::Align::Right;
    return CellStyle::Align::General;
}

// Decimals that a number format fixes: "0", "0.00", "#,##0.000" and the like; -1 for any other
// format, which shows the number as it is.
int FixedDecimals(const QString& code)
{
    // The second group holds just the zeros after the point, so its length is the number of
    // decimals: "#,##0.000" gives 3, and "0" gives 0 because the group is unmatched. "0%" or a
    // date format does not match at all.
    static const QRegularExpression fixed(QStringLiteral("^[#,]*0(\\.(0+))?$"));
    const auto m = fixed.match(code);
    // A spreadsheet program shows at most 30 decimals.
    return m.hasMatch() ? std::min(static_cast<int>(m.capturedLength(2)), 30) : -1;
}

// Returns a default value for a missing or out-of-range index: a default Font for the fonts, a
// null pointer for the borders.
template <typename T>
T At(const QList<T>& list, const std::optional<int>& index)
{
    return index && *index >= 0 && *index < list.size() ? list[*index] : T();
}

} // namespace

std::optional<QList<CellStyle>> ReadStyles(const QByteArray& stylesXml)
{
    QList<CellStyle> styles;
    const bool parsed = SafeXmlParser::Parse(stylesXml, QStringLiteral("styles"), [&](const DOMDocument& doc) {
        const DOMElement* root = doc.getDocumentElement();
        // The built-in formats with fixed decimals; the part's own formats after them.
        QMap<int, int> decimals = {{1, 0}, {2, 2}, {3, 0}, {4, 2}};
        // A format of the part that reuses a built-in id replaces the built-in entry, since insert
        // overwrites.
        if (const DOMElement* formats = Child(root, QStringLiteral("numFmts")))
            for (const DOMElement* f : Children(formats, QStringLiteral("numFmt")))
                if (const auto id = IntAttr(f, "numFmtId"))
                    decimals.insert(*id, FixedDecimals(Attr(f, "formatCode")));
        // Every font is appended, even one without usable values, because "fontId" is a position
        // in this list.
        QList<Font> fonts;
        if (const DOMElement* list = Child(root, QStringLiteral("fonts")))
            for (const DOMElement* f : Children(list, QStringLiteral("font")))
                fonts << ReadFont(f);
        // The elements belong to the parsed document, so these pointers are used only inside this
        // callback.
        QList<const DOMElement*> borders;
        if (const DOMElement* list = Child(root, QStringLiteral("borders")))
            for (const DOMElement* b : Children(list, QStringLiteral("border")))
                borders << b;
        const DOMElement* xfs = Child(root, QStringLiteral("cellXfs"));
        // A part without cell formats is still readable: the result is an empty list, not none.
        if (!xfs)
            return;
        for (const DOMElement* xf : Children(xfs, QStringLiteral("xf"))) {
            CellStyle style;
            const auto format = IntAttr(xf, "numFmtId");
            // An id in neither source, such as 0 for the General format, gives -1, so the number
            // is shown as stored.
            style.decimals = format ? decimals.value(*format, -1) : -1;
            const Font font = At(fonts, IntAttr(xf, "fontId"));
            style.bold = font.bold;
            style.points = font.points;
            if (const DOMElement* border = At(borders, IntAttr(xf, "borderId"))) {
                style.left = LineOf(border, "left");
                style.right = LineOf(border, "right");
                style.top = LineOf(border, "top");
                style.bottom = LineOf(border, "bottom");
            }
            if (const DOMElement* alignment = Child(xf, QStringLiteral("alignment"))) {
                style.horizontal = AlignOf(Attr(alignment, "horizontal"));
                const QString wrap = Attr(alignment, "wrapText");
                style.wrap = wrap == QLatin1String("1") || wrap == QLatin1String("true");
            }
            // One style is added for every "xf", in order, because a cell's "s" is a position in
            // this list.
            styles << style;
        }
    });
    if (!parsed)
        return std::nullopt;
    return styles;
}

} // namespace report
