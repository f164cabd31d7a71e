#pragma once

// The rows of a worksheet's cell table and the cells of a row, with the numbers the format gives
// them: a row's "r", a cell's column from its "r", or the one after the previous when absent.
// Numbers rise and stay within the format's limits; a table that breaks either is damaged.

#include <xercesc/util/XercesDefs.hpp>

#include <QString>

#include <optional>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace report {

inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

struct Numbered {
    int number = 0;
    XERCES_CPP_NAMESPACE::DOMElement* element = nullptr;
};

// The "row" children of a cell table in order, with their numbers; none when damaged.
std::optional<std::vector<Numbered>> NumberedRows(const XERCES_CPP_NAMESPACE::DOMElement* sheetData);
// The "c" children of a row in order, with their columns; none when damaged.
std::optional<std::vector<Numbered>> NumberedCells(const XERCES_CPP_NAMESPACE::DOMElement* row);

// A row number as the format writes it: decimal digits without sign or leading zero, 1 to kMaxRows.
std::optional<int> RowNumber(const QString& text);

} // namespace report
