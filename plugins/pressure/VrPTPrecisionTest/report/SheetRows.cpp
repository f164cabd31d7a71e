/*
 * Walks the child elements of a cell table or row once and gives each its number, explicit or
 * counted on from its predecessor. Rows and cells share the same walk and differ only in element
 * name, limit and how "r" is read. One bad number rejects the whole list, while a parent without
 * such children gives an empty list.
 */
#include "SheetRows.h"

#include "SheetCells.h"
#include "XmlNodes.h"

XERCES_CPP_NAMESPACE_USE

namespace report {

namespace {

using namespace xml;

// The children of a name, each numbered by its own "r" (read by number) or by the one before + 1.
template <typename ReadNumber>
std::optional<std::vector<Numbered>> Number(const DOMElement* parent, const QString& local, int limit,
                                            ReadNumber readNumber)
{
    std::vector<Numbered> out;
    int previous = 0;
    for (DOMNode* n = parent->getFirstChild(); n; n = n->getNextSibling()) {
        if (n->getNodeType() != DOMNode::ELEMENT_NODE || Local(n) != local)
            continue;
        auto* e = static_cast<DOMElement*>(n);
        std::optional<int> number = previous + 1;
        if (HasAttr(e, "r"))
            number = readNumber(Attr(e, "r"));
        // Numbers must strictly rise, so a duplicate is refused too. Children with r=3, no r, and
        // r=7 become 3, 4 and 7.
        if (!number || *number <= previous || *number > limit)
            return std::nullopt;
        out.push_back({*number, e});
        previous = *number;
    }
    return out;
}

} // namespace

std::optional<int> RowNumber(const QString& text)
{
    // At most seven digits keep the value below 10,000,000, so the sum cannot overflow before the
    // range check.
    if (text.isEmpty() || text.size() > 7 || text.startsWith(u'0'))
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value >= 1 && value <= kMaxRows ? std::optional<int>(value) : std::nullopt;
}

std::optional<std::vector<Numbered>> NumberedRows(const DOMElement* sheetData)
{
    return Number(sheetData, QStringLiteral("row"), kMaxRows, RowNumber);
}

std::optional<std::vector<Numbered>> NumberedCells(const DOMElement* row)
{
    // Only the column of the name is used: "C5" gives 3.
    return Number(row, QStringLiteral("c"), kMaxColumns, [](const QString& name) -> std::optional<int> {
        const auto at = CellPosition(name);
        return at ? std::optional<int>(at->first) : std::nullopt;
    });
}

} // namespace report
